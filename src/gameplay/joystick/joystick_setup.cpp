/*
 * Reads the "joystick" section into a JoystickSetup and builds the stick's two UI objects from
 * such a setup. BuildJoystick spreads the values over the base, the knob and the controller, then
 * returns the controller. The knob is a child of the base, so moving the base carries it along.
 */
#include "gameplay/joystick/joystick_setup.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/core/game_object.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "settings/scene_settings.h"

namespace game {
namespace {
using namespace settings;
using Type = JoystickController::JoystickType;
using Controller = JoystickController::Settings;

constexpr std::array<std::string_view, 12> kTypeNames{
    "Basic",       "BasicBoundless", "Horizontal",   "HorizontalBoundless", "Vertical",    "VerticalBoundless",
    "DPad",        "DPadBoundless",  "XPad",         "XPadBoundless",       "DPadAndXPad", "DPadAndXpadBoundless"};

// Sub reaches through the setup's controller member, so the controller's own fields stand flat in
// the section beside the layout fields. AtLeast(0) still admits a radius or size of zero.
const Section<JoystickSetup> kJoystickSettings{"joystick", {{
    Enum("joystickType", Sub(&JoystickSetup::controller, &Controller::joystickType), kTypeNames),
    Number("knobMovementRadius", Sub(&JoystickSetup::controller, &Controller::knobMovementRadius), AtLeast(0)),
    Number("inputRadius", Sub(&JoystickSetup::controller, &Controller::inputRadius), AtLeast(0)),
    Flag("restrictInputStartToTap", Sub(&JoystickSetup::controller, &Controller::restrictInputStartToTap)),
    Number("tapRadius", Sub(&JoystickSetup::controller, &Controller::tapRadius), AtLeast(0)),
    Flag("snapJoystickBaseToFirstTouch", Sub(&JoystickSetup::controller, &Controller::snapJoystickBaseToFirstTouch)),
    Flag("keyboardSteering", Sub(&JoystickSetup::controller, &Controller::keyboardSteering)),
    Vector2("anchor", &JoystickSetup::anchor, Between(0, 1)),
    Vector2("anchoredPosition", &JoystickSetup::anchoredPosition),
    Number("baseSize", &JoystickSetup::baseSize, AtLeast(0)),
    Number("knobSize", &JoystickSetup::knobSize, AtLeast(0)),
    Colour("baseColor", &JoystickSetup::baseColor),
    Colour("knobColor", &JoystickSetup::knobColor),
}}};
}  // namespace

JoystickSetup JoystickSetup::FromSceneSettings() { return kJoystickSettings.Read(); }

JoystickController& BuildJoystick(eng::GameObject* canvasParent, const JoystickSetup& setup) {
  eng::RectTransform& base = eng::CreateUIObject("Joystick", canvasParent);
  // Both anchors get the same point, so the base does not stretch with its parent and the size
  // delta is its whole size: 140 gives a square of 140 by 140 units.
  base.SetAnchors(setup.anchor, setup.anchor);
  base.SetSizeDelta({setup.baseSize, setup.baseSize});
  base.SetAnchoredPosition(setup.anchoredPosition);
  auto& baseImage = base.gameObject().AddComponent<eng::Image>();
  baseImage.sprite = eng::SpriteLibrary::Get("Ring");
  baseImage.color = setup.baseColor;
  baseImage.raycastTarget = false;
  eng::RectTransform& knob = eng::CreateUIObject("Joystick Knob", &base.gameObject());
  // No anchor or offset is set here, so the knob keeps the placement CreateUIObject gives it. At
  // the default sizes it is half as wide as the base, 70 against 140.
  knob.SetSizeDelta({setup.knobSize, setup.knobSize});
  auto& knobImage = knob.gameObject().AddComponent<eng::Image>();
  knobImage.sprite = eng::SpriteLibrary::Get("Circle");
  knobImage.color = setup.knobColor;
  knobImage.raycastTarget = false;
  auto& joystick = base.gameObject().AddComponent<JoystickController>(setup.controller);
  // The settings do not name the knob, so it is handed over separately once the controller exists.
  joystick.SetKnob(&knob);
  return joystick;
}

}  // namespace game
