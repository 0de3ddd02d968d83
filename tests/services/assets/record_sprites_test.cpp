// The sprites the authored records name: made only when something needs them, once, and exactly
// the pictures the game has always drawn.
#include "services/assets/record_sprites.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/render/texture.h"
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
  // Taken from the pictures as the game drew them before they were made on demand.
  EXPECT_EQ(digest.value, 9932639609186084251ull);
}

}  // namespace
}  // namespace game
