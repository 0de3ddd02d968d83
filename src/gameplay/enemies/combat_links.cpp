#include "gameplay/enemies/combat_links.h"

#include "gameplay/player/content_sprite.h"
#include "gameplay/player/in_game_screen.h"
#include "gameplay/player/player_controller.h"

namespace game::combat_links {

eng::Transform* PlayerCircle() {
  return PlayerController::Instance ? PlayerController::Instance->PlayerTransform() : nullptr;
}

void GrowPlayer() {
  if (PlayerController::Instance) PlayerController::Instance->Grow();
}

bool InGameScreenActive() { return ::game::InGameScreenActive(); }

eng::Sprite SpriteForRecipe(const GeneratedContent& recipe) { return SpriteFromContent(recipe); }

}  // namespace game::combat_links
