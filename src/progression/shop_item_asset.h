#pragma once
// The authored cosmetic shop items. An item's Sprite is a generated picture (generated_content.h;
// the "shop_item" generator is in progression/shop_sprites.h) and its FontAsset names a face of the
// font library ("LiberationSans-Bold"), which the file gives as a family and a bold flag.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "progression/shop_item_type.h"
#include "services/assets/generated_content.h"
#include "settings/problems.h"

namespace game {

std::string ShopItemName(ShopItemType type);                            // "ShopItem1" ... "ShopItem50"
std::optional<ShopItemType> ParseShopItemType(std::string_view name);  // and back

// The label font used when an item names none.
inline constexpr const char* kDefaultShopFont = "DejaVuSans-Bold";

struct ShopItemData {
  std::string Title;                         // name shown on the card
  GeneratedContent Sprite;                   // card picture, the player's circle and bullets
  std::string FontAsset = kDefaultShopFont;  // the face of the size number, as the font library names it
  eng::Color FontColor = eng::Color::Black();
  int Price = 0;                             // coins
  eng::Color TrailColor{0.31f, 0.416f, 0.6f, 1};  // a slate wake that shows on the light field
};

struct ShopItemAsset {
  std::map<ShopItemType, ShopItemData> ShopItemDictionary;

  const ShopItemData* Find(ShopItemType type) const;
};

// The shop screen's settings.
struct ShopSettings {
  ShopItemType LastShopItemType = ShopItemType::ShopItem2;  // the last item offered
};

// The look of item 1 when the shop file cannot give one: the player always has a circle to show.
ShopItemData DefaultShopItem();

// Reads {"lastShopItemType": "ShopItem50", "shopItemDictionary": {"ShopItem1": {...}, ...}}. What is
// wrong is reported and keeps its default; a missing ShopItem1 is replaced by DefaultShopItem(), and
// LastShopItemType is lowered to the item before the first one that has no record.
void LoadShopItemAsset(const nlohmann::json& root, ShopItemAsset& asset, ShopSettings& settings,
                       const settings::Report& report);

}  // namespace game
