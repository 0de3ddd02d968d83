#pragma once
// The game's scenes, built by code from assets/.
namespace eng {
class Engine;
}

namespace game {

inline constexpr const char* kLoadingScene = "Loading";
inline constexpr const char* kGameScene = "Game";

void RegisterScenes(eng::Engine& engine);

}  // namespace game
