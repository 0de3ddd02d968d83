#pragma once
// The cosmetic shop: one card per item in a pager. A tap on a card buys the item when the player
// has the coins, or equips an owned one; ownership and the equipped item live in the save record,
// and the equipped item dresses the player's circle, its number, its trail and its bullets. While
// the shop is open the coin counter shows.
#include <vector>

#include "progression/shop_item_type.h"
#include "ui/ui_screen.h"

namespace eng {
class GameObject;
class Text;
}

namespace game {

class ShopItem;
class UIScrollRectSnapScroll;

class UIShop : public UIScreenOf<UIShop> {
 public:
  using ShopItemType = game::ShopItemType;

  UIShop() = default;
  // The card container's only child is the template: copies are added up to the last item.
  UIShop(eng::GameObject* shopItemContainer, ShopItemType lastShopItemType)
      : _shopItemContainer(shopItemContainer), _lastShopItemType(lastShopItemType) {}

  UIType Type() const override { return UIType::Shop; }
  void Display(bool displayUIBackground) override;
  void Hide(bool hideUIBackground) override;

  // "3 of 50" under the card, following the pager.
  void SetPageText(eng::Text* pageText) { _pageText = pageText; }

  ShopItemType LastShopItemType() const { return _lastShopItemType; }
  const std::vector<ShopItem*>& ShopItems() const { return _shopItemArray; }
  UIScrollRectSnapScroll* Pager() const { return _uiScrollRectSnapScroll; }

  void UpdateAllDisplay();
  void UpdateItemInfoDisplay();
  // Buys the item when it is not owned and the coins suffice, equips it when it is owned.
  void InteractItem(int index);
  // Dresses the player in the equipped item.
  void EquipShopItem();

  void OnCreate() override;
  void OnSceneStart() override;
  void OnFrame() override;
  void OnDestroy() override;
  void OnCloned(const eng::CloneMap& map) override;

 private:
  eng::GameObject* _shopItemContainer = nullptr;
  UIScrollRectSnapScroll* _uiScrollRectSnapScroll = nullptr;
  ShopItemType _lastShopItemType = ShopItemType::ShopItem2;
  std::vector<ShopItem*> _shopItemArray;
  eng::Text* _pageText = nullptr;
  int _pageShown = -1;
};

}  // namespace game
