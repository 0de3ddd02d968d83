#include "platform/core/engine.h"

#include <algorithm>
#include <chrono>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/core/log_stream.h"

namespace eng {
namespace {
Engine* g_engine = nullptr;
}

Engine::Engine(EngineSettings settings) : _settings(settings) {
#ifdef __GLIBC__
  // Large buffers (textures, glyph atlases, sounds) get pages of their own, which go back to the
  // system when the buffer is freed. Left to itself the allocator raises this bound each time
  // such a buffer is freed, and the freed space then stays with the process for good.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  g_engine = this;
  // Room for a full field of pooled objects coming and going: a list that grows to a new high in
  // the middle of play would take from the heap during a frame.
  _live.reserve(4096);
  _hooks[kPhysicsStepList].Reserve(1024);
  _hooks[kFrameList].Reserve(4096);
  _hooks[kAfterFrameList].Reserve(1024);
  Time::Reset();
  Time::fixedDeltaTime = settings.fixedDeltaTime;
}

Engine::~Engine() {
  _tearingDown = true;
  DestroyAllObjects(false);
  for (auto& slot : _routines)
    if (slot->handle) slot->handle.destroy();
  _routines.clear();
  // Systems go in reverse order of creation rank, after every object that might use them.
  for (auto it = _systems.rbegin(); it != _systems.rend(); ++it) {
    for (auto& owned : _systemsBySlot)
      if (owned.get() == *it) owned.reset();
  }
  _systems.clear();
  _systemsBySlot.clear();
  g_engine = nullptr;
}

Engine& Engine::Get() { return *g_engine; }
bool Engine::Exists() { return g_engine != nullptr; }

void Engine::AddSystem(std::size_t slot, std::unique_ptr<EngineSystem> system) {
  EngineSystem* raw = system.get();
  if (_systemsBySlot.size() <= slot) _systemsBySlot.resize(slot + 1);
  _systemsBySlot[slot] = std::move(system);
  if (_systemWalks > 0)
    _systemsToInsert.push_back(raw);
  else
    InsertSystem(raw);
}

void Engine::InsertSystem(EngineSystem* system) {
  auto pos = std::upper_bound(_systems.begin(), _systems.end(), system,
                              [](EngineSystem* a, EngineSystem* b) { return a->Order() < b->Order(); });
  _systems.insert(pos, system);
}

template <class F>
void Engine::ForEachSystem(F&& f) {
  ++_systemWalks;
  for (EngineSystem* s : _systems) f(s);
  if (--_systemWalks > 0 || _systemsToInsert.empty()) return;
  for (EngineSystem* s : _systemsToInsert) InsertSystem(s);
  _systemsToInsert.clear();
}

GameObject* Engine::NewObject(std::string name, GameObject* parent) {
  _objects.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
  GameObject* o = _objects.back().get();
  if (parent) {
    o->_parent = parent;
    parent->_children.push_back(o);
    parent->TouchTree();
  }
  return o;
}

static_assert(Component::kPhysicsStepHook == 1u << 0 && Component::kFrameHook == 1u << 1 &&
              Component::kAfterFrameHook == 1u << 2, "a hook's bit is its list's number");

void Engine::Register(Component* c) {
  _live.push_back(c);
  const unsigned hooks = c->frameHooks();
  for (int k = 0; k < kHookListCount; ++k) {
    if (!(hooks & (1u << k))) continue;
    HookList& list = _hooks[k];
    c->_hookSlots[k] = static_cast<std::int32_t>(list.components.size());
    list.components.push_back(c);
    list.running.push_back(c->hooksLive());
  }
}

void Engine::SetHookRunning(Component* c) {
  for (int k = 0; k < kHookListCount; ++k)
    if (const std::int32_t slot = c->_hookSlots[k]; slot >= 0) _hooks[k].running[static_cast<std::size_t>(slot)] = c->hooksLive();
}

void Component::TellHookLists() {
  if (Engine::Exists()) Engine::Get().SetHookRunning(this);
}

void Component::RestFrameHooks() {
  if (_resting) return;
  _resting = true;
  TellHookLists();
}

void Component::WakeFrameHooks() {
  if (!_resting) return;
  _resting = false;
  TellHookLists();
}

void Engine::MarkDestroyed(GameObject* o) {
  o->_destroyed = true;
  for (auto* ch : o->_children)
    if (!ch->_destroyed) MarkDestroyed(ch);
  if (!o->_parent || !o->_parent->_destroyed) _destroyQueue.push_back(o);
}

std::vector<GameObject*> Engine::RootObjects() const {
  std::vector<GameObject*> roots;
  for (auto& o : _objects)
    if (!o->_parent && !o->_destroyed) roots.push_back(o.get());
  return roots;
}

GameObject* Engine::FindObject(std::string_view name) const {
  for (auto& o : _objects)
    if (o->name == name && o->_activeInHierarchy && !o->_destroyed) return o.get();
  return nullptr;
}

void Engine::ReportException(const Component* where, const char* hook, const std::string& what) {
  std::string type = where ? DemangledName(typeid(*where).name()) : std::string("Engine");
  if (auto colons = type.rfind("::"); colons != std::string::npos) type = type.substr(colons + 2);
  std::string trace = type + "." + hook + " ()";
  if (where) trace += " (at object \"" + where->gameObject().Path() + "\")";
  trace += "\n" + CaptureStackTrace(2);
  LogStream::Emit(LogType::Exception, "Exception: " + what, trace);
}

// Components created during the walk join the list's end and wait for the next frame.
//
// The components of a full field lie all over the heap and are mostly out of the cache by the
// time the frame comes back to them; each call would first wait for its component's memory. So
// the walk asks for the memory of a component a few places ahead while it calls this one.
template <class F>
void Engine::ForEachRunning(const HookList& list, F&& f) {
  constexpr std::size_t kAhead = 8;
  const std::size_t n = list.components.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (i + kAhead < n && list.running[i + kAhead]) {
      const char* ahead = reinterpret_cast<const char*>(list.components[i + kAhead]);
      __builtin_prefetch(ahead);
      __builtin_prefetch(ahead + 64);
    }
    if (list.running[i]) f(list.components[i]);
  }
}

