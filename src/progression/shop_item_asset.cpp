/*
 * Turns the shop's JSON into item records in two stages. Key tables first read it into authored
 * structs that mirror the file's layout, with a closing step that fills in each item's derived
 * fields. LoadShopItemAsset then copies the records into the asset and makes two repairs in a
 * fixed order: it supplies item 1, then shortens the shop at the first gap. Each repair also goes
 * to the report.
 */
#include "progression/shop_item_asset.h"

#include "services/assets/record_json.h"
#include "settings/key_table.h"

namespace game {

// Names count from 1 and values from 0, so value 0 gives "ShopItem1" and value 49 gives
// "ShopItem50".
std::string ShopItemName(ShopItemType type) { return "ShopItem" + std::to_string(static_cast<int>(type) + 1); }

std::optional<ShopItemType> ParseShopItemType(std::string_view name) {
  return records::ParseNumberedName<ShopItemType>(name, "ShopItem", kShopItemCount);
}

const ShopItemData* ShopItemAsset::Find(ShopItemType type) const {
  return records::FindRecord(ShopItemDictionary, type);
}

ShopItemData DefaultShopItem() {
  ShopItemData item;
  item.Title = "Classic";
  item.Sprite = {"shop_item", {{"pattern", "solid"}, {"colors", {"#FFFFFFFF", "#D8DEE9FF"}}}};
  return item;
}

namespace {
// An item as the file gives it: the record, with its font as a family and a bold flag.
struct AuthoredShopItem {
  ShopItemData data;
  // Family and flag together default to "DejaVuSans-Bold", the same face as kDefaultShopFont;
  // change them together.
  std::string fontFamily = "DejaVuSans";
  bool fontBold = true;
};
struct AuthoredShop {
  ShopItemType lastShopItemType = ShopSettings{}.LastShopItemType;
  std::map<ShopItemType, AuthoredShopItem> items;
};

const settings::Table<AuthoredShopItem> kItemKeys{{
    settings::Required(settings::Text("title", settings::Sub(&AuthoredShopItem::data, &ShopItemData::Title))),
    settings::Required(records::Content("sprite", settings::Sub(&AuthoredShopItem::data, &ShopItemData::Sprite))),
    settings::FontFamily("fontFamily", &AuthoredShopItem::fontFamily),
    settings::Flag("fontBold", &AuthoredShopItem::fontBold),
    settings::Colour("fontColor", settings::Sub(&AuthoredShopItem::data, &ShopItemData::FontColor)),
    settings::Required(settings::Number("price", settings::Sub(&AuthoredShopItem::data, &ShopItemData::Price),
                                        settings::AtLeast(0))),
    settings::Colour("trailColor", settings::Sub(&AuthoredShopItem::data, &ShopItemData::TrailColor)),
}, [](AuthoredShopItem& item, const settings::Report&) {
  // "LiberationSans" with the flag gives "LiberationSans-Bold", without it plain "LiberationSans".
  // This replaces whatever FontAsset held before.
  item.data.FontAsset = item.fontFamily + (item.fontBold ? "-Bold" : "");
  // Without a picture of its own the item shows the plain circle.
  if (item.data.Sprite.IsEmpty()) item.data.Sprite = DefaultShopItem().Sprite;
}};

// Takes kItemKeys while it is being built, so that table has to stay above: objects in one file
// are initialised in order.
const settings::Table<AuthoredShop> kShopKeys{{
    settings::Required(settings::Choice("lastShopItemType", &AuthoredShop::lastShopItemType,
                                        "a shop item \"ShopItem1\" ... \"ShopItem50\"", ParseShopItemType, ShopItemName)),
    settings::Required(settings::Dictionary("shopItemDictionary", &AuthoredShop::items,
                                            "a shop item \"ShopItem1\" ... \"ShopItem50\"", ParseShopItemType, kItemKeys)),
}};
}  // namespace

void LoadShopItemAsset(const nlohmann::json& root, ShopItemAsset& asset, ShopSettings& settings,
                       const settings::Report& report) {
  const AuthoredShop shop = kShopKeys.Read(root, report);
  settings.LastShopItemType = shop.lastShopItemType;
  for (const auto& [type, item] : shop.items) asset.ShopItemDictionary[type] = item.data;
  // Must come before the gap search below, which starts at value 1 and relies on item 1 having a
  // record.
  if (!asset.Find(ShopItemType::ShopItem1)) {
    report.Add("shopItemDictionary.ShopItem1", "no record; the plain circle is used");
    asset.ShopItemDictionary[ShopItemType::ShopItem1] = DefaultShopItem();
  }
  // The shop offers the items up to the first one without a record.
  for (int i = 1; i <= static_cast<int>(settings.LastShopItemType); ++i) {
    auto type = static_cast<ShopItemType>(i);
    if (asset.Find(type)) continue;
    auto previous = static_cast<ShopItemType>(i - 1);
    report.Add("shopItemDictionary." + ShopItemName(type), "no record; the shop ends at " + ShopItemName(previous));
    // With ShopItem50 as the last item and no ShopItem7 (value 6), this becomes ShopItem6. Later
    // records stay in the dictionary but are no longer offered.
    settings.LastShopItemType = previous;
    break;
  }
}

}  // namespace game
