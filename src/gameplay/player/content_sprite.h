#pragma once
// Turns an authored picture recipe (a shop item's circle) into a drawable sprite. The picture is
// generated once per recipe, 256 pixels across for one world unit, and shared after that.
#include "platform/render/sprite.h"
#include "services/assets/generated_content.h"

namespace game {

// The recipe's sprite; the plain white circle when the recipe makes no picture.
eng::Sprite SpriteFromContent(const GeneratedContent& recipe);

}  // namespace game
