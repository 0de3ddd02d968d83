#include "services/assets/record_sprites.h"

#include <cstring>
#include <deque>

#include "platform/render/sprite_library.h"
#include "progression/shop_sprites.h"
#include "services/assets/asset_controller.h"

namespace game {
namespace {
constexpr int kSpritePixels = 256;

bool Register(const GeneratedContent& recipe) {
  if (recipe.IsEmpty()) return false;
  const std::string key = recipe.Key();
  if (eng::SpriteLibrary::Has(key)) return true;
  RgbaImage probe;
  if (!GenerateRecordSprite(recipe, 8, probe)) return false;  // not a generator we know
  eng::SpriteLibrary::RegisterGenerator(key, [recipe] {
    RgbaImage image;
    GenerateRecordSprite(recipe, kSpritePixels, image);
    eng::SpriteDefinition def;
    def.pixels = eng::PixelBuffer(image.width, image.height);
    std::memcpy(def.pixels.pixels.data(), image.pixels.data(), image.pixels.size());
    def.pixelsPerUnit = static_cast<float>(kSpritePixels);
    return def;
  });
  return true;
}
}  // namespace

const eng::Sprite& RecordSprite(const GeneratedContent& recipe) {
  // Bullets and dots ask for their sprite each time they are set up: the answer is kept by recipe,
  // so that the lookup builds no key text and copies nothing.
  struct Known {
    GeneratedContent recipe;
    eng::Sprite sprite;
  };
  static std::deque<Known> known;  // answers stay where they are as more are added
  static const eng::Sprite kNone;
  for (const Known& k : known)
    if (k.recipe.Generator == recipe.Generator && k.recipe.Parameters == recipe.Parameters) return k.sprite;
  if (!Register(recipe)) return kNone;
  known.push_back({recipe, eng::SpriteLibrary::Get(recipe.Key())});
  return known.back().sprite;
}

std::vector<std::function<void()>> RecordSpriteLoadSteps(const AssetController& assets) {
  std::vector<GeneratedContent> recipes{assets.SpriteAsset.CircleSprite, assets.SpriteAsset.CoinSprite};
  for (const auto& [type, item] : assets.ShopItemAsset.ShopItemDictionary) recipes.push_back(item.Sprite);
  std::vector<std::function<void()>> steps;
  for (auto& recipe : recipes) steps.push_back([recipe] { RecordSprite(recipe); });
  return steps;
}

}  // namespace game
