#pragma once
// Arithmetic for counters and balances that must never wrap round: a result beyond the range of
// int stops at its end (a coin balance at the top stays there instead of turning negative).
#include <limits>

namespace game {

inline int SaturatingAdd(int a, int b) {
  int sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

inline int SaturatingSubtract(int a, int b) {
  int difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// Adds one, stopping at the top.
inline void SaturatingIncrement(int& counter) { counter = SaturatingAdd(counter, 1); }

}  // namespace game
