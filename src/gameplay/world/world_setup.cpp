/*
 * Reads the world's settings and builds the object tree that the run plays in. The settings table
 * checks each value on its own, and the builder then creates the containers, the two label
 * canvases and the spawn points before it adds the controller. The tree stays inactive until the
 * controller has been handed all of these, and the caller gets the controller back by reference.
 */
#include "gameplay/world/world_setup.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "settings/scene_settings.h"

namespace game {
namespace {
// Phase lengths may be 0, but the label scale must be above 0, as a zero scale would shrink the
// labels to nothing.
const settings::Section<WorldSettings> kWorldSettings{"world", {{
    settings::Number("gameStartAnimationTime", &WorldSettings::gameStartAnimationTime, settings::AtLeast(0)),
    settings::Number("gameContinueAnimationTime", &WorldSettings::gameContinueAnimationTime, settings::AtLeast(0)),
    settings::Number("gameOverAnimationTime", &WorldSettings::gameOverAnimationTime, settings::AtLeast(0)),
    settings::Number("sizeTextCanvasScale", &WorldSettings::sizeTextCanvasScale, settings::Above(0)),
    settings::Number("sizeTextSortingOrder", &WorldSettings::sizeTextSortingOrder),
    settings::Number("playerSizeTextSortingOrder", &WorldSettings::playerSizeTextSortingOrder),
    // An enemy needs somewhere to appear.
    settings::Points("enemySpawnPoints", &WorldSettings::enemySpawnPoints, 1),
}}};
}  // namespace

WorldSettings WorldSettings::FromSceneSettings() { return kWorldSettings.Read(); }

WorldController& BuildWorldController(eng::GameObject* parent, const WorldSettings& settings) {
  eng::GameObject* world = eng::GameObject::Create("World", parent);
  // Inactive while it is built, so that the controller is not live before its phase lengths,
  // containers and spawn points are set.
  world->SetActive(false);
  auto container = [&](const char* name) { return &eng::GameObject::Create(name, world)->transform(); };
  eng::Transform* pickups = container("Pickups");
  eng::Transform* projectiles = container("Projectiles");
  auto labelCanvas = [&](const char* name, int sortingOrder) {
    eng::Transform* t = container(name);
    auto& canvas = t->gameObject().AddComponent<eng::Canvas>(eng::Canvas::RenderMode::WorldSpace);
    canvas.sortingOrder = sortingOrder;
    canvas.rectTransform().SetSizeDelta({0, 0});
    // A scale of 0.5 would draw a label 10 units high as 5 world units.
    t->SetLocalScale({settings.sizeTextCanvasScale, settings.sizeTextCanvasScale, 1});
    return t;
  };
  eng::Transform* enemySizeText = labelCanvas("Enemy Size Text", settings.sizeTextSortingOrder);
  eng::Transform* playerSizeText = labelCanvas("Player Size Text", settings.playerSizeTextSortingOrder);
  eng::Transform* enemies = container("Enemies");
  eng::GameObject* spawnRoot = eng::GameObject::Create("Enemy Spawn Points", world);
  std::vector<eng::Transform*> spawnPoints;
  for (std::size_t i = 0; i < settings.enemySpawnPoints.size(); ++i) {
    auto* point = eng::GameObject::Create("Enemy Spawn Point (" + std::to_string(i) + ")", spawnRoot);
    // Positions are relative to the spawn root, so moving the root or the world moves the points
    // too. The eight default points are named (0) to (7).
    point->transform().SetLocalPosition(settings.enemySpawnPoints[i]);
    spawnPoints.push_back(&point->transform());
  }
  auto& controller = world->AddComponent<WorldController>();
  controller.SetPhaseLengths(settings.gameStartAnimationTime, settings.gameContinueAnimationTime,
                             settings.gameOverAnimationTime);
  controller.SetContainers(pickups, projectiles, playerSizeText, enemySizeText, enemies);
  controller.SetEnemySpawnPoints(std::move(spawnPoints));
  world->SetActive(true);
  return controller;
}

}  // namespace game
