#pragma once

namespace eng {

// Runtime state of a component that a cloned component must not share: copying gives a fresh,
// default-constructed value, so the component's own copy constructor can stay the default one.
template <class T>
struct FreshOnCopy : T {
  FreshOnCopy() = default;
  FreshOnCopy(const FreshOnCopy&) : T() {}
  FreshOnCopy& operator=(const FreshOnCopy&) { return *this; }
};

}  // namespace eng
