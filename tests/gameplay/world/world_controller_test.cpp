/*
 * These tests check the world controller: its level formulas and settings reader on their own,
 * then a run played on real pools. The fixture builds pools and world from bare templates with
 * short phase times, and each test drives the state machine by calls such as StartGame or GameOver
 * followed by a counted number of frames. Dots and enemies live in two places, the pool and the
 * world's lists, so the helpers return an object to its pool before telling the world it is gone.
 * Removing the last enemy starts the next level inside that same call.
 */
#include <gtest/gtest.h>

#include <set>

#include "gameplay/pickups/pickup.h"
#include "gameplay/pools/pool_setup.h"
#include "gameplay/world/world_controller.h"
#include "gameplay/world/world_setup.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "settings/scene_settings.h"

namespace game {
namespace {

using State = WorldController::GameStateType;
using PoolType = PoolController::PoolType;

TEST(LevelTable, DotsEnemiesAndSizesGrowWithTheLevelUpToTheirCaps) {
  struct Row { int level, dots, enemies, maxSize; };
  // The rows fit 33 + level dots, held between 35 and 50, and 7 + level enemies, at most 20, with
  // level 1 set apart at 5. The largest size is level - 1 but at least 1, and has no upper cap:
  // level 100 gives 99.
  for (Row r : {Row{1, 35, 5, 1}, Row{2, 35, 9, 1}, Row{3, 36, 10, 2}, Row{12, 45, 19, 11}, Row{13, 46, 20, 12},
                Row{17, 50, 20, 16}, Row{20, 50, 20, 19}, Row{100, 50, 20, 99}}) {
    EXPECT_EQ(WorldController::LevelPickupCount(r.level), r.dots) << "level " << r.level;
    EXPECT_EQ(WorldController::LevelEnemyCount(r.level), r.enemies) << "level " << r.level;
    EXPECT_EQ(WorldController::LevelMaxEnemySize(r.level), r.maxSize) << "level " << r.level;
  }
}

TEST(LevelProgress, TextIsTheRoundedShareOfEnemiesDestroyed) {
  struct Row { int total, left; const char* text; };
  // With 9 enemies, 3 destroyed is 33.3 and rounds down, 6 destroyed is 66.7 and rounds up. A
  // level with no enemies reads 0% instead of dividing by zero.
  for (Row r : {Row{5, 5, "0% Complete"}, Row{5, 3, "40% Complete"}, Row{5, 2, "60% Complete"},
                Row{9, 6, "33% Complete"}, Row{9, 3, "67% Complete"}, Row{20, 0, "100% Complete"},
                Row{0, 0, "0% Complete"}}) {
    EXPECT_EQ(WorldController::ProgressText(r.total, r.left), r.text) << r.total << " " << r.left;
  }
}

TEST(WorldSettings, AuthoredValuesWinAndBrokenOnesKeepTheirDefaults) {
  // One good value stands beside a text where a number belongs, a list with entries that are not
  // points, and a negative scale, so each bad value must fall back alone without spoiling the good
  // one.
  SceneSettings::Set("world", {{"gameStartAnimationTime", 2.5}, {"gameOverAnimationTime", "long"},
                               {"enemySpawnPoints", {{1, 2}, {3}, "x", {-4, 5.5}}},
                               {"sizeTextCanvasScale", -1}});
  WorldSettings s = WorldSettings::FromSceneSettings();
  EXPECT_FLOAT_EQ(s.gameStartAnimationTime, 2.5f);
  EXPECT_FLOAT_EQ(s.gameOverAnimationTime, WorldSettings{}.gameOverAnimationTime);
  EXPECT_EQ(s.enemySpawnPoints, WorldSettings{}.enemySpawnPoints) << "a list with a broken point is refused whole";
  EXPECT_FLOAT_EQ(s.sizeTextCanvasScale, WorldSettings{}.sizeTextCanvasScale);

  // The JSON library reads a brace list as an object only when every entry is a pair starting with
  // a string, so these numeric pairs stay arrays, one for each point.
  SceneSettings::Set("world", {{"enemySpawnPoints", {{1, 2}, {-4, 5.5}}}});
  EXPECT_EQ(WorldSettings::FromSceneSettings().enemySpawnPoints, (std::vector<eng::Vector2>{{1, 2}, {-4, 5.5f}}));

  SceneSettings::Set("world", {{"enemySpawnPoints", nlohmann::json::array()}});
  EXPECT_EQ(WorldSettings::FromSceneSettings().enemySpawnPoints, WorldSettings{}.enemySpawnPoints)
      << "an enemy always has somewhere to appear";
  // The settings are static and outlast the test, so the block is emptied for the tests that run
  // after it.
  SceneSettings::Set("world", nlohmann::json::object());
}

// The world and its pools, with bare templates standing for the dot, enemy, bullet and label.
class WorldControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The amounts are starting sizes, not limits: level 2 needs 9 enemies from a pool of 6, and
    // one test has 4 bullets out of a pool of 2.
    SceneSettings::Set("pools", {{"pools", {{"Pickup", {{"amount", 40}}}, {"Enemy", {{"amount", 6}}},
                                            {"Projectile", {{"amount", 2}}}, {"SizeText", {{"amount", 2}}},
                                            {"Text", {{"amount", 2}}}}}});
    eng::GameObject* templates = eng::GameObject::Create("Templates");
    // The inactive parent keeps the templates themselves out of play; only copies taken from the
    // pools should act.
    templates->SetActive(false);
    PoolTemplates pooled{{PoolType::Pickup, Template<Pickup>("Dot", templates)},
                         {PoolType::Enemy, Template<Enemy>("Enemy", templates)},
                         {PoolType::Projectile, Template<Projectile>("Bullet", templates)},
                         {PoolType::SizeText, Template<SizeText>("Label", templates)},
                         {PoolType::Text, BuildFloatingTextTemplate(templates)}};
    pools = &BuildPoolController(nullptr, pooled);
    WorldSettings settings;
    // The frame counts in the tests rest on these times at 60 frames a second: 0.5 s is 30 frames,
    // 0.25 s is 15 and 1 s is 60. The tests run one frame more to be surely past the end, so a
    // change here means changing those counts.
    settings.gameStartAnimationTime = 0.5f;
    settings.gameContinueAnimationTime = 0.25f;
    settings.gameOverAnimationTime = 1.0f;
    world = &BuildWorldController(nullptr, settings);
    popUps = eng::GameObject::Create("Pop-ups");
    world->SetTextPopUpContainer(&popUps->transform());
    engine.RunFrames(1);
  }
  // The time scale is static, so a test that stopped while paused would otherwise freeze the
  // phases of the tests after it.
  void TearDown() override { eng::Time::timeScale = 1; }

