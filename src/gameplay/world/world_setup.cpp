#include "gameplay/world/world_setup.h"

#include <string>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "scene/scene_settings.h"

namespace game {
namespace {
constexpr const char* kSection = "world";
}

WorldSettings WorldSettings::FromSceneSettings() {
  WorldSettings s;
  s.gameStartAnimationTime = SceneSettings::Value(kSection, "gameStartAnimationTime", s.gameStartAnimationTime);
  s.gameContinueAnimationTime = SceneSettings::Value(kSection, "gameContinueAnimationTime", s.gameContinueAnimationTime);
  s.gameOverAnimationTime = SceneSettings::Value(kSection, "gameOverAnimationTime", s.gameOverAnimationTime);
  s.sizeTextCanvasScale = SceneSettings::Value(kSection, "sizeTextCanvasScale", s.sizeTextCanvasScale);
  if (!(s.sizeTextCanvasScale > 0)) s.sizeTextCanvasScale = WorldSettings{}.sizeTextCanvasScale;
  s.sizeTextSortingOrder = SceneSettings::Value(kSection, "sizeTextSortingOrder", s.sizeTextSortingOrder);
  s.playerSizeTextSortingOrder =
      SceneSettings::Value(kSection, "playerSizeTextSortingOrder", s.playerSizeTextSortingOrder);
  const auto& section = SceneSettings::Get(kSection);
  auto points = section.find("enemySpawnPoints");
  if (points != section.end() && points->is_array()) {
    std::vector<eng::Vector2> read;
    for (const auto& p : *points)
      if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
        read.push_back({p[0].get<float>(), p[1].get<float>()});
    // An enemy needs somewhere to appear: an empty list keeps the default points.
    if (!read.empty()) s.enemySpawnPoints = std::move(read);
  }
  return s;
}

WorldController& BuildWorldController(eng::GameObject* parent, const WorldSettings& settings) {
  eng::GameObject* world = eng::GameObject::Create("World", parent);
  world->SetActive(false);
  auto container = [&](const char* name) { return &eng::GameObject::Create(name, world)->transform(); };
  eng::Transform* pickups = container("Pickups");
  eng::Transform* projectiles = container("Projectiles");
  auto labelCanvas = [&](const char* name, int sortingOrder) {
    eng::Transform* t = container(name);
    auto& canvas = t->gameObject().AddComponent<eng::Canvas>(eng::Canvas::RenderMode::WorldSpace);
    canvas.sortingOrder = sortingOrder;
    canvas.rectTransform().SetSizeDelta({0, 0});
    t->localScale = {settings.sizeTextCanvasScale, settings.sizeTextCanvasScale, 1};
    return t;
  };
  eng::Transform* enemySizeText = labelCanvas("Enemy Size Text", settings.sizeTextSortingOrder);
  eng::Transform* playerSizeText = labelCanvas("Player Size Text", settings.playerSizeTextSortingOrder);
  eng::Transform* enemies = container("Enemies");
  eng::GameObject* spawnRoot = eng::GameObject::Create("Enemy Spawn Points", world);
  std::vector<eng::Transform*> spawnPoints;
  for (std::size_t i = 0; i < settings.enemySpawnPoints.size(); ++i) {
    auto* point = eng::GameObject::Create("Enemy Spawn Point (" + std::to_string(i) + ")", spawnRoot);
    point->transform().localPosition = settings.enemySpawnPoints[i];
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
