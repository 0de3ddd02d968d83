// The shop: one card per item in a pager that turns sideways, with a previous and a next button
// beside the card. A card shows the item's circle, its name, its price (coins on ink) and what a
// tap does now.
#include "platform/core/game_object.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "scene/screens/screen_frame.h"
#include "scene/screens/screens.h"
#include "scene/screens/widgets.h"
#include "services/assets/asset_controller.h"
#include "ui/pager/ui_scroll_rect_snap_scroll.h"
#include "ui/screens/ui_shop.h"
#include "ui/screens/ui_shop_item.h"
#include "ui/style/ui_style.h"

namespace game::screens {
namespace {

constexpr float kCardWidth = 216;
constexpr float kCardHeight = 292;

// The card template: the whole card is the button.
void BuildCardTemplate(eng::GameObject* container) {
  auto& page = ui::Rect(container, "Shop Item", ui::Place::Centered({0, 0}, {100, 100}));
  // Each page fills the pager's view; the card sits in its middle.
  page.SetAnchors({0.5f, 0}, {0.5f, 1});
  page.SetSizeDelta({0, 0});
  auto card = widgets::Button(&page.gameObject(), "Card", ui::Place::Centered({0, 0}, {kCardWidth, kCardHeight}), "",
                              widgets::ButtonKind::Secondary);
  eng::GameObject* face = card.object();

  ShopItem::Views views;
  views.itemImage = &ui::Image(face, "Item Image", ui::Place::At({0.5f, 1}, {0, -20}, {132, 132}), eng::Sprite{},
                               eng::Color::White());
  views.itemImage->preserveAspect = true;
  views.itemImage->raycastTarget = false;
  views.titleText = &widgets::Title(face, "Title Text", ui::Place::At({0.5f, 1}, {0, -160}, {kCardWidth - 32, 32}), "", 24);

  auto& price = ui::Image(face, "Price Container", ui::Place::At({0.5f, 1}, {0, -198}, {112, 34}),
                          eng::SpriteLibrary::Get(style::kButtonSprite), style::kInk, eng::ImageType::Sliced);
  price.pixelsPerUnitMultiplier = style::kSlicePixelsPerUnit;
  price.raycastTarget = false;
  ui::Image(&price.gameObject(), "Coin Icon", ui::Place::At({0, 0.5f}, {10, 0}, {22, 22}), eng::SpriteLibrary::Get("Coin"),
            eng::Color::White())
      .raycastTarget = false;
  views.priceText = &ui::Label(&price.gameObject(), "Price Text", ui::Place::At({1, 0.5f}, {-12, 0}, {66, 28}), "0", 18,
                               style::kCurrency, eng::TextAnchor::MiddleRight, style::kTitleFont);
  views.priceText->bestFit = true;
  views.priceText->bestFitMinSize = 12;
  views.priceText->bestFitMaxSize = 18;
  views.priceContainer = &price.gameObject();

  // What a tap does, on an accent strip along the card's foot.
  auto& foot = ui::Image(face, "Info", ui::Place::At({0.5f, 0}, {0, 14}, {kCardWidth - 28, 40}),
                         eng::SpriteLibrary::Get(style::kButtonSprite), style::kPrimaryFill, eng::ImageType::Sliced);
  foot.pixelsPerUnitMultiplier = style::kSlicePixelsPerUnit;
  foot.raycastTarget = false;
  views.infoText = &ui::Label(&foot.gameObject(), "Info Text", ui::Place::Stretch(), "", 15, style::kOnFill,
                              eng::TextAnchor::MiddleCenter, style::kBodyBoldFont);
  views.infoText->bestFit = true;
  views.infoText->bestFitMinSize = 12;
  views.infoText->bestFitMaxSize = 15;
  views.infoText->wrap = false;

  auto& item = page.gameObject().AddComponent<ShopItem>(views);
  card.button->onClick.AddListener(&item, &ShopItem::InteractItem);
}

}  // namespace

UIShop& BuildShopScreen(eng::GameObject* canvas, UIController& ui) {
  ScreenFrame frame = FullScreen(canvas, "UI Shop", FullScreenAnimation(), true);
  TitleBar(frame, ui, "Shop", {.keepRight = kCoinCounterReach});
  widgets::Caption(frame.panel, "Hint Text", ui::Place::At({0.5f, 1}, {0, -58}, {240, 20}), "Tap a card to buy or wear it.");

  // The pager's view: the width of the screen, between the title and the page buttons.
  auto& view = ui::Rect(frame.panel, "Item Pager", ui::Place::Stretch());
  view.SetOffsetMin({0, 76});
  view.SetOffsetMax({0, -80});
  view.gameObject().AddComponent<eng::RectMask2D>();
  auto& content = ui::Rect(&view.gameObject(), "Content", ui::Place::Centered({0, 0}, {0, 0}));
  content.SetAnchors({0.5f, 0}, {0.5f, 1});
  BuildCardTemplate(&content.gameObject());

  auto& scroll = view.gameObject().AddComponent<eng::ScrollRect>();
  scroll.content = &content;
  scroll.horizontal = true;
  scroll.vertical = false;
  scroll.inertia = false;  // the pager eases to a page instead

  // Under the card: previous, which item of how many, next.
  UIScrollRectSnapScroll::PageButtons buttons;
  auto previous = widgets::IconButton(frame.panel, "Previous Page Button", ui::Place::At({0.5f, 0}, {-96, 20}, {48, 48}),
                                      "\xee\x97\x8b");  // U+E5CB chevron left
  auto next = widgets::IconButton(frame.panel, "Next Page Button", ui::Place::At({0.5f, 0}, {96, 20}, {48, 48}),
                                  "\xee\x97\x8c");  // U+E5CC chevron right
  auto& pageText = widgets::Body(frame.panel, "Page Text", ui::Place::At({0.5f, 0}, {0, 26}, {120, 36}), "", 16);
  pageText.font = style::kBodyBoldFont;
  buttons.previous = previous.button;
  buttons.next = next.button;
  buttons.previousChildText = previous.icon;
  buttons.nextChildText = next.icon;
  UIScrollRectSnapScroll::Settings pagerSettings;
  pagerSettings.childType = UIScrollRectSnapScroll::ChildType::Text;
  auto& pager = view.gameObject().AddComponent<UIScrollRectSnapScroll>(pagerSettings, buttons);
  previous.button->onClick.AddListener(&pager, &UIScrollRectSnapScroll::PreviousPage);
  next.button->onClick.AddListener(&pager, &UIScrollRectSnapScroll::NextPage);

  const ShopItemType last = AssetController::Instance ? AssetController::Instance->Shop.LastShopItemType : ShopItemType::ShopItem2;
  auto& screen = AddScreen<UIShop>(frame, &content.gameObject(), last);
  screen.SetPageText(&pageText);
  return screen;
}

}  // namespace game::screens
