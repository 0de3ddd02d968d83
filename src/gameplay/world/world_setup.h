#pragma once
// Builds the world controller with its containers and enemy spawn points from the "world"
// settings, as the scene editor would.
#include <vector>

#include "gameplay/world/world_controller.h"
#include "platform/core/math.h"

namespace eng {
class GameObject;
}

namespace game {

struct WorldSettings {
  float gameStartAnimationTime = 1.0f;
  float gameContinueAnimationTime = 1.0f;
  float gameOverAnimationTime = 1.5f;
  std::vector<eng::Vector2> enemySpawnPoints{{-14, 18}, {0, 18}, {14, 18}, {-14, 0},
                                             {14, 0},   {-14, -18}, {0, -18}, {14, -18}};
  // The size labels are UI texts on two world canvases: one canvas unit is this many world units
  // (the labels size their texts in world units).
  float sizeTextCanvasScale = 1.0f;
  // Where the label canvases draw among the world's sprites: enemy and bullet numbers over their
  // circles but under the player's circle (so a bullet's number hides while it leaves the player),
  // the player's number over everything.
  int sizeTextSortingOrder = 8;
  int playerSizeTextSortingOrder = 11;

  // The settings' values; each missing or malformed one keeps its default.
  static WorldSettings FromSceneSettings();
};

// Creates "World" under the parent: the controller, its five containers ("Pickups", "Projectiles",
// "Player Size Text", "Enemy Size Text", "Enemies"; the two label containers are world canvases)
// and the spawn points under "Enemy Spawn Points".
WorldController& BuildWorldController(eng::GameObject* parent, const WorldSettings& settings);

}  // namespace game
