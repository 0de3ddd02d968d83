/*
 * Reads the label settings and builds the inactive template for the size labels. The settings are
 * in world units but the text is laid out in canvas units, so the builder divides the sizes by the
 * canvas scale and gives the label that scale in return.
 */
#include "gameplay/size_text/size_text_setup.h"

#include <algorithm>
#include <vector>

#include "gameplay/size_text/size_text.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "settings/scene_settings.h"

namespace game {
namespace {
const settings::Section<SizeTextSetup> kSizeTextSettings{"size_text", {{
    settings::Number("fontSize", &SizeTextSetup::fontSize, settings::Above(0)),
    settings::Vector2("boxSize", &SizeTextSetup::boxSize, settings::Above(0)),
    settings::Flag("bold", &SizeTextSetup::bold),
    settings::Number("bulletScale", &SizeTextSetup::bulletScale, settings::Above(0)),
}}};
}  // namespace

SizeTextSetup SizeTextSetup::FromSceneSettings(float canvasScale) {
  SizeTextSetup s = kSizeTextSettings.Read();
  // The section has no key for this; it comes from the caller.
  s.canvasScale = canvasScale;
  return s;
}

eng::GameObject* BuildSizeTextTemplate(eng::GameObject* parent, const SizeTextSetup& setup) {
  eng::GameObject* label = eng::GameObject::Create("Size Text", parent);
  label->SetActive(false);
  auto& rect = label->AddComponent<eng::RectTransform>();
  rect.SetPivot({0.5f, 0.5f});
  // Text and box in canvas units, so that they come out at their world size on the canvases.
  const float perCanvasUnit = setup.canvasScale > 0 ? setup.canvasScale : 1.0f;
  // With a canvas scale of 0.01 the 3 by 1 box becomes 300 by 100, and the local scale below
  // brings it back to 3 by 1 in the world.
  rect.SetSizeDelta(setup.boxSize / perCanvasUnit);
  label->transform().SetLocalScale({perCanvasUnit, perCanvasUnit, 1});
  auto& text = label->AddComponent<eng::Text>();
  text.fontSize = setup.fontSize / perCanvasUnit;
  text.bold = setup.bold;
  text.alignment = eng::TextAnchor::MiddleCenter;
  text.wrap = false;
  text.richText = false;
  // Numbers over circles must never catch the touches meant for the joystick.
  text.raycastTarget = false;
  auto& sizeText = label->AddComponent<SizeText>();
  // Only after fontSize is set: SetLabelText takes the text's current size as the base from which
  // long numbers shrink.
  sizeText.SetLabelText(&text);
  sizeText.SetBulletScale(setup.bulletScale);
  return label;
}

}  // namespace game
