#include "scene/scenes.h"

#include "platform/core/engine.h"

namespace game {

void RegisterScenes(eng::Engine& engine) {
  // The loading scene and the game scene's content are connected as their parts land.
  engine.scenes().Register(kLoadingScene, {{}, [] { eng::GameObject::Create("Loading"); }});
  engine.scenes().Register(kGameScene, {{}, [] { eng::GameObject::Create("Game"); }});
}

}  // namespace game
