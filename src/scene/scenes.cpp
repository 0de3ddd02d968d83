/*
 * Registers both scenes by name; the loading scene registers the game's recipe again once the
 * asset registry exists.
 */
#include "scene/scenes.h"

#include "platform/core/engine.h"
#include "scene/game_scene.h"
#include "scene/loading_scene.h"

namespace game {

void RegisterScenes(eng::Engine& engine) {
  engine.scenes().Register(kLoadingScene, {{}, BuildLoadingScene});
  engine.scenes().Register(kGameScene, GameSceneRecipe());
}

}  // namespace game