void Engine::Frame(float realSeconds) {
  if (realSeconds < 0) realSeconds = 0;
  ++Time::_frameCount;
  Time::_unscaledDeltaTime = realSeconds;
  Time::_deltaTime = std::min(realSeconds, Time::maximumDeltaTime) * Time::timeScale;
  Time::_realtimeSinceStartup += realSeconds;
  Time::_unscaledTime += realSeconds;
  Time::_time += Time::_deltaTime;
  Time::_timeSinceLevelLoad += Time::_deltaTime;

  using Clock = std::chrono::steady_clock;
  auto seconds = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); };
  const auto start = Clock::now();
  ForEachSystem([](EngineSystem* s) { s->BeginFrame(); });
  _scenes.AdvanceLoad();
  RunPendingStarts();
  const auto simulationStart = Clock::now();
  PhysicsSteps();
  const auto updateStart = Clock::now();
  RunPendingStarts();
  ForEachRunning(_hooks[kFrameList], [](Component* c) { Guarded(c, "OnFrame", [c] { c->OnFrame(); }); });
  TickRoutines();
  ForEachSystem([](EngineSystem* s) { s->AfterRoutines(); });
  ForEachRunning(_hooks[kAfterFrameList], [](Component* c) { Guarded(c, "OnAfterFrame", [c] { c->OnAfterFrame(); }); });
  const auto renderStart = Clock::now();
  ForEachSystem([](EngineSystem* s) { s->Render(); });
  const auto renderEnd = Clock::now();
  FlushDestroyed();
  _scenes.SwitchIfReady(*this);
  _lastTimings = {seconds(simulationStart, updateStart), seconds(updateStart, renderStart),
                  seconds(renderStart, renderEnd), seconds(start, Clock::now())};
}

void Engine::RunFrames(int count, float frameSeconds) {
  for (int i = 0; i < count && !_quitRequested; ++i) Frame(frameSeconds);
}