  template <class T>
  static const eng::GameObject* Template(const char* name, eng::GameObject* parent) {
    eng::GameObject* o = eng::GameObject::Create(name, parent);
    o->AddComponent<T>();
    return o;
  }
  // Plays through the start phase into GamePlaying.
  void StartAndPlay() {
    world->StartGame();
    engine.RunFrames(31);
    ASSERT_EQ(world->GameState(), State::GamePlaying);
  }
  // Takes the front enemy anew on each turn, since every removal changes the list. The enemy goes
  // back to its pool first, because removing the last one spawns the next level at once and that
  // level draws on the same pool.
  void DestroyEnemies(int count) {
    for (int i = 0; i < count; ++i) {
      Enemy* enemy = world->EnemyList().front();
      pools->ReturnPooledObject(PoolType::Enemy, &enemy->gameObject());
      world->RemoveEnemy(enemy);
    }
  }
  // The count is read once, before the loop. Looping until the list is empty would not end, as the
  // last removal fills it with the next level's enemies.
  void FinishLevel() { DestroyEnemies(static_cast<int>(world->EnemyList().size())); }
  // Counts the copies that are out of the pool, which shows objects the world's lists may have
  // lost track of.
  int ActiveIn(PoolType type) const {
    int n = 0;
    for (auto* o : pools->Pool(type)->PooledObjectList) n += pools->IsIdle(type, o) ? 0 : 1;
    return n;
  }
  // Gives the first floating text in use, or null when all of them are back in the pool.
  eng::GameObject* ShownText() const {
    for (auto* o : pools->Pool(PoolType::Text)->PooledObjectList)
      if (!pools->IsIdle(PoolType::Text, o)) return o;
    return nullptr;
  }

  // The engine is built before SetUp runs and anew for each test, as every test gets its own
  // fixture. The pointers below own nothing.
  eng::Engine engine;
  PoolController* pools = nullptr;
  WorldController* world = nullptr;
  eng::GameObject* popUps = nullptr;
};

