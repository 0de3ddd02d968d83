// What the level reports to the mission ladder: the field emptied of dots, and the level missions.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "gameplay/pickups/pickup.h"
#include "gameplay/pools/pool_setup.h"
#include "gameplay/world/world_setup.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "progression/mission_controller.h"
#include "settings/scene_settings.h"
#include "services/assets/asset_controller.h"
#include "services/save/save_game_controller.h"

#include "support/fresh_game_data.h"

namespace game {
namespace {

using PoolType = PoolController::PoolType;

// Each test calls Start itself instead of relying on SetUp, because the current mission and target
// differ and one test needs several fresh games in a row.
class WorldMissionsTest : public ::testing::Test {
 protected:
  void TearDown() override { engine.reset(); }

  // A fresh game whose current mission is the given one; every mission has the given target.
  void Start(MissionType current, int target) {
    // The old engine goes before the data is wiped, so none of its objects is left to use or save
    // the old game.
    engine.reset();
    data.Wipe();
    engine = std::make_unique<eng::Engine>();
    auto& save = eng::GameObject::Create("Save")->AddComponent<SaveGameController>();
    // With background writing off, no save is still on its way when the next Start wipes the data.
    save.SetWriteInBackground(false);
    // The mission is put into the save before the mission controller exists, and the check after
    // the first frame confirms that it was taken up.
    save.SaveGameData().CurrentMissionType = current;
    auto& assets = eng::GameObject::Create("Assets")->AddComponent<AssetController>();
    // All ten missions get an entry with the same target, so moving on to the next mission finds
    // one too.
    for (int m = 0; m < 10; ++m) assets.MissionAsset.MissionDictionary[static_cast<MissionType>(m)] = {0, target, "", {}, 0};
    MissionLadderSettings ladder;
    ladder.LastMissionType = MissionType::Mission10;
    ladder.AllDotsMissionTypeGroupList = {MissionType::Mission2};
    ladder.LevelMissionTypeGroupList = {MissionType::Mission3, MissionType::Mission7};
    ladder.UndamagedMissionTypeGroupList = {MissionType::Mission4};
    missions = &eng::GameObject::Create("Missions")->AddComponent<MissionController>(ladder);
    missions->AddMissionInfoListener([this] { ++missionReports; });

    SceneSettings::Set("pools", {{"pools", {{"Pickup", {{"amount", 40}}}, {"Enemy", {{"amount", 6}}}}}});
    eng::GameObject* templates = eng::GameObject::Create("Templates");
    templates->SetActive(false);
    auto* dot = eng::GameObject::Create("Dot", templates);
    dot->AddComponent<Pickup>();
    auto* enemy = eng::GameObject::Create("Enemy", templates);
    enemy->AddComponent<Enemy>();
    pools = &BuildPoolController(nullptr, {{PoolType::Pickup, dot},
                                           {PoolType::Enemy, enemy},
                                           {PoolType::Text, BuildFloatingTextTemplate(templates)}});
    world = &BuildWorldController(nullptr, {});
    world->SetTextPopUpContainer(&eng::GameObject::Create("Pop-ups")->transform());
    engine->RunFrames(1);
    ASSERT_EQ(missions->CurrentMissionType(), current);
    world->StartGame();
    engine->RunFrames(70);
    // Reports made while the game was being set up do not count for the tests.
    missionReports = 0;
  }
  // Does both halves of eating a dot: the copy returns to its pool, then the world is told, which
  // is where an emptied field is noticed.
  void Eat(eng::GameObject* dot) {
    pools->ReturnPooledObject(PoolType::Pickup, dot);
    world->RemovePickupFromList(dot);
  }
  void FinishLevel() {
    // Stops when the level number changes, since the last removal refills the list with new
    // enemies. The check for an empty list guards front().
    for (int level = world->Level(); world->Level() == level && !world->EnemyList().empty();) {
      Enemy* e = world->EnemyList().front();
      pools->ReturnPooledObject(PoolType::Enemy, &e->gameObject());
      world->RemoveEnemy(e);
    }
  }

  // Declared before the engine, so it is destroyed after it and the game's data outlives the
  // objects using it.
  testing_support::FreshGameData data{testing_support::FreshGameData::AgeGate::Asked,
                                      testing_support::FreshGameData::Settings::Defaults};
  std::unique_ptr<eng::Engine> engine;
  MissionController* missions = nullptr;
  PoolController* pools = nullptr;
  WorldController* world = nullptr;
  int missionReports = 0;
};

TEST_F(WorldMissionsTest, EmptyingTheFieldReportsOnceEachTimeItHappens) {
  // A target of 5 keeps the mission current through both reports of this test.
  Start(MissionType::Mission2, 5);
  // This is a copy, because each Eat takes a dot out of the world's own list while the loop walks.
  auto dots = world->PickUpObjectList();
  for (std::size_t i = 0; i + 1 < dots.size(); ++i) Eat(dots[i]);
  EXPECT_EQ(missionReports, 0);
  Eat(dots.back());
  EXPECT_EQ(missionReports, 1);
  EXPECT_EQ(SaveGameController::Instance->SaveGameData().MissionCounterArray[1], 1);
  world->RemovePickupFromList(dots.back());  // the same dot reported again
  EXPECT_EQ(missionReports, 1);

  // A dot dropped in combat and eaten empties the field a second time.
  Eat(world->SpawnPickup({1, 1}));
  EXPECT_EQ(missionReports, 2);
}

TEST_F(WorldMissionsTest, LevelMissionsCompleteOnReachingTheirLevel) {
  struct Row { MissionType mission; int level; };
  // Mission4 belongs to the undamaged group, so finishing level 1 unharmed completes it on
  // reaching level 2. The rows need no order, as Start begins a new game for each.
  for (Row r : {Row{MissionType::Mission3, 4}, Row{MissionType::Mission7, 8}, Row{MissionType::Mission4, 2}}) {
    Start(r.mission, 1);
    while (world->Level() < r.level - 1) FinishLevel();
    // One level short, the mission must still be open: Mission3 is current at level 3 and gives
    // way to Mission4 at level 4.
    EXPECT_EQ(missions->CurrentMissionType(), r.mission) << "level " << world->Level();
    FinishLevel();
    ASSERT_EQ(world->Level(), r.level);
    EXPECT_EQ(missions->CurrentMissionType(), static_cast<MissionType>(static_cast<int>(r.mission) + 1))
        << MissionName(r.mission) << " at level " << r.level;
  }
}

}  // namespace
}  // namespace game
