#pragma once
// Gamepad buttons as the game reads them, by their positions on the common layout (A at the
// bottom of the four face buttons, B to its right). SDL's game controller API maps every known
// pad onto this layout.
#include <string_view>

namespace eng {

enum class GamepadButton : int {
  A, B, X, Y,
  Back, Guide, Start,
  LeftStick, RightStick, LeftShoulder, RightShoulder,
  DPadUp, DPadDown, DPadLeft, DPadRight,
  Count
};

// The name input scripts write: "A", "B", "Start", "DPadUp", ...
const char* GamepadButtonName(GamepadButton button);
// The button of a name (case-insensitive); GamepadButton::Count when unknown.
GamepadButton GamepadButtonFromName(std::string_view name);

}  // namespace eng
