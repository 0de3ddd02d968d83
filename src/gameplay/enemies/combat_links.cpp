/*
 * Forwards calls from the combat code to the player, the UI and the sprite services. Without a
 * player, growing does nothing and the circle is null.
 */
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

const eng::Sprite& SpriteForRecipe(const GeneratedContent& recipe) {
  const eng::Sprite& sprite = RecordSprite(recipe);
  if (sprite) return sprite;
  // Static because a reference is returned; each fallback assigns the same object again.
  static eng::Sprite circle;
  circle = eng::SpriteLibrary::Get("Circle");
  return circle;
}

}  // namespace game::combat_links
