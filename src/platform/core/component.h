#pragma once
// Components: the behaviour attached to objects. The engine calls the virtual hooks below at fixed
// moments, only while the object is active and the component enabled (see DESIGN.md):
//   OnCreate        once, when the object is first active (an object built inactive creates its
//                   components at its first activation)
//   OnEnable/OnDisable  each time the component becomes active-and-enabled or stops being so
//   OnSceneStart    once, before the component's first frame
//   OnPhysicsStep   every fixed physics step
//   OnFrame         every frame
//   OnAfterFrame    after every component's frame, the routines and the tweens
//   OnTriggerEnter/OnTriggerLeave  contacts of this object's trigger colliders, after the step
//   OnApplicationPause  when the application goes to or comes back from the background
//   OnDestroy       when the object or the component is destroyed, if OnCreate ran
// An exception thrown by a hook is caught there and reported on the log stream.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "platform/core/routine.h"

namespace eng {

class GameObject;
class Transform;
class Collider2D;
class CloneMap;

// A component class's identity, fixed when the program is linked: the address of a variable of
// its own. Looking a component up by it is a comparison of pointers, not of type names.
using ComponentTypeId = const void*;
namespace detail {
template <class T>
inline constexpr char kComponentTypeTag = 0;
}
template <class T>
constexpr ComponentTypeId ComponentTypeIdOf() {
  return &detail::kComponentTypeTag<T>;
}
// What a Handle watches (see handle.h): owned by its object or component and freed with it. A copy
// is a new target with a lifetime of its own.
class Lifetime {
 public:
  Lifetime() = default;
  Lifetime(const Lifetime&) {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  std::weak_ptr<const void> Watch() const {
    if (!_token) _token = std::make_shared<char>();
    return _token;
  }

 private:
  mutable std::shared_ptr<const void> _token;  // made when the first handle is taken
};

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;

  GameObject& gameObject() const { return *_object; }
  Transform& transform() const;
  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool created() const { return _created; }
  // Its scene start has run.
  bool started() const { return _started; }
  const Lifetime& lifetime() const { return _lifetime; }

  // Runs the routine now up to its first wait; it resumes on later frames.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle& handle);  // clears the handle; a stale or empty handle is fine
  void StopAllRoutines();

  // Whether this component is of the class with that identity or derives from it. Classes built on
  // ComponentOf or ComponentKind answer for themselves and their declared base.
  virtual bool IsComponentOfType(ComponentTypeId id) const { return id == ComponentTypeIdOf<Component>(); }

