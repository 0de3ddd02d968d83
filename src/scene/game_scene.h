#pragma once
#include "platform/core/scene.h"

namespace game {
// The game scene: its content generation (the sprites the records name) as load steps, and the
// build that creates the services, the play field, the pools, the player and the screens.
eng::SceneRecipe GameSceneRecipe();
void BuildGameScene();
}  // namespace game
