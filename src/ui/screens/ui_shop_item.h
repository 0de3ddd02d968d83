#pragma once
// One card of the shop: the item's title, picture and price, and what a tap on it does now
// ("TAP TO PURCHASE", "TAP TO EQUIP" or "EQUIPPED"). Its position among the card container's
// children is its item.
#include "platform/core/component.h"

namespace eng {
class GameObject;
class Image;
class Text;
}  // namespace eng

namespace game {

class UIScrollRectSnapScroll;

class ShopItem : public eng::ComponentOf<ShopItem> {
 public:
  struct Views {
    eng::Text* titleText = nullptr;
    eng::Image* itemImage = nullptr;
    eng::Text* priceText = nullptr;
    eng::GameObject* priceContainer = nullptr;  // hidden for owned items
    eng::Text* infoText = nullptr;
  };

  static constexpr const char* _equippedConstant = "EQUIPPED";
  static constexpr const char* _tapToEquipConstant = "TAP TO EQUIP";
  static constexpr const char* _tapToPurchaseConstant = "TAP TO PURCHASE";

  ShopItem() = default;
  explicit ShopItem(Views views) : _views(views) {}

  int Index() const { return _index; }
  const Views& views() const { return _views; }

  // Title, picture and price from the item's record.
  void UpdateDisplay();
  // Price shown or hidden and the info line, from the save record.
  void UpdateItemInfoDisplay();
  // The card's button: buys or equips through the shop screen.
  void InteractItem();

  void OnCreate() override;
  void OnCloned(const eng::CloneMap& map) override;
  // Asks for the card's picture once its page is the pager's or next to it.
  void OnFrame() override;

 private:
  Views _views;
  int _index = 0;
  UIScrollRectSnapScroll* _pager = nullptr;  // the shop's, found on the first frame
  bool _pictureAskedFor = false;
};

}  // namespace game
