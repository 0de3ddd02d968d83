#include "services/assets/record_sprites.h"

#include <cstring>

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

eng::Sprite RecordSprite(const GeneratedContent& recipe) {
  if (!Register(recipe)) return {};
  return eng::SpriteLibrary::Get(recipe.Key());
}

std::vector<std::function<void()>> RecordSpriteLoadSteps(const AssetController& assets) {
  std::vector<GeneratedContent> recipes{assets.SpriteAsset.CircleSprite, assets.SpriteAsset.CoinSprite};
  for (const auto& [type, item] : assets.ShopItemAsset.ShopItemDictionary) recipes.push_back(item.Sprite);
  std::vector<std::function<void()>> steps;
  for (auto& recipe : recipes) steps.push_back([recipe] { RecordSprite(recipe); });
  return steps;
}

}  // namespace game
