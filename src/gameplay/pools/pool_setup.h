#pragma once
// Builds the pool controller from its templates and the "pools" settings (amounts, growth, canvas
// size), as the scene editor would.
#include <map>

#include "gameplay/pools/pool_controller.h"

namespace eng {
class GameObject;
}

namespace game {

using PoolTemplates = std::map<PoolController::PoolType, const eng::GameObject*>;

// A pool of the template with the amount and growth the settings give that type (1 and true when
// they give none).
PoolData PoolDataFromSettings(PoolController::PoolType poolType, const eng::GameObject* objectTemplate);
// Creates the controller under the parent with one pool per template; the pools are filled at once.
PoolController& BuildPoolController(eng::GameObject* parent, const PoolTemplates& templates);
// The reward coin of the missions screen: a coin picture of the given size in canvas units, which
// the screen re-parents under itself while the coin flies.
eng::GameObject* BuildRewardCoinTemplate(eng::GameObject* parent, float size);
// The floating-text template: an inactive object carrying the text's animation, under the parent.
eng::GameObject* BuildFloatingTextTemplate(eng::GameObject* parent);

}  // namespace game
