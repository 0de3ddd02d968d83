/*
 * Base fixture that wires the game's controllers together in a real engine, so that combat tests
 * can place objects, step frames and read what came of it. SetUp prepares the data, starts the
 * engine and calls Build, which ends with one frame run. A test that needs a level in play then
 * calls StartLevelWithoutDots, moves things with Place and lets time pass with Run or RunSeconds.
 * The remaining helpers read the pools, the world's lists and the save through the pointers that
 * Build filled in, which are good until TearDown.
 */
#pragma once
// A play field for the combat tests: the save, coins and missions, the pools filled from the real
// dot, enemy, bullet and label templates, the world controller, the main camera and the player.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "gameplay/camera/camera_setup.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/enemies/enemy_setup.h"
#include "gameplay/pickups/pickup.h"
#include "gameplay/pickups/pickup_setup.h"
#include "gameplay/player/player_controller.h"
#include "gameplay/player/player_setup.h"
#include "gameplay/pools/pool_setup.h"
#include "gameplay/projectiles/projectile.h"
#include "gameplay/projectiles/projectile_setup.h"
#include "gameplay/size_text/size_text.h"
#include "gameplay/size_text/size_text_setup.h"
#include "gameplay/world/world_controller.h"
#include "gameplay/world/world_setup.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "progression/mission_controller.h"
#include "settings/scene_settings.h"
#include "services/assets/asset_controller.h"
#include "services/game/game_controller.h"
#include "services/save/save_game_controller.h"

#include "support/fresh_game_data.h"

namespace game::testing_field {

using State = WorldController::GameStateType;
using PoolType = PoolController::PoolType;
using eng::Vector2;
using eng::Vector3;

inline constexpr float kFrame = 1.0f / 60.0f;
// The dot missions of the ladder below: eating dots, and emptying the field.
inline constexpr MissionType kDotsMission = MissionType::Mission1;
inline constexpr MissionType kAllDotsMission = MissionType::Mission2;
// Build gives this to both the label template and the world settings; the two must stay equal, so
// change it here and not in one of them.
inline constexpr float kLabelCanvasScale = 0.01f;

class CombatField : public ::testing::Test {
 protected:
  void SetUp() override {
    _data.emplace(testing_support::FreshGameData::AgeGate::Asked, testing_support::FreshGameData::Settings::Defaults);
    engine = std::make_unique<eng::Engine>();
    Build(kDotsMission);
  }
  void TearDown() override {
    // The queue of prepared draws is static: what one test queued and did not use would otherwise
    // be drawn by the next.
    eng::Random::ClearQueuedDraws();
    // Reset by hand because members are destroyed in reverse order of declaration: _data is
    // declared last, so without this the data would go before the engine that works on it.
    engine.reset();
    _data.reset();
  }

  void Build(MissionType currentMission) {
    auto& saveController = eng::GameObject::Create("Save")->AddComponent<SaveGameController>();
    saveController.SetWriteInBackground(false);
    // Written before the MissionController is created below, so the save already names the current
    // mission by then.
    saveController.SaveGameData().CurrentMissionType = currentMission;
    save = &saveController;
    auto& assets = eng::GameObject::Create("Assets")->AddComponent<AssetController>();
    for (int m = 0; m < 3; ++m) assets.MissionAsset.MissionDictionary[static_cast<MissionType>(m)] = {0, 1000, "", {}, 0};
    MissionLadderSettings ladder;
    // The ladder ends on a mission that is in neither of the two groups below.
    ladder.LastMissionType = MissionType::Mission3;
    ladder.DotsMissionTypeGroupList = {kDotsMission};
    ladder.AllDotsMissionTypeGroupList = {kAllDotsMission};
    missions = &eng::GameObject::Create("Missions")->AddComponent<MissionController>(ladder);
    eng::GameObject::Create("Game")->AddComponent<GameController>();

    // The amounts must be in the settings before BuildPoolController runs. Six enemies cover the
    // five of level 1 with one to spare.
    SceneSettings::Set("pools", {{"pools", {{"Pickup", {{"amount", 60}}}, {"Enemy", {{"amount", 6}}},
                                            {"Projectile", {{"amount", 6}}}, {"SizeText", {{"amount", 12}}},
                                            {"Text", {{"amount", 3}}}}}});
    eng::GameObject* templates = eng::GameObject::Create("Templates");
    // The parent is switched off before any template is built under it, so the templates do not
    // act as live dots, enemies or bullets on the field.
    templates->SetActive(false);
    ProjectileSetup bullet;
    bullet.projectile.playerSpriteScale = 0.65f;
    bullet.projectile.enemySpriteScale = 0.6f;
    // Label canvases whose units are not world units.
    SizeTextSetup labels;
    labels.canvasScale = kLabelCanvasScale;
    pools = &BuildPoolController(nullptr, {{PoolType::Pickup, BuildPickupTemplate(templates, PickupSetup{})},
                                           {PoolType::Enemy, BuildEnemyTemplate(templates, EnemySetup{})},
                                           {PoolType::Projectile, BuildProjectileTemplate(templates, bullet)},
                                           {PoolType::SizeText, BuildSizeTextTemplate(templates, labels)},
                                           {PoolType::Text, BuildFloatingTextTemplate(templates)}});
    WorldSettings settings;
    // StartLevelWithoutDots waits 0.55 s for this phase to end, 33 frames against the 30 it lasts;
    // a longer phase here needs a longer wait there.
    settings.gameStartAnimationTime = 0.5f;
    settings.gameContinueAnimationTime = 0.5f;
    settings.sizeTextCanvasScale = kLabelCanvasScale;
    world = &BuildWorldController(nullptr, settings);
    popUps = eng::GameObject::Create("Pop-ups");
    world->SetTextPopUpContainer(&popUps->transform());

    eng::GameObject* cameraObject = eng::GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<eng::Camera>();
    AddCameraFollow(*cameraObject, CameraSetup{});
    player = &BuildPlayer(nullptr, PlayerSetup{});
    circle = &player->PlayerTransform()->gameObject();
    Run(1);
  }

