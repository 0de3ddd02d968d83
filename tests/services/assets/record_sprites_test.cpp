// The sprites the authored records name: made only when something needs them, once, and exactly
// the pictures the game has always drawn.
#include "services/assets/record_sprites.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/render/texture.h"
#include "progression/shop_sprites.h"
#include "services/assets/asset_controller.h"

namespace game {
namespace {

const std::string kAuthoredAssets = GAME_SOURCE_DIR "/assets";

// FNV-1a over every level of every texture, in the order given.
struct Digest {
  std::uint64_t value = 1469598103934665603ull;
  void Add(const eng::Texture& texture) {
    for (int level = 0; level < texture.levelCount(); ++level) {
      const eng::PixelBuffer& px = texture.pixels(level);
      for (const eng::Rgba8& p : px.pixels)
        for (std::uint8_t b : {p.r, p.g, p.b, p.a}) value = (value ^ b) * 1099511628211ull;
    }
  }
};

std::vector<GeneratedContent> AuthoredRecipes(const AssetController& assets) {
  std::vector<GeneratedContent> recipes{assets.SpriteAsset.CircleSprite, assets.SpriteAsset.CoinSprite};
  for (const auto& [type, item] : assets.ShopItemAsset.ShopItemDictionary) recipes.push_back(item.Sprite);
  return recipes;
}

TEST(RecordSprites, LookExactlyAsTheyAlwaysHave) {
  AssetController assets(kAuthoredAssets);
  ASSERT_TRUE(assets.Load(kAuthoredAssets).empty());
  Digest digest;
  for (const auto& recipe : AuthoredRecipes(assets)) {
    const eng::Sprite& sprite = RecordSprite(recipe);
    ASSERT_TRUE(sprite.valid());
    EXPECT_EQ(sprite.texture->width(), 256);
    digest.Add(*sprite.texture);
  }
  // Taken from the pictures as the game drew them before they were made on demand (taken again
  // when the Ruby skin became a ring).
  EXPECT_EQ(digest.value, 10567644258431536528ull);
}

// A recipe no other test asks for: the picture cache is the program's.
GeneratedContent FreshRecipe(const char* pattern, int count) {
  return {"shop_item", {{"pattern", pattern}, {"count", count}, {"colors", {"#3366CCFF", "#FFEE88FF"}}}};
}

bool SamePixels(const eng::Texture& texture, const RgbaImage& image) {
  const eng::PixelBuffer& px = texture.pixels();
  return px.width == image.width && px.height == image.height &&
         std::memcmp(px.pixels.data(), image.pixels.data(), image.pixels.size()) == 0;
}

TEST(RecordSprites, TheBakeryPaintsAPictureBandByBandOnceAndAsWhole) {
  // Whatever an earlier test of this program asked for (the game scene's pictures) is painted
  // first, so that only this picture is counted.
  while (record_sprites::Bake(0.01)) {
  }
  const GeneratedContent recipe = FreshRecipe("swirl", 7);
  const std::size_t before = record_sprites::PicturesPainted();
  const eng::Sprite& sprite = RecordSprite(recipe);
  ASSERT_TRUE(sprite.valid());
  EXPECT_TRUE(sprite.texture->pending()) << "nothing is painted when the sprite is handed out";
  EXPECT_FLOAT_EQ(sprite.worldSize().x, 1.0f) << "its size is known before its pixels";
  EXPECT_TRUE(record_sprites::Queued(recipe));
  int slices = 0;
  // No time at all: one band a call, as a frame that has no time left still gets.
  while (!record_sprites::Painted(recipe) && slices < 1000) {
    record_sprites::Bake(0);
    ++slices;
  }
  EXPECT_GE(slices, 256 / record_sprites::kBandRows) << "a picture is spread over several frames";
  EXPECT_FALSE(record_sprites::Queued(recipe));
  RgbaImage whole;
  ASSERT_TRUE(GenerateRecordSprite(recipe, 256, whole));
  EXPECT_TRUE(SamePixels(*sprite.texture, whole)) << "band by band gives the picture painted at once";
  EXPECT_EQ(sprite.texture->levelCount(), 7) << "with its smaller levels";
  // Asking again, by either name, paints nothing more.
  EXPECT_TRUE(RecordSprite(recipe) == sprite);
  EXPECT_TRUE(RecordSpriteOnDemand(recipe) == sprite);
  PrefetchRecordSprite(recipe);
  record_sprites::Bake(0.01);
  EXPECT_EQ(record_sprites::PicturesPainted(), before + 1);
}

TEST(RecordSprites, APictureLookedAtBeforeItsTurnIsPaintedThereAndThen) {
  const GeneratedContent waiting = FreshRecipe("checker", 5), looked = FreshRecipe("checker", 9);
  const std::size_t before = record_sprites::PicturesPainted();
  const eng::Sprite& first = RecordSprite(waiting);
  const eng::Sprite& second = RecordSpriteOnDemand(looked);
  EXPECT_FALSE(record_sprites::Queued(looked)) << "on demand: not asked for yet";
  record_sprites::Bake(0);  // the first is under way
  // Drawing (or reading) the second paints it whole, out of turn; the first carries on.
  EXPECT_EQ(second.texture->levelCount(), 7);
  EXPECT_FALSE(second.texture->pending());
  EXPECT_TRUE(first.texture->pending());
  EXPECT_EQ(record_sprites::PicturesPainted(), before + 1);
  while (record_sprites::Bake(0)) {
  }
  EXPECT_FALSE(first.texture->pending());
  RgbaImage whole;
  ASSERT_TRUE(GenerateRecordSprite(waiting, 256, whole));
  EXPECT_TRUE(SamePixels(*first.texture, whole));
  EXPECT_EQ(record_sprites::PicturesPainted(), before + 2);
}

TEST(RecordSprites, EmptyAndUnknownRecipesGiveNoSprite) {
  EXPECT_FALSE(RecordSprite({}).valid());
  EXPECT_FALSE(RecordSprite({"spaceship", {}}).valid());
  EXPECT_FALSE(RecordSpriteOnDemand({"spaceship", {}}).valid());
  PrefetchRecordSprite({"spaceship", {}});
  EXPECT_FALSE(record_sprites::Queued({"spaceship", {}}));
}

}  // namespace
}  // namespace game
