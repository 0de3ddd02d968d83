#pragma once
// The authored cosmetic shop items. An item's Sprite is a generated picture (generated_content.h;
// the "shop_item" generator is in progression/shop_sprites.h) and its FontAsset is a TrueType file
// from the system's font packages.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.h"
#include "progression/shop_item_type.h"
#include "services/assets/generated_content.h"
#include "services/assets/record_json.h"

namespace game {

std::string ShopItemName(ShopItemType type);                            // "ShopItem1" ... "ShopItem50"
std::optional<ShopItemType> ParseShopItemType(std::string_view name);  // and back

// The label font used when an item names none (or the file is missing).
inline constexpr const char* kDefaultShopFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct ShopItemData {
  std::string Title;                         // name shown on the card
  GeneratedContent Sprite;                   // card picture, the player's circle and bullets
  std::string FontAsset = kDefaultShopFont;  // path of the TrueType file of the size number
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

// Reads {"LastShopItemType": "ShopItem50", "ShopItemDictionary": {"ShopItem1": {...}, ...}}. Broken
// entries are skipped and noted; a missing ShopItem1 is replaced by DefaultShopItem(), and
// LastShopItemType is lowered to the item before the first one that has no record.
void LoadShopItemAsset(const nlohmann::json& root, ShopItemAsset& asset, ShopSettings& settings,
                       records::Problems& problems);

}  // namespace game
