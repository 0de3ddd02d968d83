#include "progression/shop_item_asset.h"

#include <filesystem>

namespace game {

std::string ShopItemName(ShopItemType type) { return "ShopItem" + std::to_string(static_cast<int>(type) + 1); }

std::optional<ShopItemType> ParseShopItemType(std::string_view name) {
  auto i = records::ParseNumberedName(name, "ShopItem", kShopItemCount);
  return i ? std::optional(static_cast<ShopItemType>(*i)) : std::nullopt;
}

const ShopItemData* ShopItemAsset::Find(ShopItemType type) const {
  auto it = ShopItemDictionary.find(type);
  return it == ShopItemDictionary.end() ? nullptr : &it->second;
}

ShopItemData DefaultShopItem() {
  ShopItemData item;
  item.Title = "Classic";
  item.Sprite = {"shop_item", {{"pattern", "solid"}, {"colors", {"#FFFFFFFF", "#D8DEE9FF"}}}};
  return item;
}

namespace {
void ReadShopItem(const nlohmann::json& j, ShopItemData& item, const std::string& where,
                  records::Problems& problems) {
  records::ReadString(j, "Title", item.Title, where, problems);
  records::ReadContent(j, "Sprite", item.Sprite, where, problems);
  records::ReadString(j, "FontAsset", item.FontAsset, where, problems);
  records::ReadColor(j, "FontColor", item.FontColor, where, problems);
  records::ReadInt(j, "Price", item.Price, where, problems);
  records::ReadColor(j, "TrailColor", item.TrailColor, where, problems);
  if (item.Price < 0) {
    problems.push_back(where + ".Price: below 0, set to 0");
    item.Price = 0;
  }
  if (item.Sprite.IsEmpty()) {
    problems.push_back(where + ": no Sprite, the plain circle is used");
    item.Sprite = DefaultShopItem().Sprite;
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(item.FontAsset, ec)) {
    problems.push_back(where + ".FontAsset: " + item.FontAsset + " is not installed, " + kDefaultShopFont +
                       " is used");
    item.FontAsset = kDefaultShopFont;
  }
}
}  // namespace

void LoadShopItemAsset(const nlohmann::json& root, ShopItemAsset& asset, ShopSettings& settings,
                       records::Problems& problems) {
  std::string last;
  records::ReadString(root, "LastShopItemType", last, "shop_items", problems);
  if (auto type = ParseShopItemType(last))
    settings.LastShopItemType = *type;
  else
    problems.push_back("shop_items.LastShopItemType: \"" + last + "\" is not a shop item, " +
                       ShopItemName(settings.LastShopItemType) + " is used");
  records::ReadDictionary(root, "ShopItemDictionary", asset.ShopItemDictionary, "shop_items", problems,
                          ParseShopItemType, ReadShopItem);
  if (!asset.Find(ShopItemType::ShopItem1)) {
    problems.push_back("shop_items: ShopItem1 has no record, the plain circle is used");
    asset.ShopItemDictionary[ShopItemType::ShopItem1] = DefaultShopItem();
  }
  // The shop offers the items up to the first one without a record.
  for (int i = 1; i <= static_cast<int>(settings.LastShopItemType); ++i) {
    auto type = static_cast<ShopItemType>(i);
    if (asset.Find(type)) continue;
    auto previous = static_cast<ShopItemType>(i - 1);
    problems.push_back("shop_items: " + ShopItemName(type) + " has no record, the shop ends at " + ShopItemName(previous));
    settings.LastShopItemType = previous;
    break;
  }
}

}  // namespace game
