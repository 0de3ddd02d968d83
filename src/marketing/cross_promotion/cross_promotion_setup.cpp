/*
 * Builds the cross-promotion controller and the three tiles it drives, all in code. The controller
 * has to exist first: the tiles are handed to it through its Instance, and without one they are
 * switched off. Each tile is a small tree of card, icon, tag and caption, created outside its
 * parent's edge. A tap on the card goes back to the controller through Instance, and the icon
 * image starts transparent and is handed to the tile's CrossPromotion component.
 */
#include "marketing/cross_promotion/cross_promotion_setup.h"

#include "marketing/cross_promotion/ui_marketing_controller.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/animation/ui_button_android_native_animation.h"
#include "ui/animators/scale_animators.h"
#include "ui/style/ui_style.h"

namespace game {
namespace {

// The tile: a white card with the promoted game's icon, a "NEW" tag on its corner and a caption
// under it. It slides along one axis (the service moves it); the other axis is placed here.
constexpr float kCard = 64;
constexpr float kIcon = 52;
// The height is shared out from the top: a gap of 2, the card's 64, a gap of 2, then the caption's
// 16, which makes 84. Across, 76 leaves 6 on each side of the card.
constexpr eng::Vector2 kTileSize{76, 84};
constexpr float kTopInset = 16;  // the left and right tiles sit in the menu's upper corners

// Both anchors are the same point, so the size delta is the rect's actual size and does not follow
// the parent's.
eng::RectTransform& Rect(eng::GameObject* parent, const char* name, eng::Vector2 anchor, eng::Vector2 pivot,
                         eng::Vector2 position, eng::Vector2 size) {
  auto& rect = eng::CreateUIObject(name, parent);
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(pivot);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

// With the anchors on opposite corners, a zero size delta makes the rect exactly fill its parent,
// whatever the parent's size.
eng::RectTransform& Stretch(eng::GameObject* parent, const char* name) {
  auto& rect = eng::CreateUIObject(name, parent);
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
  return rect;
}

eng::Image& Sliced(eng::GameObject* parent, const char* name, const char* sprite, eng::Color color) {
  auto& image = Stretch(parent, name).gameObject().AddComponent<eng::Image>();
  image.sprite = eng::SpriteLibrary::Get(sprite);
  image.type = eng::ImageType::Sliced;
  image.pixelsPerUnitMultiplier = style::kSlicePixelsPerUnit;
  image.color = color;
  image.raycastTarget = false;
  return image;
}

eng::Text& Label(eng::GameObject* parent, const char* name, const char* text, float size, eng::Color color, const char* font) {
  auto& label = Stretch(parent, name).gameObject().AddComponent<eng::Text>();
  label.text = text;
  label.font = font;
  label.fontSize = size;
  label.color = color;
  label.alignment = eng::TextAnchor::MiddleCenter;
  label.wrap = false;
  label.raycastTarget = false;
  return label;
}

eng::GameObject* BuildTile(eng::GameObject* host, const char* name, eng::Vector2 anchor, eng::Vector2 hiddenPosition) {
  auto& tile = Rect(host, name, anchor, anchor, hiddenPosition, kTileSize);
  eng::GameObject* object = &tile.gameObject();

  auto& card = Rect(object, "Card", {0.5f, 1}, {0.5f, 1}, {0, -2}, {kCard, kCard});
  eng::GameObject* cardObject = &card.gameObject();
  auto& shadow = Sliced(cardObject, "Shadow", style::kPanelShadowSprite, style::kShadow);
  // Grows the stretched shadow past the card by 8 left and right, 11 below and 5 above. The
  // 64-unit card thus gets an 80 by 80 shadow whose centre sits 3 lower.
  eng::RectTransform::Of(shadow.gameObject())->SetOffsetMin({-8, -11});
  eng::RectTransform::Of(shadow.gameObject())->SetOffsetMax({8, 5});
  auto& face = Sliced(cardObject, "Face", style::kButtonSprite, style::kPanel);
  // Sliced turns raycasts off; the face turns them back on as the card's one touch target, so the
  // icon and tag drawn over it don't swallow the press.
  face.raycastTarget = true;
  auto& button = cardObject->AddComponent<eng::Button>();
  button.targetGraphic = &face;
  button.colors.pressedColor = {0.9f, 0.9f, 0.9f, 1};
  button.onClick.AddListener([] {
    // Instance is looked up at the time of the click, so the tile holds no pointer to a controller
    // that may be gone by then.
    if (UIMarketingController::Instance) UIMarketingController::Instance->CrossPromotionClicked();
  });
  cardObject->AddComponent<UIButtonFeedback>();  // presses to 0.95, as every button does

  auto& icon = Rect(cardObject, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kIcon, kIcon});
  auto& iconImage = icon.gameObject().AddComponent<eng::Image>();
  iconImage.color = eng::Color{1, 1, 1, 0};  // until the icon arrives
  iconImage.preserveAspect = true;
  iconImage.raycastTarget = false;

  // The tag over the card's upper corner, turned a little, in the enemies' red.
  auto& tag = Rect(cardObject, "New Tag", {0, 1}, {0.5f, 0.5f}, {6, -2}, {40, 18});
  tag.transform().SetLocalEulerAngles({0, 0, 12});
  Sliced(&tag.gameObject(), "Fill", style::kBarSprite, style::kDangerFill);
  Label(&tag.gameObject(), "Text", "NEW", 12, style::kOnFill, style::kBodyBoldFont);

  auto& caption = Rect(object, "Caption", {0.5f, 0}, {0.5f, 0}, {0, 0}, {kTileSize.x, 16});
  Label(&caption.gameObject(), "Text", "More games", 12, style::kInkSecondary, style::kBodyFont);

  object->AddComponent<CrossPromotion>().SetRawIconImage(&iconImage);
  // A punch of the whole tile every couple of seconds once it has slid in, on real time.
  AnimatorTiming punchTiming;
  punchTiming.startDelay = 0.4f;
  // The 0.6 s punch and the 1.4 s pause after it add up to a two-second cycle.
  punchTiming.duration = 0.6f;
  punchTiming.nextAnimationDelay = 1.4f;
  punchTiming.animateOnPause = true;
  object->AddComponent<UIRectTransformPunchScaleAnimator>(PunchSettings{{0.12f, 0.12f, 0}, 6, 0.8f}, punchTiming);
  return object;
}

}  // namespace

UIMarketingController& BuildCrossPromotion(const MarketingSettings& settings) {
  auto* object = eng::GameObject::Create("Cross Promotion");
  // Kept inactive until the type is set, so the controller already has it when it first becomes
  // active.
  object->SetActive(false);
  auto& controller = object->AddComponent<UIMarketingController>(settings);
  controller.SetCrossPromotionType(static_cast<UIMarketingController::CrossPromotionType>(settings.crossPromotionType));
  object->SetActive(true);
  return controller;
}

void BuildCrossPromotionTiles(eng::GameObject* host) {
  // The anchor doubles as the pivot, so each offset is measured from the parent's edge to the
  // tile's matching edge. At -85 the 84-high bottom tile ends 1 unit below the edge; at 85
  // sideways the 76-wide side tiles stop 9 units outside.
  eng::GameObject* bottom = BuildTile(host, "Cross Promotion Bottom", {0.5f, 0}, {0, -85});
  eng::GameObject* left = BuildTile(host, "Cross Promotion Left", {0, 1}, {-85, -kTopInset});
  eng::GameObject* right = BuildTile(host, "Cross Promotion Right", {1, 1}, {85, -kTopInset});
  if (UIMarketingController::Instance) {
    UIMarketingController::Instance->RegisterTiles(bottom, left, right);
  } else {
    for (eng::GameObject* tile : {bottom, left, right}) tile->SetActive(false);
  }
}

}  // namespace game
