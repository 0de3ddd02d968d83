#pragma once
// A reference to an object, a transform or a component that reads empty once its target is gone.
// Anything that may outlive what it points at (a service kept across scene loads that drives a
// scene's widget) holds one of these instead of a plain pointer.
#include <memory>

#include "platform/core/game_object.h"

namespace eng {

inline const Lifetime& LifetimeOf(const Component& component) { return component.lifetime(); }
inline const Lifetime& LifetimeOf(const GameObject& object) { return object.lifetime(); }
inline const Lifetime& LifetimeOf(const Transform& transform) { return transform.gameObject().lifetime(); }

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* target) : _target(target) {  // NOLINT: a handle stands in for the pointer it is made from
    if (target) _alive = LifetimeOf(*target).Watch();
  }

  // The target, or null once it has been freed (or when the handle was made from null).
  T* get() const { return _alive.expired() ? nullptr : _target; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }  // check first, as with a pointer

 private:
  T* _target = nullptr;
  std::weak_ptr<const void> _alive;
};

}  // namespace eng
