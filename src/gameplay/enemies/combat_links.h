#pragma once
// The calls that dots, bullets and enemies make on parts of the game that are still being built.
// Each is connected here, in one place, so that wiring the real operation is a one-line change.
#include "platform/core/math.h"
#include "platform/render/sprite.h"
#include "services/assets/generated_content.h"

namespace eng {
class Transform;
}

namespace game::combat_links {

// The player's circle; null without a player.
eng::Transform* PlayerCircle();
// The player ate a dot.
void GrowPlayer();
// Whether the in-game screen is the active screen (bullets fly only then).
bool InGameScreenActive();
// The drawable sprite of an authored picture recipe; the plain circle when it makes none.
// Kept by the recipe: assign it, do not hold on to the reference.
const eng::Sprite& SpriteForRecipe(const GeneratedContent& recipe);

}  // namespace game::combat_links
