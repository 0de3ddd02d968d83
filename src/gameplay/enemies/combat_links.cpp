#include "gameplay/enemies/combat_links.h"

#include <string>

#include "gameplay/player/player_controller.h"
#include "platform/render/sprite_library.h"
#include "progression/shop_sprites.h"

namespace game::combat_links {
namespace {
constexpr int kPixelsAcross = 256;  // one world unit across
constexpr const char* kFallbackSprite = "Circle";
}  // namespace

eng::Transform* PlayerCircle() {
  return PlayerController::Instance ? PlayerController::Instance->PlayerTransform() : nullptr;
}

void GrowPlayer() {
  // The player's growth lands with the player's controller.
}

bool InGameScreenActive() {
  // The screen stack does not answer yet: the in-game screen counts as active.
  return true;
}

eng::Sprite SpriteForRecipe(const GeneratedContent& recipe) {
  if (recipe.IsEmpty()) return eng::SpriteLibrary::Get(kFallbackSprite);
  const std::string name = "content:" + recipe.Key();
  if (!eng::SpriteLibrary::Has(name)) {
    RgbaImage probe;
    if (!GenerateRecordSprite(recipe, 8, probe)) return eng::SpriteLibrary::Get(kFallbackSprite);
    eng::SpriteLibrary::RegisterGenerator(name, [recipe] {
      RgbaImage image;
      GenerateRecordSprite(recipe, kPixelsAcross, image);
      eng::SpriteDefinition definition;
      definition.pixels = eng::PixelBuffer(image.width, image.height);
      for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
          const std::size_t i =
              (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4;
          definition.pixels.at(x, y) = {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2], image.pixels[i + 3]};
        }
      definition.pixelsPerUnit = static_cast<float>(kPixelsAcross);
      return definition;
    });
  }
  return eng::SpriteLibrary::Get(name);
}

}  // namespace game::combat_links
