#include "gameplay/size_text/size_text_setup.h"

#include <algorithm>
#include <vector>

#include "gameplay/size_text/size_text.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "scene/scene_settings.h"

namespace game {
namespace {
constexpr const char* kSection = "size_text";
}

SizeTextSetup SizeTextSetup::FromSceneSettings() {
  SizeTextSetup s;
  s.fontSize = std::max(0.01f, SceneSettings::Value(kSection, "fontSize", s.fontSize));
  auto box = SceneSettings::Value<std::vector<float>>(kSection, "boxSize", {});
  if (box.size() == 2 && box[0] > 0 && box[1] > 0) s.boxSize = {box[0], box[1]};
  s.bold = SceneSettings::Value(kSection, "bold", s.bold);
  // The label canvases are the world's, built from its settings.
  s.canvasScale = SceneSettings::Value("world", "sizeTextCanvasScale", s.canvasScale);
  if (!(s.canvasScale > 0)) s.canvasScale = SizeTextSetup{}.canvasScale;
  return s;
}

eng::GameObject* BuildSizeTextTemplate(eng::GameObject* parent, const SizeTextSetup& setup) {
  eng::GameObject* label = eng::GameObject::Create("Size Text", parent);
  label->SetActive(false);
  auto& rect = label->AddComponent<eng::RectTransform>();
  rect.SetPivot({0.5f, 0.5f});
  // Text and box in canvas units, so that they come out at their world size on the canvases.
  const float perCanvasUnit = setup.canvasScale > 0 ? setup.canvasScale : 1.0f;
  rect.SetSizeDelta(setup.boxSize / perCanvasUnit);
  label->transform().localScale = {perCanvasUnit, perCanvasUnit, 1};
  auto& text = label->AddComponent<eng::Text>();
  text.fontSize = setup.fontSize / perCanvasUnit;
  text.bold = setup.bold;
  text.alignment = eng::TextAnchor::MiddleCenter;
  text.wrap = false;
  text.richText = false;
  // Numbers over circles must never catch the touches meant for the joystick.
  text.raycastTarget = false;
  label->AddComponent<SizeText>().SetLabelText(&text);
  return label;
}

}  // namespace game
