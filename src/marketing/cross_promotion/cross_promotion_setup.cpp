#include "marketing/cross_promotion/cross_promotion_setup.h"

#include "marketing/cross_promotion/ui_marketing_controller.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace game {
namespace {

constexpr eng::Color kShadow{0, 0, 0, 0.18f};
constexpr eng::Color kBadge{0.949f, 0.255f, 0.322f, 1};
constexpr eng::Vector2 kTileSize{76, 76};

eng::RectTransform& Rect(eng::GameObject* parent, const char* name, eng::Vector2 anchor, eng::Vector2 pivot,
                         eng::Vector2 position, eng::Vector2 size) {
  auto& rect = eng::CreateUIObject(name, parent);
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(pivot);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

eng::GameObject* BuildTile(eng::GameObject* canvas, UIMarketingController& controller, const char* name,
                           eng::Vector2 anchor, eng::Vector2 hiddenPosition) {
  auto& tile = Rect(canvas, name, anchor, anchor, hiddenPosition, kTileSize);
  auto* object = &tile.gameObject();
  auto& shadow = Rect(object, "Shadow", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -3}, kTileSize + eng::Vector2{4, 4});
  auto& shadowImage = shadow.gameObject().AddComponent<eng::Image>();
  shadowImage.sprite = eng::SpriteLibrary::Get("Panel");
  shadowImage.type = eng::ImageType::Sliced;
  shadowImage.pixelsPerUnitMultiplier = 3;
  shadowImage.color = kShadow;
  shadowImage.raycastTarget = false;
  auto& panel = Rect(object, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, kTileSize);
  auto& panelImage = panel.gameObject().AddComponent<eng::Image>();
  panelImage.sprite = eng::SpriteLibrary::Get("Panel");
  panelImage.type = eng::ImageType::Sliced;
  panelImage.pixelsPerUnitMultiplier = 3;
  auto& button = panel.gameObject().AddComponent<eng::Button>();
  button.targetGraphic = &panelImage;
  button.onClick.AddListener(&controller, &UIMarketingController::CrossPromotionClicked);
  auto& icon = Rect(&panel.gameObject(), "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64});
  auto& iconImage = icon.gameObject().AddComponent<eng::Image>();
  iconImage.color = eng::Color{1, 1, 1, 0};  // until the icon arrives
  iconImage.raycastTarget = false;
  auto& badge = Rect(&panel.gameObject(), "Badge", {1, 1}, {0.5f, 0.5f}, {-6, -4}, {34, 16});
  auto& badgeImage = badge.gameObject().AddComponent<eng::Image>();
  badgeImage.sprite = eng::SpriteLibrary::Get("Panel");
  badgeImage.type = eng::ImageType::Sliced;
  badgeImage.pixelsPerUnitMultiplier = 8;
  badgeImage.color = kBadge;
  badgeImage.raycastTarget = false;
  auto& label = Rect(&badge.gameObject(), "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {34, 16}).gameObject().AddComponent<eng::Text>();
  label.text = "NEW";
  label.font = "DejaVuSans-Bold";
  label.fontSize = 10;
  label.color = eng::Color::White();
  label.alignment = eng::TextAnchor::MiddleCenter;
  label.raycastTarget = false;
  object->AddComponent<CrossPromotion>().SetRawIconImage(&iconImage);
  return object;
}

}  // namespace

UIMarketingController& BuildCrossPromotion(const MarketingSettings& settings) {
  auto* root = eng::GameObject::Create("Cross Promotion Canvas");
  root->SetActive(false);
  root->AddComponent<eng::RectTransform>();
  auto& canvas = root->AddComponent<eng::Canvas>();
  canvas.sortingOrder = 60;  // over the main menu
  root->AddComponent<eng::CanvasScaler>().SetScaleWithScreenSize({320, 480}, 0.5f);
  auto& controller = root->AddComponent<UIMarketingController>(settings);
  controller.SetCrossPromotionType(static_cast<UIMarketingController::CrossPromotionType>(settings.crossPromotionType));
  controller.SetTiles(BuildTile(root, controller, "Cross Promotion Bottom", {0.5f, 0}, {0, -85}),
                      BuildTile(root, controller, "Cross Promotion Left", {0, 0.5f}, {-85, 0}),
                      BuildTile(root, controller, "Cross Promotion Right", {1, 0.5f}, {85, 0}));
  root->SetActive(true);
  return controller;
}

}  // namespace game
