#pragma once
// Builds the on-screen stick as the scene editor would, from the "joystick" settings.
#include <optional>
#include <string_view>

#include "gameplay/joystick/joystick_controller.h"
#include "platform/core/math.h"

namespace eng {
class GameObject;
}

namespace game {

struct JoystickSetup {
  JoystickController::Settings controller;
  // Layout on the screen canvas, in canvas units: the base's anchor, its offset from it, and sizes.
  eng::Vector2 anchor{0.5f, 0.0f};
  eng::Vector2 anchoredPosition{0, 300};
  float baseSize = 140;  // the knob travels 30 units from the centre by default
  float knobSize = 70;
  eng::Color baseColor{1, 1, 1, 0.35f};
  eng::Color knobColor{1, 1, 1, 0.75f};

  // The settings' values; each missing or malformed one keeps its default.
  static JoystickSetup FromSceneSettings();
};

// Creates "Joystick" (the base: a ring image and the controller) and its child "Joystick Knob" (a
// disc image) under a UI parent on the screen canvas. Neither image is a raycast target: the stick
// must not count as a UI control under the finger that drives it.
JoystickController& BuildJoystick(eng::GameObject* canvasParent, const JoystickSetup& setup);

}  // namespace game