TEST_F(WorldControllerTest, StartBuildsLevelOneHoldsFireThenPlays) {
  world->StartGame();
  EXPECT_EQ(world->GameState(), State::GameStartAnimation);
  EXPECT_EQ(world->Level(), 1);
  ASSERT_EQ(world->PickUpObjectList().size(), 35u);
  for (auto* dot : world->PickUpObjectList()) {
    EXPECT_TRUE(dot->activeInHierarchy());
    eng::Vector3 p = dot->transform().position();
    EXPECT_TRUE(p.x >= -16 && p.x <= 16 && p.y >= -20 && p.y <= 20);
  }
  ASSERT_EQ(world->EnemyList().size(), 5u);
  for (Enemy* enemy : world->EnemyList()) {
    EXPECT_EQ(enemy->Size(), 1);
    EXPECT_TRUE(enemy->AttackingPaused());
  }
  EXPECT_EQ(world->EnemiesLeft(), 5);
  EXPECT_FLOAT_EQ(world->LevelProgressFill(), 0);
  EXPECT_EQ(world->GameOverProgressText(), "0% Complete");

  // 29 frames are about 0.48 s, just inside the 0.5 s phase; the two after them go past its end.
  engine.RunFrames(29);
  EXPECT_EQ(world->GameState(), State::GameStartAnimation);
  engine.RunFrames(2);
  EXPECT_EQ(world->GameState(), State::GamePlaying);
  // The state before playing is GameStart, not the animation, so the controller passes through
  // GameStart when the timer ends.
  EXPECT_EQ(world->PreviousGameState(), State::GameStart);
  for (Enemy* enemy : world->EnemyList()) EXPECT_FALSE(enemy->AttackingPaused());
}

TEST_F(WorldControllerTest, StartDuringTheStartPhaseChangesNothing) {
  world->StartGame();
  // Half the phase has gone, so a reloaded timer would differ clearly from the time noted here.
  engine.RunFrames(15);
  float timeLeft = world->CurrentGameStartAnimationTime();
  auto dots = world->PickUpObjectList();
  world->StartGame();
  EXPECT_FLOAT_EQ(world->CurrentGameStartAnimationTime(), timeLeft);
  EXPECT_EQ(world->PickUpObjectList(), dots);
  EXPECT_EQ(ActiveIn(PoolType::Pickup), 35);
}

TEST_F(WorldControllerTest, StartingAgainRebuildsLevelOneFromPlayOrGameOver) {
  // The first pass restarts from level 2 in play, the second from the game over screen.
  for (bool viaGameOver : {false, true}) {
    StartAndPlay();
    FinishLevel();
    ASSERT_EQ(world->Level(), 2);
    if (viaGameOver) {
      world->GameOver();
      engine.RunFrames(61);
      ASSERT_EQ(world->GameState(), State::GameOver);
    }
    world->StartGame();
    EXPECT_EQ(world->Level(), 1) << viaGameOver;
    EXPECT_EQ(world->PickUpObjectList().size(), 35u) << viaGameOver;
    EXPECT_EQ(world->EnemyList().size(), 5u) << viaGameOver;
    // Level 2 had 35 old and 35 new dots and 9 enemies out, so 35 and 5 in use mean that the old
    // ones were returned and not just dropped from the lists.
    EXPECT_EQ(ActiveIn(PoolType::Pickup), 35) << "the old level's dots went back";
    EXPECT_EQ(ActiveIn(PoolType::Enemy), 5) << viaGameOver;
    // Ends the start phase, during which StartGame is ignored, so the next pass begins from play.
    engine.RunFrames(31);
  }
}

TEST_F(WorldControllerTest, GameOverRunsItsPhaseOnceAndKeepsTheLevel) {
  StartAndPlay();
  world->GameOver();
  EXPECT_EQ(world->GameState(), State::GameOverAnimation);
  engine.RunFrames(30);
  float timeLeft = world->CurrentGameOverAnimationTime();
  world->GameOver();
  EXPECT_FLOAT_EQ(world->CurrentGameOverAnimationTime(), timeLeft) << "a second report does not reload the timer";
  // 30 + 31 frames pass the one-second phase. Had the second call reloaded the timer, only 31 of
  // 60 would have run and the animation would still be on.
  engine.RunFrames(31);
  EXPECT_EQ(world->GameState(), State::GameOver);
  EXPECT_EQ(world->PreviousGameState(), State::GameOverAnimation);
  world->GameOver();
  EXPECT_EQ(world->GameState(), State::GameOver);
  EXPECT_EQ(world->EnemyList().size(), 5u);
  EXPECT_EQ(world->PickUpObjectList().size(), 35u);
}

