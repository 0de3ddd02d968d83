// The authored shop in assets/shop_items.json and the pictures its items generate.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <set>

#include "gameplay/field/field_view.h"
#include "platform/text/font_library.h"
#include "progression/shop_item_asset.h"
#include "progression/shop_sprites.h"
#include "settings/json_file.h"

namespace game {
namespace {

// Relative luminance as WCAG defines it: each sRGB channel is made linear, then weighted, with
// green counting most. Black gives 0 and white 1. Alpha is ignored, so a see-through colour must
// be blended first.
float Luminance(eng::Color c) {
  auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}
float Contrast(eng::Color a, eng::Color b) {
  float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
// The mean colour of the middle of the sprite, where the size number sits.
eng::Color MiddleColour(const RgbaImage& img) {
  eng::Color sum{0, 0, 0, 0};
  int n = 0;
  // Integer division picks the middle fifth: at 64 pixels the range runs from 25 up to but not
  // including 38, so 13 by 13 pixels are averaged.
  for (int y = img.height * 2 / 5; y < img.height * 3 / 5; ++y)
    for (int x = img.width * 2 / 5; x < img.width * 3 / 5; ++x, ++n) {
      eng::Color c = img.At(x, y);
      sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1};
    }
  return {sum.r / n, sum.g / n, sum.b / n, 1};
}

class ShopItemsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nlohmann::json root;
    std::string error;
    // Qualified in full because the member named settings hides the namespace of that name inside
    // this class.
    ASSERT_TRUE(::game::settings::ReadJsonObject(GAME_SOURCE_DIR "/assets/shop_items.json", root, error)) << error;
    LoadShopItemAsset(root, asset, settings, ::game::settings::Report("assets", found));
    for (const auto& p : found) problems.push_back(p.Text());
  }
  ShopItemAsset asset;
  ShopSettings settings;
  std::vector<::game::settings::Problem> found;
  std::vector<std::string> problems;
};

TEST_F(ShopItemsTest, FiftyItemsWithTitlesInstalledFontsAndRisingPrices) {
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(settings.LastShopItemType, ShopItemType::ShopItem50);
  ASSERT_EQ(asset.ShopItemDictionary.size(), 50u);
  EXPECT_EQ(asset.Find(ShopItemType::ShopItem1)->Price, 0) << "item 1 is owned from the start";
  // Starts below zero so that the free first item passes the strict comparison. The rise is
  // checked in the dictionary's own order.
  int previousPrice = -1;
  std::set<std::string> titles, fonts;
  for (auto& [type, item] : asset.ShopItemDictionary) {
    SCOPED_TRACE(ShopItemName(type));
    EXPECT_FALSE(item.Title.empty());
    EXPECT_GT(item.Price, previousPrice);
    previousPrice = item.Price;
    // The face is installed: the font library finds the family's own file, not its fallback.
    const std::string family = item.FontAsset.substr(0, item.FontAsset.find("-Bold"));
    // The family is the face name up to "-Bold", or the whole name when that suffix is absent. A
    // fallback font would be a regular file as well, which is why the file name is compared too.
    const std::string path = eng::FontLibrary::PathOf(item.FontAsset, false);
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << item.FontAsset;
    EXPECT_NE(std::filesystem::path(path).filename().string().find(family), std::string::npos) << path;
    EXPECT_GT(item.TrailColor.a, 0.5f);
    titles.insert(item.Title);
    fonts.insert(item.FontAsset);
  }
  EXPECT_EQ(titles.size(), 50u);
  EXPECT_GE(fonts.size(), 6u);
}

TEST_F(ShopItemsTest, EveryItemDrawsItsOwnDiscWithAReadableNumber) {
  std::set<std::size_t> pictures;
  for (auto& [type, item] : asset.ShopItemDictionary) {
    SCOPED_TRACE(ShopItemName(type));
    RgbaImage img;
    ASSERT_TRUE(GenerateRecordSprite(item.Sprite, 64, img));
    ASSERT_EQ(img.pixels.size(), 64u * 64u * 4u);
    // An opaque centre with clear corners is what makes the picture a disc rather than a filled
    // square.
    EXPECT_FLOAT_EQ(img.At(32, 32).a, 1.0f);
    EXPECT_FLOAT_EQ(img.At(0, 0).a, 0.0f);
    EXPECT_FLOAT_EQ(img.At(63, 63).a, 0.0f);
    // Hashes the raw bytes of the picture, so a difference in a single pixel is enough to make two
    // items distinct.
    pictures.insert(std::hash<std::string>{}(std::string(img.pixels.begin(), img.pixels.end())));
    // 3 to 1 is the least contrast WCAG accepts for large text.
    EXPECT_GE(Contrast(item.FontColor, MiddleColour(img)), 3.0f) << item.Title;
  }
  EXPECT_EQ(pictures.size(), 50u) << "two items look the same";
}

TEST_F(ShopItemsTest, TheStartingTrailShowsOnTheLightField) {
  const eng::Color floor = FieldLook{}.floor;
  // Blends the trail over the floor by its alpha, since Luminance ignores alpha: at alpha 0.5 the
  // result lies halfway between the two colours.
  auto onFloor = [&](eng::Color c) {
    return eng::Color{c.r * c.a + floor.r * (1 - c.a), c.g * c.a + floor.g * (1 - c.a), c.b * c.a + floor.b * (1 - c.a), 1};
  };
  // The item every player starts with, and the trail of an item whose record names none.
  EXPECT_GE(Contrast(onFloor(asset.Find(ShopItemType::ShopItem1)->TrailColor), floor), 3.0f);
  EXPECT_GE(Contrast(onFloor(ShopItemData{}.TrailColor), floor), 3.0f);
}

TEST(ShopSprites, OddRecipesStillGiveADiscAndUnknownGeneratorsNone) {
  for (const char* parameters : {R"(null)", R"([1, 2])", R"({"pattern": "nonsense"})",
                                 R"({"pattern": "star", "count": 1000, "colors": ["oops", 3]})",
                                 R"({"pattern": "gem", "count": -4})"}) {
    RgbaImage img;
    ASSERT_TRUE(GenerateRecordSprite({"shop_item", nlohmann::json::parse(parameters)}, 16, img)) << parameters;
    EXPECT_FLOAT_EQ(img.At(8, 8).a, 1.0f) << parameters;
  }
  RgbaImage huge;
  // A request for 1048576 pixels a side is capped at 1024; at four bytes a pixel the full picture
  // would take 4 TiB.
  ASSERT_TRUE(GenerateRecordSprite({"coin", {}}, 1 << 20, huge));
  EXPECT_EQ(huge.width, 1024);
  RgbaImage none;
  // An unknown generator reports failure and leaves the image empty, so a caller can tell it from
  // a recipe drawn with defaults.
  EXPECT_FALSE(GenerateRecordSprite({"spaceship", {}}, 16, none));
  EXPECT_TRUE(none.pixels.empty());
}

}  // namespace
}  // namespace game
