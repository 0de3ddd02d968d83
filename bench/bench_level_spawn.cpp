// How long taking a level's worth of objects from the pools and giving them back takes, and how a
// full level advance (50 dots, 20 enemies) costs once the pools are warm.
#include <benchmark/benchmark.h>

#include "gameplay/pickups/pickup.h"
#include "gameplay/pools/pool_setup.h"
#include "gameplay/world/world_setup.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "settings/scene_settings.h"

namespace {

using game::PoolController;
using PoolType = PoolController::PoolType;

template <class T>
const eng::GameObject* Template(const char* name, eng::GameObject* parent) {
  eng::GameObject* o = eng::GameObject::Create(name, parent);
  o->AddComponent<T>();
  return o;
}

struct Field {
  eng::Engine engine;
  PoolController* pools = nullptr;
  game::WorldController* world = nullptr;

  Field() {
    game::SceneSettings::Set("pools", {{"pools", {{"Pickup", {{"amount", 400}}}, {"Enemy", {{"amount", 25}}}}}});
    eng::GameObject* templates = eng::GameObject::Create("Templates");
    templates->SetActive(false);
    pools = &game::BuildPoolController(
        nullptr, {{PoolType::Pickup, Template<game::Pickup>("Dot", templates)},
                  {PoolType::Enemy, Template<game::Enemy>("Enemy", templates)},
                  {PoolType::Text, game::BuildFloatingTextTemplate(templates)}});
    world = &game::BuildWorldController(nullptr, {});
    world->SetTextPopUpContainer(&eng::GameObject::Create("Pop-ups")->transform());
  }
};

void BM_BorrowAndReturnDots(benchmark::State& state) {
  Field field;
  eng::GameObject* user = eng::GameObject::Create("User");
  std::vector<eng::GameObject*> out;
  for (auto _ : state) {
    for (int i = 0; i < 50; ++i) {
      eng::GameObject* o = field.pools->GetPooledObject(PoolType::Pickup);
      o->SetParent(user);
      o->SetActive(true);
      out.push_back(o);
    }
    for (auto* o : out) field.pools->ReturnPooledObject(PoolType::Pickup, o);
    out.clear();
  }
}
BENCHMARK(BM_BorrowAndReturnDots);

// A run's start and its first level cleared, followed by the frame the game runs after it: that
// frame sweeps the tweens the start and the clear killed, which would otherwise pile up from one
// iteration to the next and make every start slower than the last.
void BM_StartRunAndClearLevel(benchmark::State& state) {
  Field field;
  for (auto _ : state) {
    field.world->StartGame();
    while (!field.world->EnemyList().empty()) {
      game::Enemy* enemy = field.world->EnemyList().front();
      field.pools->ReturnPooledObject(PoolType::Enemy, &enemy->gameObject());
      field.world->RemoveEnemy(enemy);
      if (field.world->Level() > 1) break;
    }
    field.world->ClearGame();
    field.engine.Frame(1.0f / 60.0f);
  }
}
BENCHMARK(BM_StartRunAndClearLevel);

}  // namespace

BENCHMARK_MAIN();
