#include "gameplay/enemies/combat_links.h"

#include "ui/ui_controller.h"
#include "gameplay/player/player_controller.h"
#include "platform/render/sprite_library.h"
#include "services/assets/record_sprites.h"

namespace game::combat_links {

eng::Transform* PlayerCircle() {
  return PlayerController::Instance ? PlayerController::Instance->PlayerTransform() : nullptr;
}

void GrowPlayer() {
  if (PlayerController::Instance) PlayerController::Instance->Grow();
}

bool InGameScreenActive() { return UIController::InGameScreenActive(); }

eng::Sprite SpriteForRecipe(const GeneratedContent& recipe) {
  eng::Sprite sprite = RecordSprite(recipe);
  return sprite ? sprite : eng::SpriteLibrary::Get("Circle");
}

}  // namespace game::combat_links