  void Run(int frames) { engine->RunFrames(frames, kFrame); }
  // Rounds to the nearest whole frame, since the division can land just under it: 0.55 s must give
  // 33 frames, not a truncated 32.
  void RunSeconds(float seconds) { Run(static_cast<int>(std::lround(seconds / kFrame))); }

  // Level 1 in play with its five enemies standing at their spawn points: the dots are cleared
  // before the enemies take a step, and the player holds its fire.
  void StartLevelWithoutDots() {
    // No frame may run between starting the game and clearing the dots, or the enemies could
    // already set off towards one.
    world->StartGame();
    ClearDots();
    RunSeconds(0.55f);
    // A failed ASSERT leaves this helper but not the test that called it, which runs on unless it
    // checks HasFatalFailure.
    ASSERT_EQ(world->GameState(), State::GamePlaying);
    player->StartAttackTimer(false);
  }
  void ClearDots() {
    // A copy of the list, because RemovePickupFromList changes the world's own while the loop
    // runs. Each dot has to leave both the pool's active objects and that list.
    auto dots = world->PickUpObjectList();
    for (auto* dot : dots) {
      pools->ReturnPooledObject(PoolType::Pickup, dot);
      world->RemovePickupFromList(dot);
    }
  }
  // Puts an object (an enemy, a dot, the player's circle) somewhere on the field.
  static void Place(const eng::Component& c, Vector2 at) { c.gameObject().transform().SetPosition(at); }
  // Needs at least one enemy on the field, as front() on an empty list is undefined.
  Enemy* FirstEnemy() const { return world->EnemyList().front(); }
  // Grows the player's circle and lets its scale tween finish.
  void GrowPlayerTo(int size) {
    while (player->Size() < size) player->Grow();
    // These 36 frames run even if the circle already had the size, and everything else on the
    // field moves on during them too.
    RunSeconds(0.6f);
  }
  // The bullet counts as the player's wherever it is put, and it flies straight up, so a target
  // belongs above the given point.
  Projectile* PlayerBulletAt(Vector2 at, int damage) {
    return world->SpawnProjectile(Projectile::ProjectileType::Player, at, {0, 1}, damage, "DejaVuSans",
                                  eng::Color::Black());
  }
  int ActiveIn(PoolType type) const {
    // The pool's list holds idle and used objects alike, so the idle ones are left out: with level
    // 1's five enemies out of six, the result is 5.
    int n = 0;
    for (auto* o : pools->Pool(type)->PooledObjectList) n += pools->IsIdle(type, o) ? 0 : 1;
    return n;
  }
  const eng::GameObject* ShownText() const {
    for (auto* o : pools->Pool(PoolType::Text)->PooledObjectList)
      if (!pools->IsIdle(PoolType::Text, o)) return o;
    // Null means that no text is showing. With several showing, the loop above returns the first
    // in pool order, which need not be the newest.
    return nullptr;
  }
  int MissionCounter(MissionType m) const {
    // Reads the save data in memory, so a counter can be checked without a save file being written
    // first.
    return save->SaveGameData().MissionCounterArray[static_cast<std::size_t>(m)];
  }

  std::unique_ptr<eng::Engine> engine;
  SaveGameController* save = nullptr;
  MissionController* missions = nullptr;
  PoolController* pools = nullptr;
  WorldController* world = nullptr;
  eng::GameObject* popUps = nullptr;
  PlayerController* player = nullptr;
  eng::GameObject* circle = nullptr;

 private:
  std::optional<testing_support::FreshGameData> _data;
};

}  // namespace game::testing_field
