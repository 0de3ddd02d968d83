#include "gameplay/joystick/joystick_setup.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/core/game_object.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scene/scene_settings.h"

namespace game {
namespace {

constexpr const char* kSection = "joystick";
using Type = JoystickController::JoystickType;

constexpr std::array<std::string_view, 12> kTypeNames{
    "Basic",       "BasicBoundless", "Horizontal",   "HorizontalBoundless", "Vertical",    "VerticalBoundless",
    "DPad",        "DPadBoundless",  "XPad",         "XPadBoundless",       "DPadAndXPad", "DPadAndXpadBoundless"};

eng::Vector2 ReadVector2(const char* key, eng::Vector2 fallback) {
  const auto& section = SceneSettings::Get(kSection);
  auto it = section.find(key);
  if (it == section.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
    return fallback;
  return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

eng::Color ReadColor(const char* key, eng::Color fallback) {
  const auto& section = SceneSettings::Get(kSection);
  auto it = section.find(key);
  if (it == section.end() || !it->is_array() || it->size() != 4) return fallback;
  float c[4];
  for (std::size_t i = 0; i < 4; ++i) {
    if (!(*it)[i].is_number()) return fallback;
    c[i] = std::clamp((*it)[i].get<float>(), 0.0f, 1.0f);
  }
  return {c[0], c[1], c[2], c[3]};
}

float NonNegative(const char* key, float fallback) {
  float v = SceneSettings::Value(kSection, key, fallback);
  return v >= 0 ? v : fallback;
}

}  // namespace

std::optional<Type> ParseJoystickType(std::string_view name) {
  for (std::size_t i = 0; i < kTypeNames.size(); ++i)
    if (kTypeNames[i] == name) return static_cast<Type>(i);
  return std::nullopt;
}

JoystickSetup JoystickSetup::FromSceneSettings() {
  JoystickSetup s;
  auto& c = s.controller;
  const auto& section = SceneSettings::Get(kSection);
  if (auto it = section.find("joystickType"); it != section.end()) {
    if (it->is_string()) {
      if (auto type = ParseJoystickType(it->get<std::string>())) c.joystickType = *type;
    } else if (it->is_number_integer()) {
      int v = it->get<int>();
      if (v >= 0 && v < static_cast<int>(kTypeNames.size())) c.joystickType = static_cast<Type>(v);
    }
  }
  c.knobMovementRadius = NonNegative("knobMovementRadius", c.knobMovementRadius);
  c.inputRadius = NonNegative("inputRadius", c.inputRadius);
  c.tapRadius = NonNegative("tapRadius", c.tapRadius);
  c.restrictInputStartToTap = SceneSettings::Value(kSection, "restrictInputStartToTap", c.restrictInputStartToTap);
  c.snapJoystickBaseToFirstTouch =
      SceneSettings::Value(kSection, "snapJoystickBaseToFirstTouch", c.snapJoystickBaseToFirstTouch);
  c.keyboardSteering = SceneSettings::Value(kSection, "keyboardSteering", c.keyboardSteering);
  s.anchor = ReadVector2("anchor", s.anchor);
  s.anchoredPosition = ReadVector2("anchoredPosition", s.anchoredPosition);
  s.baseSize = NonNegative("baseSize", s.baseSize);
  s.knobSize = NonNegative("knobSize", s.knobSize);
  s.baseColor = ReadColor("baseColor", s.baseColor);
  s.knobColor = ReadColor("knobColor", s.knobColor);
  return s;
}

JoystickController& BuildJoystick(eng::GameObject* canvasParent, const JoystickSetup& setup) {
  eng::RectTransform& base = eng::CreateUIObject("Joystick", canvasParent);
  base.SetAnchors(setup.anchor, setup.anchor);
  base.SetSizeDelta({setup.baseSize, setup.baseSize});
  base.SetAnchoredPosition(setup.anchoredPosition);
  auto& baseImage = base.gameObject().AddComponent<eng::Image>();
  baseImage.sprite = eng::SpriteLibrary::Get("Ring");
  baseImage.color = setup.baseColor;
  baseImage.raycastTarget = false;
  eng::RectTransform& knob = eng::CreateUIObject("Joystick Knob", &base.gameObject());
  knob.SetSizeDelta({setup.knobSize, setup.knobSize});
  auto& knobImage = knob.gameObject().AddComponent<eng::Image>();
  knobImage.sprite = eng::SpriteLibrary::Get("Circle");
  knobImage.color = setup.knobColor;
  knobImage.raycastTarget = false;
  auto& joystick = base.gameObject().AddComponent<JoystickController>(setup.controller);
  joystick.SetKnob(&knob);
  return joystick;
}

}  // namespace game
