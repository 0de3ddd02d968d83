#pragma once
// A list of listeners that a control calls (a button's click, a slider's new value).
//
// A listener bound to a target component follows copies: when the control's object tree is cloned,
// a target inside the copied tree is replaced by its copy, so a row template's button calls the
// copied row. Plain function listeners are copied as they are.
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/component.h"

namespace eng {

template <class... Args>
class UIEvent {
 public:
  void AddListener(std::function<void(Args...)> fn) {
    if (!fn) return;
    _listeners.push_back({nullptr, [f = std::move(fn)](Component*, Args... a) { f(a...); }});
  }
  // Calls target->method(args...) on the target (or on its copy in a cloned tree).
  template <class T>
  void AddListener(T* target, void (T::*method)(Args...)) {
    if (!target || !method) return;
    _listeners.push_back({target, [method](Component* c, Args... a) { (static_cast<T*>(c)->*method)(a...); }});
  }
  // Calls fn(*target, args...) on the target (or on its copy in a cloned tree).
  template <class T, class F>
  void AddListener(T* target, F fn) {
    if (!target) return;
    _listeners.push_back({target, [f = std::move(fn)](Component* c, Args... a) { f(*static_cast<T*>(c), a...); }});
  }
  void RemoveAllListeners() { _listeners.clear(); }
  std::size_t listenerCount() const { return _listeners.size(); }

  // Listeners added or removed by a listener take effect from the next call.
  void Invoke(Args... args) const {
    auto listeners = _listeners;
    for (auto& l : listeners) l.call(l.target, args...);
  }

  // For OnCloned: point target listeners at the copies.
  void Remap(const CloneMap& map) {
    for (auto& l : _listeners) l.target = map.Map(l.target);
  }

 private:
  struct Listener {
    Component* target;
    std::function<void(Component*, Args...)> call;
  };
  std::vector<Listener> _listeners;
};

}  // namespace eng
