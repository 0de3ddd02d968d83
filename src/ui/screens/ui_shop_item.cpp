/*
 * Fills one shop card from two sources: UpdateDisplay takes the title, picture and price from the
 * item asset, and UpdateItemInfoDisplay takes ownership and the equipped item from the save
 * record. OnFrame separately requests the picture once the pager is near the card.
 */
#include "ui/screens/ui_shop_item.h"

#include <cstdlib>
#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/assets/asset_controller.h"
#include "services/assets/record_sprites.h"
#include "services/save/save_game_controller.h"
#include "ui/pager/ui_scroll_rect_snap_scroll.h"

namespace game {

void ShopItem::UpdateDisplay() {
  const ShopItemData* item =
      AssetController::Instance ? AssetController::Instance->ShopItemAsset.Find(static_cast<ShopItemType>(_index)) : nullptr;
  if (!item) return;
  if (_views.titleText) _views.titleText->text = item->Title;
  // The picture is painted when the card comes near the view (OnFrame), not for all fifty at once.
  if (_views.itemImage) _views.itemImage->sprite = RecordSpriteOnDemand(item->Sprite);
  if (_views.priceText) _views.priceText->text = std::to_string(item->Price);
}

void ShopItem::OnFrame() {
  if (_pictureAskedFor) return;
  if (!_pager) _pager = gameObject().GetComponentInParent<UIScrollRectSnapScroll>();
  // Compares the item number with the page number, which relies on one card per page: on page 3,
  // cards 2 to 4 ask. A card without a pager above it asks at once.
  if (_pager && std::abs(_index - _pager->CurrentPage()) > 1) return;
  const ShopItemData* item =
      AssetController::Instance ? AssetController::Instance->ShopItemAsset.Find(static_cast<ShopItemType>(_index)) : nullptr;
  if (item) PrefetchRecordSprite(item->Sprite);
  // Set even when no item was found, so the lookup is not repeated every frame.
  _pictureAskedFor = true;
}

void ShopItem::UpdateItemInfoDisplay() {
  const SaveGameController* save = SaveGameController::Instance;
  // The index must fit the ownership array before it is used below.
  if (!save || _index < 0 || _index >= kShopItemCount) return;
  const SaveGameData& record = save->SaveGameData();
  const bool owned = record.OwnShopItemArray[static_cast<std::size_t>(_index)];
  if (_views.priceContainer) _views.priceContainer->SetActive(!owned);
  if (!_views.infoText) return;
  if (owned) _views.infoText->text = record.CurrentEquippedShopItem == _index ? _equippedConstant : _tapToEquipConstant;
  else _views.infoText->text = _tapToPurchaseConstant;
}

}  // namespace game
