/*
 * Maps keys and gamepad buttons to their names and back through two tables indexed by enum value.
 * Getting a name is a bounds-checked lookup; finding a value is a linear search that ignores case.
 */
#include "platform/input/keys.h"

#include "platform/input/gamepad.h"

#include <array>
#include <cctype>

namespace eng {
namespace {

// Must follow the order of Key, since the enum value is the index. The size comes from Key::Count,
// so a key added without a name leaves a null pointer at the end, which KeyFromName would read as
// a string.
constexpr std::array<const char*, static_cast<int>(Key::Count)> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Escape", "Back", "Return", "Space", "Backspace", "Tab", "Delete", "Home", "End",
    "Left", "Right", "Up", "Down",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts are needed because std::tolower is undefined for negative values, which a plain char
  // can hold.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

constexpr std::array<const char*, static_cast<int>(GamepadButton::Count)> kPadNames = {
    "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder", "RightShoulder",
    "DPadUp", "DPadDown", "DPadLeft", "DPadRight",
};

}  // namespace

const char* GamepadButtonName(GamepadButton button) {
  const int i = static_cast<int>(button);
  return i >= 0 && i < static_cast<int>(GamepadButton::Count) ? kPadNames[static_cast<std::size_t>(i)] : "None";
}

GamepadButton GamepadButtonFromName(std::string_view name) {
  for (int i = 0; i < static_cast<int>(GamepadButton::Count); ++i)
    if (SameLetters(name, kPadNames[static_cast<std::size_t>(i)])) return static_cast<GamepadButton>(i);
  // Count marks an unknown name; GamepadButtonName turns it into "None".
  return GamepadButton::Count;
}

const char* KeyName(Key key) {
  const int i = static_cast<int>(key);
  return i >= 0 && i < static_cast<int>(Key::Count) ? kNames[static_cast<std::size_t>(i)] : "None";
}

Key KeyFromName(std::string_view name) {
  if (SameLetters(name, "Enter")) return Key::Return;
  if (SameLetters(name, "Esc")) return Key::Escape;
  // Index 0 can be skipped: "None" falls through to the same result.
  for (int i = 1; i < static_cast<int>(Key::Count); ++i)
    if (SameLetters(name, kNames[static_cast<std::size_t>(i)])) return static_cast<Key>(i);
  return Key::None;
}

}  // namespace eng