TEST_F(WorldControllerTest, PausedGameHoldsAPhase) {
  world->StartGame();
  eng::Time::timeScale = 0;
  // Two seconds' worth of frames, four times the phase, must not move a timer that runs on scaled
  // time.
  engine.RunFrames(120);
  EXPECT_EQ(world->GameState(), State::GameStartAnimation);
  eng::Time::timeScale = 1;
  engine.RunFrames(31);
  EXPECT_EQ(world->GameState(), State::GamePlaying);
}

TEST_F(WorldControllerTest, ContinueKeepsTheLevelAndRemovesEveryBullet) {
  StartAndPlay();
  DestroyEnemies(2);
  // Fires two bullets of each side, since a continue has to clear both.
  for (int i = 0; i < 4; ++i)
    ASSERT_NE(world->SpawnProjectile(i % 2 ? Projectile::ProjectileType::Enemy : Projectile::ProjectileType::Player,
                                     {0, 0}, {0, 1}, 3, "DejaVuSans", eng::Color::White()),
              nullptr);
  EXPECT_EQ(ActiveIn(PoolType::Projectile), 4);
  world->GameOver();
  engine.RunFrames(61);
  ASSERT_EQ(world->GameState(), State::GameOver);

  world->UIGameContinuePassed();
  EXPECT_EQ(world->GameState(), State::GameContinueAnimation);
  EXPECT_TRUE(world->ProjectileList().empty());
  EXPECT_EQ(ActiveIn(PoolType::Projectile), 0);
  EXPECT_EQ(world->EnemyList().size(), 3u);
  EXPECT_EQ(world->EnemiesLeft(), 3);
  EXPECT_EQ(world->PickUpObjectList().size(), 35u);
  // The two enemies destroyed before the game over still count: 2 of 5 is 0.4.
  EXPECT_FLOAT_EQ(world->LevelProgressFill(), 0.4f);
  for (Enemy* enemy : world->EnemyList()) EXPECT_TRUE(enemy->AttackingPaused());

  engine.RunFrames(16);
  EXPECT_EQ(world->GameState(), State::GameContinuePlaying);
  EXPECT_EQ(world->PreviousGameState(), State::GameContinue);
  for (Enemy* enemy : world->EnemyList()) EXPECT_FALSE(enemy->AttackingPaused());
}

TEST_F(WorldControllerTest, DeclinedContinueEndsTheRunAndClearEmptiesTheField) {
  StartAndPlay();
  world->GameOver();
  // No frame has run since GameOver, so the refusal arrives while the game over animation is still
  // on and has to end it at once.
  world->UIGameContinueFailed();
  EXPECT_EQ(world->GameState(), State::GameOver);
  EXPECT_EQ(world->PreviousGameState(), State::GameOverAnimation);
  engine.RunFrames(90);
  EXPECT_EQ(world->GameState(), State::GameOver) << "the failed continue already ended the phase";

  world->ClearGame();
  EXPECT_EQ(world->GameState(), State::GameNotPlaying);
  EXPECT_TRUE(world->PickUpObjectList().empty());
  EXPECT_TRUE(world->EnemyList().empty());
  EXPECT_EQ(ActiveIn(PoolType::Pickup), 0);
  EXPECT_EQ(ActiveIn(PoolType::Enemy), 0);
}

