/*
 * Builds the shop's cards from one template and carries out the taps on them: the first tap on an
 * item buys it, a later one equips it. A card's place in the container is its item number, which
 * serves for the item assets and the ownership array alike. ShopItem hands its tap to UIShop,
 * which changes the save record, has the cards refresh from it and passes equipping on to the
 * player. The hook for a game reset runs the same refresh and equip steps.
 */
#include "ui/screens/ui_shop.h"

#include <algorithm>
#include <string>

#include "gameplay/player/player_controller.h"
#include "gameplay/world/world_controller.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "platform/ui/image.h"
#include "services/assets/asset_controller.h"
#include "services/game/game_controller.h"
#include "services/save/save_game_controller.h"
#include "ui/pager/ui_scroll_rect_snap_scroll.h"
#include "ui/screen_services.h"
#include "ui/screens/ui_info.h"
#include "ui/screens/ui_shop_item.h"

namespace game {
namespace {

// Points into the live save record, so a change made through it still needs a save to last.
SaveGameData* Record() { return SaveGameController::Instance ? &SaveGameController::Instance->SaveGameData() : nullptr; }

const ShopItemData* Item(int index) {
  return AssetController::Instance ? AssetController::Instance->ShopItemAsset.Find(static_cast<ShopItemType>(index)) : nullptr;
}

void ShowCoins(bool show) {
  if (WorldController::Instance) WorldController::Instance->DisplayCoinContainer(show);
}

}  // namespace

void UIShop::OnCreate() {
  UIScreen::OnCreate();
  if (_shopItemContainer) {
    // One card as a template: copies after it, one per item up to the last one offered.
    const int cards = static_cast<int>(_lastShopItemType) + 1;
    // With more than one child the cards are already there and are used as they stand. If the last
    // item type is 49, cards is 50 and the loop adds 49 copies, numbered 2 to 50.
    if (_shopItemContainer->childCount() == 1) {
      const eng::GameObject& templateCard = *_shopItemContainer->child(0);
      for (int n = 2; n <= cards; ++n)
        eng::GameObject::Clone(templateCard, _shopItemContainer)->name = "Shop Item (" + std::to_string(n) + ")";
    }
    _shopItemArray.clear();
    for (eng::GameObject* card : _shopItemContainer->children())
      if (auto* item = card->GetComponent<ShopItem>()) _shopItemArray.push_back(item);
  }
  SaveGameResetHooks::EquipShopItem = [this] {
    UpdateItemInfoDisplay();
    EquipShopItem();
  };
}

void UIShop::OnSceneStart() {
  _uiScrollRectSnapScroll = gameObject().GetComponentInChildren<UIScrollRectSnapScroll>(true);
  // The cards were added after the pager could count them.
  if (_uiScrollRectSnapScroll && _uiScrollRectSnapScroll->created()) _uiScrollRectSnapScroll->SetupPages();
}

void UIShop::OnFrame() {
  if (!_pageText || !_uiScrollRectSnapScroll || _uiScrollRectSnapScroll->CurrentPage() == _pageShown) return;
  _pageShown = _uiScrollRectSnapScroll->CurrentPage();
  // Pages count from 0 but the text from 1: page 0 of 50 reads "1 of 50".
  _pageText->text = std::to_string(_pageShown + 1) + " of " + std::to_string(_uiScrollRectSnapScroll->PageCount());
}

// The hook captures this screen, so it must be cleared before the screen is gone.
void UIShop::OnDestroy() { SaveGameResetHooks::EquipShopItem = nullptr; }

// A copied screen has to work on its own container and page text, not on those of the screen it
// was copied from.
void UIShop::OnCloned(const eng::CloneMap& map) {
  _shopItemContainer = map.Map(_shopItemContainer);
  map.Remap(_pageText);
}

void UIShop::Display(bool displayUIBackground) {
  DisplayScreen(displayUIBackground);
  UpdateAllDisplay();
  ShowCoins(true);
  screen_services::Analytics("UIShop");
}

void UIShop::Hide(bool hideUIBackground) {
  ShowCoins(false);
  HideScreen(hideUIBackground);
  if (_uiScrollRectSnapScroll) {
    // Returns to the first page at once, so the next opening starts there; the buttons are checked
    // after the move.
    _uiScrollRectSnapScroll->SetPageNoAnimation(0);
    _uiScrollRectSnapScroll->ButtonPageCheck();
  }
}

void UIShop::UpdateAllDisplay() {
  for (ShopItem* item : _shopItemArray) {
    if (!item->gameObject().activeSelf()) continue;
    item->UpdateDisplay();
    item->UpdateItemInfoDisplay();
  }
  EquipShopItem();
}

void UIShop::UpdateItemInfoDisplay() {
  for (ShopItem* item : _shopItemArray)
    if (item->gameObject().activeSelf()) item->UpdateItemInfoDisplay();
}

void UIShop::InteractItem(int index) {
  SaveGameData* record = Record();
  if (!record || index < 0 || index >= kShopItemCount) return;
  const auto slot = static_cast<std::size_t>(index);
  if (!record->OwnShopItemArray[slot]) {
    const ShopItemData* item = Item(index);
    if (!item) return;  // a card without a record sells nothing
    // A negative price counts as 0, so a purchase cannot add coins. Having exactly the price is
    // enough: 100 coins buy an item that costs 100.
    const int price = std::max(0, item->Price);
    if (record->Coin < price) {
      if (UIController::Instance && UIController::Instance->UIInfo()) UIController::Instance->UIInfo()->FailedShopItemPurchase();
      return;
    }
    record->OwnShopItemArray[slot] = true;
    // Takes the coins and saves the new ownership with them.
    if (GameController::Instance) {
      GameController::Instance->RemoveCoin(price, 0.2f);
    } else {
      record->Coin -= price;
      screen_services::SaveGame();
    }
    UpdateItemInfoDisplay();
    // The new item is already in the count: with two owned before, owned is 3 and the event for
    // multiple items is sent.
    const auto owned = std::count(record->OwnShopItemArray.begin(), record->OwnShopItemArray.end(), true);
    screen_services::Analytics(owned >= 3 ? "UIShopItemMultipleBought" : "UIShopItemBought");
    return;  // bought, not yet equipped
  }
  if (record->CurrentEquippedShopItem == index) return;
  // Recorded before EquipShopItem, which passes no item number to the player.
  record->CurrentEquippedShopItem = index;
  screen_services::SaveGame();
  UpdateItemInfoDisplay();
  EquipShopItem();
}

void UIShop::EquipShopItem() {
  if (PlayerController::Instance) PlayerController::Instance->SetShopItem();
}

// ---- ShopItem ---------------------------------------------------------------------------------

void ShopItem::OnCreate() { _index = gameObject().siblingIndex(); }

// Without the remapping, a copied card would write its title and price into the template's texts.
void ShopItem::OnCloned(const eng::CloneMap& map) {
  map.Remap(_views.titleText);
  map.Remap(_views.itemImage);
  map.Remap(_views.priceText);
  _views.priceContainer = map.Map(_views.priceContainer);
  map.Remap(_views.infoText);
}

void ShopItem::InteractItem() {
  if (UIController::Instance && UIController::Instance->UIShop()) UIController::Instance->UIShop()->InteractItem(_index);
}

}  // namespace game
