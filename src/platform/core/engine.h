#pragma once
// The engine: owns every object, runs the frame loop, the routines and the engine systems
// (physics, tweens, input, rendering, audio), and loads scenes.
//
// Frame order: systems' BeginFrame (input), scene starts, physics steps due (components'
// OnPhysicsStep, then the systems' Simulate, which steps the world and delivers trigger contacts),
// OnFrame, routines, systems' AfterRoutines (tweens), OnAfterFrame, systems' Render, then deferred
// destruction and a pending scene switch.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"

namespace eng {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual int Order() const { return 0; }  // lower runs first within each phase
  virtual void BeginFrame() {}
  virtual void Simulate(float /*fixedStep*/) {}
  virtual void AfterRoutines() {}
  virtual void Render() {}
  virtual void OnObjectDestroyed(GameObject& /*object*/) {}
  virtual void OnSceneUnloaded() {}
};

// Where the last frame's CPU time went, for the developer overlays and benchmarks.
struct FrameTimings {
  double simulationSeconds = 0;  // physics steps: their callbacks, the world step, the contacts
  double updateSeconds = 0;      // frame callbacks, routines, tweens, after-frame callbacks
  double renderSeconds = 0;      // submitting and drawing
  double totalSeconds = 0;       // the whole frame, scene loading and clean-up included
};

struct EngineSettings {
  bool headless = true;
  float fixedDeltaTime = 0.02f;
};

class Engine {
 public:
  explicit Engine(EngineSettings settings = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The running engine; there is one at a time.
  static Engine& Get();
  static bool Exists();

  const EngineSettings& settings() const { return _settings; }

  // Runs one frame that took realSeconds of real time.
  void Frame(float realSeconds);
  // Headless: runs frames of a fixed length.
  void RunFrames(int count, float frameSeconds = 1.0f / 60.0f);

  // Asks the application to close; the loop ends after this frame.
  void Quit() { _quitRequested = true; }
  bool quitRequested() const { return _quitRequested; }

  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return _applicationPaused; }

  // Engine systems, created on first use. Each system class has a slot of its own, numbered when
  // the class is first asked for, so that finding one is an index, not a search.
  template <class T>
  T& System() {
    if (T* found = FindSystem<T>()) return *found;
    auto owned = std::make_unique<T>();
    T& ref = *owned;
    AddSystem(SystemSlot<T>(), std::move(owned));
    return ref;
  }
  template <class T>
  T* FindSystem() {
    const std::size_t slot = SystemSlot<T>();
    return slot < _systemsBySlot.size() ? static_cast<T*>(_systemsBySlot[slot].get()) : nullptr;
  }

  SceneManager& scenes() { return _scenes; }

  const FrameTimings& lastFrameTimings() const { return _lastTimings; }
  // Objects alive now, active or not.
  std::size_t objectCount() const { return _objects.size(); }

  // Every root object, in creation order.
  std::vector<GameObject*> RootObjects() const;
  // Finds the first active object with this name anywhere in the loaded objects.
  GameObject* FindObject(std::string_view name) const;
  template <class T>
  T* FindComponent(bool includeInactive = false) const {
    for (auto* c : _live)
      if (c && (includeInactive || c->isActiveAndEnabled()))
        if (T* t = GameObject::As<T>(c)) return t;
    if (includeInactive)
      for (auto* root : RootObjects())
        if (auto* t = root->GetComponentInChildren<T>(true)) return t;
    return nullptr;
  }

  // Reports an exception caught at a component callback, with a stack trace naming the hook.
  static void ReportException(const Component* where, const char* hook, const std::string& what);

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneManager;
  friend struct NextFrame;

  struct RoutineSlot {
    std::uint64_t id;
    Component* owner;
    Routine::Handle handle;
    bool stopped = false;
    bool running = false;
  };

  // The created components that override one per-frame hook, in creation order, and beside them
  // whether each runs now (kept by Component::UpdateRunning). The walk reads the dense flags and
  // touches only the components that run: a field of pooled objects switched off costs it a byte
  // each, not a trip to each object's memory.
  struct HookList {
    std::vector<Component*> components;
    std::vector<std::uint8_t> running;
    void Reserve(std::size_t n) {
      components.reserve(n);
      running.reserve(n);
    }
  };
  enum HookListIndex { kPhysicsStepList, kFrameList, kAfterFrameList, kHookListCount };  // by FrameHook bit

  static std::size_t NextSystemSlot() {
    static std::size_t next = 0;
    return next++;
  }
  template <class T>
  static std::size_t SystemSlot() {
    static const std::size_t slot = NextSystemSlot();
    return slot;
  }
  void AddSystem(std::size_t slot, std::unique_ptr<EngineSystem> system);
  void InsertSystem(EngineSystem* system);
  // Runs f on every system in order. A system created meanwhile (by a hook a system calls) joins
  // the list once the walk is over, so that no system runs twice or is skipped.
  template <class F>
  void ForEachSystem(F&& f);
  GameObject* NewObject(std::string name, GameObject* parent);
  void Register(Component* c);  // became created: joins the callback lists
  void QueueStart(Component* c) { _pendingStart.push_back(c); }
  void MarkDestroyed(GameObject* o);
  void RunPendingStarts();
  void PhysicsSteps();
  void TickRoutines();
  bool AdvanceRoutine(Routine::Handle h);  // true when finished
  void RunRoutineSlot(RoutineSlot& slot, bool first);
  void EndRoutineSlot(RoutineSlot& slot);  // frees its routine
  void FlushDestroyed();
  void DestroyNow(GameObject* o);
  void DestroyAllObjects(bool keepPersistent);
  template <class F>
  void ForEachRunning(const HookList& list, F&& f);
  void SetHookRunning(Component* c);

  RoutineHandle AddRoutine(Component* owner, Routine routine);
  void StopRoutine(std::uint64_t id);
  void StopRoutinesOf(Component* owner);

  EngineSettings _settings;
  std::vector<std::unique_ptr<GameObject>> _objects;
  std::vector<Component*> _live;          // created components, in creation order; null when gone
  HookList _hooks[kHookListCount];
  std::vector<Component*> _pendingStart;
  std::vector<GameObject*> _destroyQueue;
  std::vector<Component*> _componentDestroyQueue;
  std::vector<std::unique_ptr<RoutineSlot>> _routines;
  std::uint64_t _nextRoutineId = 1;
  std::vector<std::unique_ptr<EngineSystem>> _systemsBySlot;  // null where a class has none
  std::vector<EngineSystem*> _systems;  // by Order()
  std::vector<EngineSystem*> _systemsToInsert;
  int _systemWalks = 0;
  SceneManager _scenes;
  double _physicsAccumulator = 0;
  bool _quitRequested = false;
  bool _applicationPaused = false;
  bool _tearingDown = false;
  FrameTimings _lastTimings;
};

// Calls a component hook, catching and reporting whatever it throws so that the frame goes on.
template <class F>
void Guarded(const Component* where, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Engine::ReportException(where, hook, e.what());
  } catch (...) {
    Engine::ReportException(where, hook, "unknown exception");
  }
}

}  // namespace eng