  // A copy of this component for a cloned object; see ComponentOf.
  virtual std::unique_ptr<Component> CloneComponent() const = 0;
  // After a whole object tree is cloned, each copied component may point its references to objects
  // inside the template at the matching objects of the copy.
  virtual void OnCloned(const CloneMap& /*map*/) {}

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnSceneStart() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  virtual void OnAfterFrame() {}
  virtual void OnTriggerEnter(Collider2D& /*other*/) {}
  virtual void OnTriggerLeave(Collider2D& /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnDestroy() {}

  // The per-frame hooks a component's class overrides (FrameHook bits); the engine calls only those
  // every frame. Classes built on ComponentOf work this out themselves; others get all three.
  enum FrameHook : unsigned { kPhysicsStepHook = 1, kFrameHook = 2, kAfterFrameHook = 4, kAllFrameHooks = 7 };
  virtual unsigned frameHooks() const { return kAllFrameHooks; }

  // Lets the per-frame hooks rest: the engine's walks pass the component by without touching it
  // until WakeFrameHooks. For a component that knows it has nothing to do until something it
  // watches changes (waking only sets flags, so a PoseWatcher may wake while it is told).
  void RestFrameHooks();
  void WakeFrameHooks();

 protected:
  Component(const Component& other) : _enabled(other._enabled) {}
  Component& operator=(const Component&) = delete;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* _object = nullptr;
  Lifetime _lifetime;
  bool _enabled = true;
  bool _created = false;
  bool _started = false;
  bool _startQueued = false;
  bool _liveEnabled = false;  // OnEnable delivered, OnDisable not yet
  bool _destroyPending = false;
  // Started, live and not going: what the engine's per-frame walks test. Follows the three above;
  // whoever changes one of them calls UpdateRunning, which also tells the engine's hook lists.
  bool _running = false;
  bool _resting = false;  // see RestFrameHooks
  bool hooksLive() const { return _running && !_resting; }  // what the hook lists hold for it
  // Set when a routine of this component starts, cleared when a look through the routines finds
  // none of it left: switching off a component that never had one (a pooled dot going back) does
  // not look through every routine in play.
  bool _mayHaveRoutines = false;
  // Where this component sits in each of the engine's per-frame hook lists (FrameHook order), or -1.
  std::int32_t _hookSlots[3] = {-1, -1, -1};
  void UpdateRunning() {
    const bool running = _started && _liveEnabled && !_destroyPending;
    if (running == _running) return;
    _running = running;
    TellHookLists();
  }
  void TellHookLists();
};

// Base for a component class that others derive from (Graphic, Selectable, ...): gives it an
// identity of its own, so that GetComponent<Base>() finds every derived component quickly, and
// names the per-frame hooks the class overrides (a hook it does not override still names
// Component's own), so that the engine calls no empty hook. A class derived from it declares its
// own layer again (ComponentKind or ComponentOf with itself).
//   class Graphic : public ComponentKind<Graphic> { ... };
//   class Image : public ComponentOf<Image, Graphic> { ... };
template <class Self, class Base = Component>
class ComponentKind : public Base {
 public:
  using Base::Base;
  using ComponentSelf = Self;
  bool IsComponentOfType(ComponentTypeId id) const override {
    return id == ComponentTypeIdOf<Self>() || Base::IsComponentOfType(id);
  }
  unsigned frameHooks() const override {
    unsigned hooks = 0;
    if constexpr (!std::is_same_v<decltype(&Self::OnPhysicsStep), void (Component::*)()>) hooks |= Component::kPhysicsStepHook;
    if constexpr (!std::is_same_v<decltype(&Self::OnFrame), void (Component::*)()>) hooks |= Component::kFrameHook;
    if constexpr (!std::is_same_v<decltype(&Self::OnAfterFrame), void (Component::*)()>) hooks |= Component::kAfterFrameHook;
    return hooks;
  }
};

// Whether T declares its own identity (built on ComponentKind or ComponentOf with itself).
template <class T>
concept DeclaresComponentType = requires { typename T::ComponentSelf; } && std::is_same_v<typename T::ComponentSelf, T>;

// Base for concrete components: supplies the copy used when an object is cloned, and the class's
// identity. Base is the component class it extends (Component unless given).
template <class Derived, class Base = Component>
class ComponentOf : public ComponentKind<Derived, Base> {
 public:
  using ComponentKind<Derived, Base>::ComponentKind;
  std::unique_ptr<Component> CloneComponent() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

// The template-to-copy mapping of one clone, for OnCloned.
class CloneMap {
 public:
  GameObject* Map(GameObject* original) const {
    auto it = _objects.find(original);
    return it == _objects.end() ? original : it->second;
  }
  template <class T>
  T* Map(T* original) const {
    if (!original) return nullptr;
    auto it = _components.find(original);
    return it == _components.end() ? original : static_cast<T*>(it->second);
  }
  template <class T>
  void Remap(T*& ref) const { ref = Map(ref); }

 private:
  friend class GameObject;
  std::unordered_map<const GameObject*, GameObject*> _objects;
  std::unordered_map<const Component*, Component*> _components;
};

// The single-instance pattern used by every service: call from OnCreate. Takes the empty slot and
// returns true; when another instance holds it, destroys this component's object (or, with
// takeEmptyOnly, just leaves the slot alone) and returns false. ReleaseInstance from OnDestroy.
template <class T>
bool ClaimInstance(T*& slot, T* self, bool takeEmptyOnly = false);
template <class T>
void ReleaseInstance(T*& slot, T* self) {
  if (slot == self) slot = nullptr;
}

}  // namespace eng
