#pragma once
#include <functional>
#include <vector>

#include "platform/core/scene.h"

namespace game {
// The game scene: its content generation (the built-in sprites, the sounds) as load steps, and the
// build that creates the services, the play field, the pools, the player and the screens, cut
// into steps that a background load runs a frame apart, then the warm-up of its texts.
eng::SceneRecipe GameSceneRecipe();
std::vector<std::function<void()>> GameSceneBuildSteps();
// The whole build at once.
void BuildGameScene();
}  // namespace game