TEST_F(WorldControllerTest, ProgressBarFollowsDestroyedEnemiesAndEachCountsOnce) {
  eng::GameObject* hud = eng::GameObject::Create("Progress");
  auto& bar = eng::GameObject::Create("Bar", hud)->AddComponent<eng::Image>();
  auto& continueLine = eng::GameObject::Create("Continue", hud)->AddComponent<eng::Text>();
  auto& gameOverLine = eng::GameObject::Create("Game Over", hud)->AddComponent<eng::Text>();
  // The displays are connected before the run starts, so the start itself has to write the empty
  // bar.
  world->SetProgressDisplays(&bar, &continueLine, &gameOverLine);
  StartAndPlay();
  EXPECT_FLOAT_EQ(bar.fillAmount, 0);
  DestroyEnemies(3);
  EXPECT_FLOAT_EQ(bar.fillAmount, 0.6f);
  EXPECT_EQ(continueLine.text, "60% Complete");
  EXPECT_EQ(gameOverLine.text, "60% Complete");

  // A dying enemy reported again, or one that is not of this level, changes nothing.
  Enemy* enemy = world->EnemyList().front();
  world->RemoveEnemy(enemy);
  world->RemoveEnemy(enemy);
  world->RemoveEnemy(nullptr);
  // Two enemies were left, and only the first of the three calls counts. Had the repeat counted
  // too, none would be left and the level would have moved to 2.
  EXPECT_EQ(world->EnemiesLeft(), 1);
  EXPECT_EQ(world->Level(), 1);
}

TEST_F(WorldControllerTest, LastEnemyAdvancesTheLevelWithMoreDotsAndEnemies) {
  StartAndPlay();
  auto* eaten = world->PickUpObjectList().front();
  pools->ReturnPooledObject(PoolType::Pickup, eaten);
  world->RemovePickupFromList(eaten);
  FinishLevel();

  EXPECT_EQ(world->Level(), 2);
  EXPECT_EQ(world->GameState(), State::GamePlaying);
  // One dot of the first 35 was eaten, so 34 remain and the new level adds its own 35.
  EXPECT_EQ(world->PickUpObjectList().size(), 34u + 35u) << "new dots join the ones left";
  EXPECT_EQ(world->EnemyList().size(), 9u);
  for (Enemy* e : world->EnemyList()) EXPECT_EQ(e->Size(), 1);
  EXPECT_EQ(world->EnemiesLeft(), 9);
  EXPECT_FLOAT_EQ(world->LevelProgressFill(), 0);
  EXPECT_EQ(world->GameContinueProgressText(), "0% Complete");

  eng::GameObject* shown = ShownText();
  ASSERT_NE(shown, nullptr);
  auto* text = shown->GetComponent<UITextMiscAnimateAndPool>();
  EXPECT_EQ(text->Content(), "Level 2");
  EXPECT_EQ(text->FontSize(), 35);
  EXPECT_EQ(shown->parent(), popUps);
  // The pop-up lives for about a second; 62 frames are just past that, and it must then be back in
  // its pool.
  engine.RunFrames(62);
  EXPECT_EQ(ShownText(), nullptr);
}

TEST_F(WorldControllerTest, LevelTwentyBringsTwentyEnemiesOfSizesBelowTheLevel) {
  // A fixed seed makes the drawn sizes the same on each run, so the check on their variety cannot
  // fail by chance.
  eng::Random::Seed(7);
  StartAndPlay();
  while (world->Level() < 20) FinishLevel();
  ASSERT_EQ(world->EnemyList().size(), 20u);
  std::set<int> sizes;
  for (Enemy* e : world->EnemyList()) sizes.insert(e->Size());
  EXPECT_GE(*sizes.begin(), 1);
  EXPECT_LE(*sizes.rbegin(), 19);
  EXPECT_GT(sizes.size(), 3u) << "sizes are drawn, not fixed";
  // This is the level's own number of dots, at its cap of 50, not the dots on the field, where
  // those of earlier levels still lie uneaten.
  EXPECT_EQ(world->TotalPickups(), 50);
}

TEST_F(WorldControllerTest, SizeLabelsGoToTheirSidesContainer) {
  StartAndPlay();
  SizeText* player = world->SpawnSizeText(SizeText::TextType::Player, nullptr, 1, "DejaVuSans", eng::Color::Black());
  SizeText* bullet = world->SpawnSizeText(SizeText::TextType::Bullet, nullptr, 4, "DejaVuSans", eng::Color::Black());
  ASSERT_TRUE(player && bullet);
  EXPECT_EQ(player->gameObject().parent()->name, "Player Size Text");
  // Bullets share the enemies' container; only the player's label is kept apart here.
  EXPECT_EQ(bullet->gameObject().parent()->name, "Enemy Size Text");
  EXPECT_TRUE(bullet->gameObject().activeInHierarchy());
}

}  // namespace
}  // namespace game
