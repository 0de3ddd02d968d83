#pragma once
// The keys the game reads. Back is the device's back button; on desktops Escape stands for it.
#include <string_view>

namespace eng {

enum class Key : int {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Escape, Back, Return, Space, Backspace, Tab, Delete, Home, End,
  Left, Right, Up, Down,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};

// The key's name as input scripts write it: "A", "0", "Escape", "Return", "F11", ...
const char* KeyName(Key key);
// The key of a name (case-insensitive; "Enter" and "Esc" are accepted too); Key::None when unknown.
Key KeyFromName(std::string_view name);

}  // namespace eng