void Engine::RunPendingStarts() {
  // A scene built a step a frame starts as a whole once built.
  if (_scenes.buildingInSteps()) return;
  // Starting may create components that want starting too; they go in the same pass.
  for (std::size_t i = 0; i < _pendingStart.size(); ++i) {
    Component* c = _pendingStart[i];
    if (!c) continue;
    c->_startQueued = false;
    if (c->_started || c->_destroyPending || !c->_liveEnabled) continue;  // queued again on its next enable
    c->_started = true;
    c->UpdateRunning();
    Guarded(c, "OnSceneStart", [c] { c->OnSceneStart(); });
  }
  _pendingStart.clear();
}

void Engine::PhysicsSteps() {
  _physicsAccumulator += Time::_deltaTime;
  const double step = Time::fixedDeltaTime;
  if (step <= 0) return;
  while (_physicsAccumulator + 1e-9 >= step) {
    _physicsAccumulator -= step;
    Time::_inPhysicsStep = true;
    ForEachRunning(_hooks[kPhysicsStepList], [](Component* c) { Guarded(c, "OnPhysicsStep", [c] { c->OnPhysicsStep(); }); });
    ForEachSystem([](EngineSystem* s) { s->Simulate(Time::fixedDeltaTime); });
    Time::_inPhysicsStep = false;
  }
}

RoutineHandle Engine::AddRoutine(Component* owner, Routine routine) {
  if (!routine) return {};
  if (!owner || !owner->gameObject().activeInHierarchy()) {
    LogStream::EngineLog("A routine cannot start on an inactive object" +
                         (owner ? " \"" + owner->gameObject().Path() + "\"" : std::string()));
    return {};
  }
  auto slot = std::make_unique<RoutineSlot>(RoutineSlot{_nextRoutineId++, owner, routine.Release()});
  RoutineSlot& ref = *slot;
  _routines.push_back(std::move(slot));
  owner->_mayHaveRoutines = true;
  RoutineHandle handle{ref.id};
  RunRoutineSlot(ref, true);
  return handle;
}

void Engine::RunRoutineSlot(RoutineSlot& slot, bool first) {
  if (slot.stopped || !slot.handle) return;
  slot.running = true;
  bool done = true;
  try {
    if (first) {
      slot.handle.resume();
      if (auto err = slot.handle.promise().error) std::rethrow_exception(err);
      done = slot.handle.done();
    } else {
      done = AdvanceRoutine(slot.handle);
    }
  } catch (const std::exception& e) {
    ReportException(slot.owner, "routine", e.what());
  } catch (...) {
    ReportException(slot.owner, "routine", "unknown exception");
  }
  slot.running = false;
  if (done || slot.stopped) EndRoutineSlot(slot);
}

void Engine::EndRoutineSlot(RoutineSlot& slot) {
  slot.handle.destroy();
  slot.handle = {};
}

bool Engine::AdvanceRoutine(Routine::Handle h) {
  auto& p = h.promise();
  const long frame = Time::frameCount();
  switch (p.wait) {
    case WaitKind::Child: {
      if (!AdvanceRoutine(p.child)) return false;
      auto err = p.child.promise().error;
      p.child.destroy();
      p.child = {};
      if (err) std::rethrow_exception(err);
      break;
    }
    case WaitKind::NextFrame:
      if (frame <= p.waitFrame) return false;
      break;
    case WaitKind::GameSeconds:
      if (frame <= p.waitFrame || Time::preciseTime() < p.resumeAt) return false;
      break;
    case WaitKind::RealSeconds:
      if (frame <= p.waitFrame || Time::preciseRealtime() < p.resumeAt) return false;
      break;
    case WaitKind::Until:
      if (frame <= p.waitFrame || !p.until || !p.until()) return false;
      break;
    case WaitKind::None:
      break;
  }
  p.wait = WaitKind::None;
  p.until = nullptr;
  h.resume();
  if (p.error) std::rethrow_exception(p.error);
  return h.done();
}

void Engine::TickRoutines() {
  const std::size_t n = _routines.size();
  for (std::size_t i = 0; i < n; ++i) RunRoutineSlot(*_routines[i], false);
  std::erase_if(_routines, [](const std::unique_ptr<RoutineSlot>& s) { return !s->handle && !s->running; });
}

void Engine::StopRoutine(std::uint64_t id) {
  for (auto& slot : _routines)
    if (slot->id == id && slot->handle) {
      slot->stopped = true;
      if (!slot->running) EndRoutineSlot(*slot);
    }
}

