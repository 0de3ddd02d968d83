#pragma once
// Turns the sprite recipes of the authored records into sprites of the sprite library: each recipe
// is registered once under its key, and generated on first use or by a load step.
#include <functional>
#include <vector>

#include "platform/render/sprite.h"
#include "services/assets/generated_content.h"

namespace game {

class AssetController;

// The sprite a recipe draws (256 px, one world unit across); an empty sprite for an empty or
// unknown recipe.
const eng::Sprite& RecordSprite(const GeneratedContent& recipe);
// One load step per sprite the records name (the dots and every shop item), for the game scene's
// background load.
std::vector<std::function<void()>> RecordSpriteLoadSteps(const AssetController& assets);

}  // namespace game