void Engine::StopRoutinesOf(Component* owner) {
  if (!owner || !owner->_mayHaveRoutines) return;
  bool running = false;  // one that stopped itself ends when it returns
  for (auto& slot : _routines)
    if (slot->owner == owner && slot->handle) {
      slot->stopped = true;
      if (slot->running)
        running = true;
      else
        EndRoutineSlot(*slot);
    }
  owner->_mayHaveRoutines = running;
}

void Engine::DestroyNow(GameObject* o) {
  if (o->_activeInHierarchy) {
    o->_activeSelf = false;
    o->Deactivate();
  }
  // Children first, so that a parent's OnDestroy still finds them gone.
  auto kids = o->_children;
  for (auto* ch : kids) {
    ch->_destroyed = true;
    DestroyNow(ch);
  }
  for (auto& c : o->_components) {
    StopRoutinesOf(c.get());
    if (c->_created && !c->_destroyPending) {
      c->_destroyPending = true;
      c->UpdateRunning();
      Guarded(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
    }
    c->_destroyPending = true;
    c->UpdateRunning();
  }
  ForEachSystem([o](EngineSystem* s) { s->OnObjectDestroyed(*o); });
  // It becomes a root: its kept world pose no longer holds (marked before it leaves its parent,
  // which counts its fresh children).
  o->_transform.MarkStale(true);
  if (o->_parent) {
    std::erase(o->_parent->_children, o);
    o->_parent->TouchTree();
  }
  o->_parent = nullptr;
  o->_destroyed = true;
}

void Engine::FlushDestroyed() {
  if (_destroyQueue.empty() && _componentDestroyQueue.empty()) return;
  bool componentsLeftObjects = false;  // components destroyed on their own, from objects that stay
  // OnDestroy may destroy more; keep going until nothing is left.
  while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
    auto components = std::move(_componentDestroyQueue);
    _componentDestroyQueue.clear();
    for (Component* c : components) {
      if (c->_destroyPending) continue;
      componentsLeftObjects = true;
      if (c->_liveEnabled) {
        c->_liveEnabled = false;
        c->UpdateRunning();
        Guarded(c, "OnDisable", [c] { c->OnDisable(); });
      }
      StopRoutinesOf(c);
      c->_destroyPending = true;
      c->UpdateRunning();
      c->_object->TouchTree();
      if (c->_created) Guarded(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    auto objects = std::move(_destroyQueue);
    _destroyQueue.clear();
    for (GameObject* o : objects) DestroyNow(o);
  }
  auto gone = [](Component* c) { return c->_destroyPending; };
  std::erase_if(_live, gone);
  for (int k = 0; k < kHookListCount; ++k) {
    HookList& list = _hooks[k];
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.components.size(); ++i) {
      Component* c = list.components[i];
      if (gone(c)) {
        c->_hookSlots[k] = -1;
        continue;
      }
      c->_hookSlots[k] = static_cast<std::int32_t>(kept);
      list.components[kept] = c;
      list.running[kept] = list.running[i];
      ++kept;
    }
    list.components.resize(kept);
    list.running.resize(kept);
  }
  std::erase_if(_pendingStart, [](Component* c) { return c->_destroyPending; });
  std::erase_if(_routines, [](const std::unique_ptr<RoutineSlot>& s) { return !s->handle && !s->running; });
  // Free destroyed objects and the components removed from living objects (a walk over every
  // object, only when there are such components).
  if (componentsLeftObjects)
    for (auto& o : _objects)
      if (!o->_destroyed)
        std::erase_if(o->_components, [](const std::unique_ptr<Component>& c) { return c->_destroyPending; });
  std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return o->_destroyed; });
}

void Engine::DestroyAllObjects(bool keepPersistent) {
  for (auto* root : RootObjects())
    if (!keepPersistent || !root->_persistent) MarkDestroyed(root);
  FlushDestroyed();
}

void Engine::SetApplicationPaused(bool paused) {
  if (_applicationPaused == paused) return;
  _applicationPaused = paused;
  const std::size_t n = _live.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = _live[i];
    if (c && c->_liveEnabled && !c->_destroyPending)
      Guarded(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
  }
}

}  // namespace eng
