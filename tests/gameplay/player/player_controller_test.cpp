/*
 * Plays short runs of the game in simulated frames and checks what the player's circle does:
 * growing, taking hits, dying, reviving, draining, steering and firing. PlayerTest builds pools,
 * world, camera, joystick and player inside one engine; a test starts a run, passes the start
 * phase, injects input or contacts, steps frames and reads the state back from the player, the
 * world's lists and the camera. Waits are chosen with care, because phases, tweens and shots
 * advance with game time. PlayerShopItemTest needs no run: it puts assets and a save beside the
 * player and checks how the equipped item changes its look.
 */
#include "gameplay/player/player_controller.h"

#include <gtest/gtest.h>


#include <cmath>
#include <filesystem>
#include <string>

#include "gameplay/camera/camera_setup.h"
#include "gameplay/joystick/joystick_setup.h"
#include "gameplay/pickups/pickup.h"
#include "gameplay/player/player_collisions.h"
#include "gameplay/player/player_setup.h"
#include "gameplay/pools/pool_setup.h"
#include "gameplay/world/world_controller.h"
#include "gameplay/world/world_setup.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/window/screen.h"
#include "settings/scene_settings.h"
#include "services/assets/asset_controller.h"
#include "services/save/save_game_controller.h"

#include "support/fresh_game_data.h"

namespace game {
namespace {

using State = WorldController::GameStateType;
using PoolType = PoolController::PoolType;
using eng::Vector2;
using eng::Vector3;

// The step that PlayerTest uses for its frames, so waits in seconds become whole frames: the 0.8 s
// between two shots is 48 of them.
constexpr float kFrame = 1.0f / 60.0f;
// The stick's base in screen pixels: straight below the middle of the screen.
Vector2 StickBase() { return {static_cast<float>(eng::Screen::width()) * 0.5f, 150}; }

// The scale is 1 + size / 10 with a ceiling of 6. The rows at 49, 50 and 120 stand just below, on
// and far beyond the ceiling.
TEST(SizeToScaleTest, GrowsByATenthPerPointAndStopsAtSixFromFifty) {
  struct Row { int size; float scale; };
  for (Row r : {Row{0, 1}, Row{1, 1.1f}, Row{10, 2}, Row{49, 5.9f}, Row{50, 6}, Row{120, 6}})
    EXPECT_FLOAT_EQ(SizeText::ScaleForSize(r.size), r.scale) << "size " << r.size;
}

// A run's world with its pools, the main camera, the joystick on a screen canvas and the player.
// Dots and enemies are bare stand-ins without colliders, so nothing touches the circle unless a
// test puts it there.
class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be set before BuildPoolController below, which fills the pools with these amounts.
    SceneSettings::Set("pools", {{"pools", {{"Pickup", {{"amount", 40}}}, {"Enemy", {{"amount", 6}}},
                                            {"Projectile", {{"amount", 8}}}, {"SizeText", {{"amount", 4}}},
                                            {"Text", {{"amount", 2}}}}}});
    eng::GameObject* templates = eng::GameObject::Create("Templates");
    // Objects under an inactive parent are not active in the hierarchy, so the templates
    // themselves take no part in the frames.
    templates->SetActive(false);
    eng::GameObject* bullet = Template<Projectile>("Bullet", templates);
    // Bullets are the one pooled kind that gets a body and a collider here; EnemyBulletAtTheCircle
    // depends on them to touch the circle.
    bullet->AddComponent<eng::Rigidbody2D>(eng::Rigidbody2D::BodyType::Kinematic);
    bullet->AddComponent<eng::CircleCollider2D>(0.1f, true);
    PoolTemplates pooled{{PoolType::Pickup, Template<Pickup>("Dot", templates)},
                         {PoolType::Enemy, Template<Enemy>("Enemy", templates)},
                         {PoolType::Projectile, bullet},
                         {PoolType::SizeText, Template<SizeText>("Label", templates)},
                         {PoolType::Text, BuildFloatingTextTemplate(templates)}};
    BuildPoolController(nullptr, pooled);
    WorldSettings settings;
    settings.gameStartAnimationTime = 1.0f;  // longer than a shot, to see that the start holds fire
    // The continue test waits two frames plus 0.6 s for this phase and 1.1 s for the game-over
    // phase below. Raise either duration and those waits have to grow too.
    settings.gameContinueAnimationTime = 0.5f;
    settings.gameOverAnimationTime = 1.0f;
    world = &BuildWorldController(nullptr, settings);

    cameraObject = eng::GameObject::Create("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<eng::Camera>();
    AddCameraFollow(*cameraObject, CameraSetup{});

    auto* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
    JoystickSetup stickSetup;
    // Anchored to the canvas corner, the position counts from the screen's origin. The base then
    // sits at the very pixel that StickBase() gives to the injected pointers.
    stickSetup.anchor = {0, 0};
    stickSetup.anchoredPosition = StickBase();
    stick = &BuildJoystick(canvas, stickSetup);

    player = &BuildPlayer(nullptr, PlayerSetup{});
    circle = &player->PlayerTransform()->gameObject();
    Run(1);
  }
  // The queue of draws is reached through static calls and not held by the fixture, so draws left
  // over from a test that stopped early would otherwise feed the next one.
  void TearDown() override { eng::Random::ClearQueuedDraws(); }

  template <class T>
  static eng::GameObject* Template(const char* name, eng::GameObject* parent) {
    eng::GameObject* o = eng::GameObject::Create(name, parent);
    o->AddComponent<T>();
    return o;
  }
  void Run(int frames) { engine.RunFrames(frames, kFrame); }
  // Rounds to the nearest frame, as plain truncation could lose one when the float quotient lands
  // just under a whole number. 0.95 s gives 57 frames, 1.05 s gives 63.
  void RunSeconds(float seconds) { Run(static_cast<int>(std::lround(seconds / kFrame))); }
  // The start phase takes 60 frames and 63 are run, so a test begins about 0.05 s into play with
  // that much already on the fire timer. A failing ASSERT leaves only this helper; the calling
  // test goes on.
  void StartAndPlay() {
    world->StartGame();
    RunSeconds(1.05f);
    ASSERT_EQ(world->GameState(), State::GamePlaying);
  }
  // Eats dots until the size is reached and lets the scale tweens finish.
  void GrowTo(int size) {
    while (player->Size() < size) player->Grow();
    RunSeconds(0.8f);  // the scale tweens and the camera's zoom
  }
  // The length of the world's list at this moment, not a running total of shots: a bullet that
  // leaves the list lowers the number.
  std::size_t Bullets() const { return world->ProjectileList().size(); }
  Vector2 Velocity() const { return circle->GetComponent<eng::Rigidbody2D>()->velocity; }
  // Spawns the bullet right on the circle, so they overlap from the start; the caller then runs
  // frames for the contact to be noticed. The template carries no tag, so it is given here.
  Projectile* EnemyBulletAtTheCircle(int damage) {
    Projectile* b = world->SpawnProjectile(Projectile::ProjectileType::Enemy, circle->transform().position(),
                                           {0, 1}, damage, "", eng::Color::Black());
    b->gameObject().tag = "EnemyProjectile";
    return b;
  }
  // A plain object instead of a pooled Enemy: without that component nothing steers it, and the
  // contact lasts until the test switches it off, provided the circle stands still.
  eng::GameObject* EnemyAtTheCircle(const char* name) {
    eng::GameObject* enemy = eng::GameObject::Create(name);
    enemy->tag = "Enemy";
    enemy->transform().SetPosition(circle->transform().position());
    enemy->AddComponent<eng::Rigidbody2D>(eng::Rigidbody2D::BodyType::Kinematic);
    enemy->AddComponent<eng::CircleCollider2D>(0.5f, true);
    return enemy;
  }

  // The engine and the pointers below are new for each test, since gtest builds a fresh fixture
  // every time. The pointers do not own what they point to.
  eng::Engine engine;
  WorldController* world = nullptr;
  eng::GameObject* cameraObject = nullptr;
  JoystickController* stick = nullptr;
  PlayerController* player = nullptr;
  eng::GameObject* circle = nullptr;
};

TEST_F(PlayerTest, ARunShowsTheCircleAtTheOriginWithSizeOneAndALabel) {
  EXPECT_FALSE(circle->activeSelf()) << "hidden until a run starts";
  // Moved away first, since a circle already at the origin would pass the position check without
  // having been reset.
  circle->transform().SetPosition({5, 5, 0});
  world->StartGame();
  Run(1);
  EXPECT_TRUE(circle->activeInHierarchy());
  EXPECT_EQ(Vector2(circle->transform().position()), Vector2(0, 0));
  EXPECT_EQ(player->Size(), 1);
  ASSERT_NE(player->CurrentSizeText(), nullptr);
  EXPECT_TRUE(player->CurrentSizeText()->gameObject().activeInHierarchy());
  EXPECT_FALSE(player->HasBeenHit());
}

// In frames: 57 fall short of the 60 of the start phase, though a timer running since StartGame
// would have fired at 48. Six more reach play. The next 45 are still too few for a shot, another 6
// bring it, and 48 more, one full interval, bring exactly one further bullet.
TEST_F(PlayerTest, StartPhaseHoldsFireThenTheStandingCircleFiresEveryShot) {
  world->StartGame();
  RunSeconds(0.95f);
  EXPECT_EQ(Bullets(), 0u) << "no bullet during the start phase";
  RunSeconds(0.1f);
  ASSERT_EQ(world->GameState(), State::GamePlaying);
  RunSeconds(0.75f);
  EXPECT_EQ(Bullets(), 0u);
  RunSeconds(0.1f);
  EXPECT_EQ(Bullets(), 1u) << "the first shot 0.8 s into play";
  RunSeconds(0.8f);
  EXPECT_EQ(Bullets(), 2u);
}

TEST_F(PlayerTest, GrowingScalesCircleAndTrailUpToSixAndZoomsOut) {
  StartAndPlay();
  GrowTo(49);
  // Size 49 is the last one below the ceiling: 1 + 4.9 = 5.9. The next Grow reaches 6 and the one
  // after it must change the size alone.
  EXPECT_NEAR(circle->transform().localScale().x, 5.9f, 1e-4f);
  player->Grow();
  RunSeconds(0.6f);
  EXPECT_EQ(player->Size(), 50);
  EXPECT_FLOAT_EQ(circle->transform().localScale().x, 6);
  // The circle grows in x and y and keeps z at 1, whereas the trail checked further down is scaled
  // on all three axes.
  EXPECT_FLOAT_EQ(circle->transform().localScale().z, 1);
  player->Grow();
  RunSeconds(0.6f);
  EXPECT_EQ(player->Size(), 51);
  EXPECT_FLOAT_EQ(circle->transform().localScale().y, 6);
  EXPECT_EQ(player->TrailTransform()->localScale(), Vector3(6, 6, 6));
  RunSeconds(0.2f);
  // Fits a quarter unit of zoom per point gained since size 1, with the 51st adding nothing: -10 -
  // 49 x 0.25 = -22.25.
  EXPECT_FLOAT_EQ(cameraObject->transform().position().z, -22.25f);
}

TEST_F(PlayerTest, AHitShrinksAndScattersDotsOnARingUntilTheDrawSaysStop) {
  StartAndPlay();
  GrowTo(10);  // scale 2: the ring lies 2 units from the centre
  const std::size_t dotsBefore = world->PickUpObjectList().size();
  // Drop, at angle 0; drop, at a quarter turn; stop. Each dropped dot draws its colour as it appears.
  eng::Random::QueueUnitDraws({0.9f, 0.0f, 0.5f, 0.9f, 0.25f, 0.5f, 0.1f});
  // A dot takes three draws in the order whether, where, which colour. 0.9 drops and 0.1 stops, so
  // the seventh draw ends the scatter at two dots although the damage of 3 would allow a third.
  player->TakeDamage(3);
  EXPECT_EQ(player->Size(), 7);
  EXPECT_TRUE(player->HasBeenHit());
  const auto& dots = world->PickUpObjectList();
  ASSERT_EQ(dots.size(), dotsBefore + 2);
  // Angle 0 points up and a quarter turn points right, so x follows the sine and y the cosine. The
  // radius is still the 2 of size 10, although the size is already 7, whose scale would be 1.7.
  EXPECT_NEAR(dots[dotsBefore]->transform().position().x, 0, 1e-4f);
  EXPECT_NEAR(dots[dotsBefore]->transform().position().y, 2, 1e-4f);
  EXPECT_NEAR(dots[dotsBefore + 1]->transform().position().x, 2, 1e-4f);
  EXPECT_NEAR(dots[dotsBefore + 1]->transform().position().y, 0, 1e-4f);

  // A hit of n drops at most n dots and draws no more than it needs.
  RunSeconds(0.6f);
  const auto draws = eng::Random::DrawCount();
  eng::Random::QueueUnitDraws({0.9f, 0.5f, 0.5f, 0.9f, 0.5f, 0.5f});
  player->TakeDamage(2);
  EXPECT_EQ(world->PickUpObjectList().size(), dotsBefore + 4);
  // Two dots at three draws each. A seventh draw would mean that the loop still asked about
  // another dot after reaching the damage of 2.
  EXPECT_EQ(eng::Random::DrawCount() - draws, 6u);
  RunSeconds(0.8f);
  // 10 - 3 - 2 leaves size 5, hence the scale 1 + 0.5, and the camera stands four quarter units
  // behind its resting -10.
  EXPECT_NEAR(circle->transform().localScale().x, 1.5f, 1e-4f);
  EXPECT_FLOAT_EQ(cameraObject->transform().position().z, -11.0f) << "size 5";
}

TEST_F(PlayerTest, TwoKillingBulletsInOneStepEndTheRunOnceAndDropNothing) {
  StartAndPlay();
  GrowTo(3);
  const std::size_t dotsBefore = world->PickUpObjectList().size();
  // Either bullet alone is enough to kill at size 3. With both overlapping the circle, the second
  // contact meets a circle that is already dead.
  Projectile* first = EnemyBulletAtTheCircle(5);
  Projectile* second = EnemyBulletAtTheCircle(5);
  Run(2);
  // The size stops at zero: 3 - 5 does not leave -2, and the second bullet takes nothing more.
  EXPECT_EQ(player->Size(), 0);
  EXPECT_TRUE(player->IsDead());
  EXPECT_EQ(world->GameState(), State::GameOverAnimation);
  EXPECT_EQ(world->PickUpObjectList().size(), dotsBefore) << "a killing hit drops nothing";
  EXPECT_FALSE(first->gameObject().activeInHierarchy()) << "both bullets went back to their pool";
  EXPECT_FALSE(second->gameObject().activeInHierarchy());
  EXPECT_FALSE(stick->JoystickEnabled());
  const float gameOverTimeLeft = world->CurrentGameOverAnimationTime();

  // Further hits on the destroyed circle change nothing and do not restart the end of the run.
  player->TakeDamage(1);
  // No frame runs between the two readings, so they can be compared for exact equality.
  EXPECT_EQ(world->CurrentGameOverAnimationTime(), gameOverTimeLeft);
  RunSeconds(0.7f);
  // A dead circle shrinks away completely. That differs from ScaleForSize(0), which is 1, so death
  // needs a target scale of its own.
  EXPECT_FLOAT_EQ(circle->transform().localScale().x, 0);
  EXPECT_FLOAT_EQ(cameraObject->transform().position().z, -10);
  EXPECT_FALSE(player->TrailTransform()->gameObject().GetComponent<eng::ParticleSystem>()->IsPlaying());
}

TEST_F(PlayerTest, AContinueRevivesInPlaceAndIgnoresHitsDuringItsPhase) {
  StartAndPlay();
  player->TakeDamage(1);
  ASSERT_TRUE(player->IsDead());
  // Moved off the origin, where a new run would put the circle, to tell a revival in place from a
  // fresh start.
  circle->transform().SetPosition({3, -2, 0});
  RunSeconds(1.1f);
  ASSERT_EQ(world->GameState(), State::GameOver);

  world->UIGameContinuePassed();
  EXPECT_EQ(world->GameState(), State::GameContinueAnimation);
  EXPECT_FALSE(player->IsDead());
  EXPECT_EQ(player->Size(), 1);
  EXPECT_TRUE(player->HasBeenHit()) << "the run's record of hits survives a continue";
  EXPECT_NEAR(circle->transform().position().x, 3, 1e-3f);
  // Damage is tried in both ways, by a direct call and by a bullet's contact. At size 1 a single
  // point getting through would kill.
  player->TakeDamage(1);
  EnemyBulletAtTheCircle(4);
  Run(2);
  EXPECT_EQ(player->Size(), 1) << "no damage while the continue plays in";
  RunSeconds(0.6f);
  ASSERT_EQ(world->GameState(), State::GameContinuePlaying);
  // Grown to 2 first, so that the hit shows damage counting again without ending the run: 2 - 1 =
  // 1.
  player->Grow();
  player->TakeDamage(1);
  EXPECT_EQ(player->Size(), 1);
}

// Contact costs one point per full second. The first 1.2 s take 5 to 4; with the later 1.3 s the
// contact adds up to 2.5 s, which makes two points and leaves 3.
TEST_F(PlayerTest, ContactDrainAddsUpOverSeparateTouches) {
  StartAndPlay();
  GrowTo(5);
  eng::GameObject* enemy = EnemyAtTheCircle("Enemy A");
  RunSeconds(1.2f);
  EXPECT_EQ(player->Size(), 4);
  enemy->SetActive(false);
  // Long enough to cost a point if the ended contact still counted.
  RunSeconds(1.0f);
  EXPECT_EQ(player->Size(), 4) << "no drain without contact";
  enemy->SetActive(true);
  RunSeconds(1.3f);
  EXPECT_EQ(player->Size(), 3) << "2.5 s of contact in all drains 2";
  enemy->SetActive(false);
  RunSeconds(2.0f);
  EXPECT_EQ(player->Size(), 3);
}

TEST_F(PlayerTest, DrainGoesOnWhileAnyEnemyStillTouches) {
  StartAndPlay();
  GrowTo(6);
  eng::GameObject* a = EnemyAtTheCircle("Enemy A");
  eng::GameObject* b = EnemyAtTheCircle("Enemy B");
  RunSeconds(0.5f);
  // A leaves after 0.5 s, before a point is due. B carries the contact on to 1.1 s, so the point
  // still falls; had A's leaving ended the drain, the size would have stayed 6.
  a->SetActive(false);
  RunSeconds(0.6f);
  EXPECT_EQ(player->Size(), 5) << "B still touches";
  b->SetActive(false);
  RunSeconds(1.5f);
  EXPECT_EQ(player->Size(), 5);
}

TEST_F(PlayerTest, ReleasingTheStickStopsAtOnceAndTheFirstShotComesWhenTheTimerFills) {
  StartAndPlay();
  RunSeconds(0.5f);  // standing: 0.5 s towards the next shot
  ASSERT_EQ(Bullets(), 0u);
  eng::Input::Get().InjectKey(eng::Key::Right, true);
  RunSeconds(1.0f);
  EXPECT_EQ(player->State(), PlayerController::PlayerState::Moving);
  EXPECT_EQ(Bullets(), 0u) << "no fire while moving";
  EXPECT_NEAR(Velocity().x, 4, 1e-4f) << "full stick x 0.02 s x speed 200";
  // Rotation 0 faces up, so right is a quarter turn clockwise, -90 or 270 degrees. Adding 360
  // before fmod brings both forms to 270.
  EXPECT_NEAR(std::fmod(circle->transform().rotationZ() + 360.0f, 360.0f), 270, 1e-3f) << "facing right";
  // About 0.05 s left from StartAndPlay plus the 0.5 s of standing; the second of movement adds
  // nothing. The value is read instead of assumed, because the frame count below depends on it.
  const float accumulated = player->AttackTimer();
  EXPECT_NEAR(accumulated, 0.55f, 0.06f) << "the fire time is kept while moving";

  eng::Input::Get().InjectKey(eng::Key::Right, false);
  Run(3);
  EXPECT_EQ(player->State(), PlayerController::PlayerState::Shooting);
  EXPECT_EQ(Velocity(), Vector2(0, 0));
  const float x = circle->transform().position().x;
  // With 0.55 s kept, 0.25 s are missing, about 15 frames. Three have already run since the
  // release, so the check for no bullet comes two frames before the computed shot and the check
  // for one bullet two frames after it.
  const int framesToShot = static_cast<int>(std::ceil((0.8f - accumulated) / kFrame));
  Run(framesToShot - 5);
  EXPECT_EQ(Bullets(), 0u);
  EXPECT_FLOAT_EQ(circle->transform().position().x, x) << "stopped at once";
  Run(4);
  EXPECT_EQ(Bullets(), 1u);
}

TEST_F(PlayerTest, LettingGoWhilePushedAgainstTheEdgeStillStopsAndFires) {
  StartAndPlay();
  circle->transform().SetPosition({15.8f, 0, 0});
  eng::Input::Get().InjectKey(eng::Key::Right, true);
  // At 4 units a second the circle would cover 2 units and reach 17.8; the edge holds it at 16
  // while the key is still down.
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(circle->transform().position().x, 16);
  eng::Input::Get().InjectKey(eng::Key::Right, false);
  Run(3);
  EXPECT_EQ(player->State(), PlayerController::PlayerState::Shooting);
  RunSeconds(0.8f);
  EXPECT_GE(Bullets(), 1u);
}

TEST_F(PlayerTest, AFingerRestingOnTheStickTurnsTheCircleTowardsItAndFires) {
  StartAndPlay();
  // A press on the exact middle of the base deflects the knob by nothing. The stick reports input
  // with both axes at zero, and the turn has to come from where the finger is, not from the axes.
  eng::Input::Get().InjectPointerDown(0, StickBase());
  RunSeconds(1.0f);
  EXPECT_TRUE(stick->HasInput());
  EXPECT_TRUE(player->TurningTowardsTouch());
  EXPECT_EQ(player->State(), PlayerController::PlayerState::Shooting);
  EXPECT_EQ(Velocity(), Vector2(0, 0));
  // The finger is below the circle on the screen: the circle's up points down.
  const Vector3 up = circle->transform().up();
  EXPECT_NEAR(up.x, 0, 1e-3f);
  EXPECT_NEAR(up.y, -1, 1e-3f);
  EXPECT_GE(Bullets(), 1u);
}

TEST_F(PlayerTest, TheStickMovesTheCircleFromATenthOfTheKnobRadiusOnAndAimsBelowIt) {
  StartAndPlay();
  const float knob = stick->KnobMovementRadiusInPixels();
  struct Row { Vector2 direction; float fraction; bool moves; };
  // Each direction is tried just below, on and just above the limit. The middle row decides that
  // exactly a tenth already moves the circle; both signs are there because the test must go by the
  // length of the deflection.
  const Row rows[] = {
      {{1, 0}, 0.09f, false},  {{1, 0}, 0.10f, true},  {{1, 0}, 0.11f, true},
      {{-1, 0}, 0.09f, false}, {{-1, 0}, 0.10f, true}, {{-1, 0}, 0.11f, true},
      {{0, 1}, 0.09f, false},  {{0, 1}, 0.10f, true},  {{0, 1}, 0.11f, true},
      {{0, -1}, 0.09f, false}, {{0, -1}, 0.10f, true}, {{0, -1}, 0.11f, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "finger at (" << r.direction.x << ", " << r.direction.y << ") x "
                                    << r.fraction << " of the knob radius");
    eng::Input::Get().InjectPointerDown(0, StickBase() + r.direction * (r.fraction * knob));
    Run(3);
    ASSERT_TRUE(stick->HasInput());
    // One axis is zero in each row, so the sum is the deflected axis with its sign: for (-1, 0) at
    // 0.10 it is -0.1.
    EXPECT_NEAR(stick->GetXAxis() + stick->GetYAxis(), (r.direction.x + r.direction.y) * r.fraction, 1e-6f);
    EXPECT_EQ(player->State(), r.moves ? PlayerController::PlayerState::Moving : PlayerController::PlayerState::Shooting);
    EXPECT_EQ(player->TurningTowardsTouch(), !r.moves) << "inside the dead zone the circle aims at the finger";
    EXPECT_EQ(Velocity() == Vector2(0, 0), !r.moves);
    // Lifts the finger and lets three frames pass, so the next row starts from a released stick.
    eng::Input::Get().InjectPointerUp(0);
    Run(3);
  }
}

TEST_F(PlayerTest, AHiddenCircleNeitherFiresNorDrains) {
  StartAndPlay();
  world->ClearGame();
  EXPECT_FALSE(circle->activeInHierarchy());
  // Time for two shots at 0.8 s each, had the fire timer kept running on the hidden circle.
  RunSeconds(2.0f);
  EXPECT_EQ(Bullets(), 0u);
}

TEST_F(PlayerTest, StartingAgainDuringPlayGivesTheCircleALiveLabel) {
  StartAndPlay();
  GrowTo(4);
  // Restarts straight from play, without a death or ClearGame in between, at a moment when the
  // circle is scaled up and holds a label.
  world->StartGame();
  Run(1);
  EXPECT_EQ(player->Size(), 1);
  ASSERT_NE(player->CurrentSizeText(), nullptr);
  // The label comes from a pool, so a pointer that is not null could still lead to one that was
  // put back. Being active is what shows it is in use.
  EXPECT_TRUE(player->CurrentSizeText()->gameObject().activeInHierarchy());
  RunSeconds(0.3f);
  // A new run begins at plain scale 1, not at the 1.1 that ScaleForSize gives for size 1.
  EXPECT_FLOAT_EQ(circle->transform().localScale().x, 1);
  EXPECT_EQ(player->TrailTransform()->localScale(), Vector3(1, 1, 1));
  EXPECT_FLOAT_EQ(cameraObject->transform().position().z, -10);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The equipped shop item dresses the circle: its sprite, its label font and colour, its trail.
class PlayerShopItemTest : public ::testing::Test {
 protected:
  // Assets and save are added before the player, whose first look depends on both: the test
  // expects the first item's trail with no call to SetShopItem.
  void SetUp() override {
    auto* services = eng::GameObject::Create("Services");
    services->AddComponent<AssetController>(std::string(GAME_SOURCE_DIR) + "/assets");
    save = &services->AddComponent<SaveGameController>();
    player = &BuildPlayer(nullptr, PlayerSetup{});
    engine.RunFrames(1);
  }
  const eng::Sprite& CircleSprite() const {
    return player->PlayerTransform()->gameObject().GetComponent<eng::SpriteRenderer>()->sprite;
  }
  eng::Color TrailStartColor() const {
    return player->TrailTransform()->gameObject().GetComponent<eng::ParticleSystem>()->main.startColor;
  }

  // The data folder outlives the engine, so that the save made on quitting stays in it.
  testing_support::FreshGameData data{testing_support::FreshGameData::AgeGate::Asked,
                                      testing_support::FreshGameData::Settings::Defaults};
  // Has to stay declared after data: members are destroyed in reverse order, so the engine goes
  // first.
  eng::Engine engine;
  SaveGameController* save = nullptr;
  PlayerController* player = nullptr;
};

TEST_F(PlayerShopItemTest, EquippingAnotherItemChangesTheLookAtOnce) {
  const ShopItemData* first = AssetController::Instance->ShopItemAsset.Find(ShopItemType::ShopItem1);
  const ShopItemData* other = AssetController::Instance->ShopItemAsset.Find(ShopItemType::ShopItem7);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(CircleSprite().valid());
  EXPECT_EQ(TrailStartColor(), first->TrailColor);
  // A copy, not a reference, because CircleSprite() refers to the renderer's own sprite, which
  // SetShopItem is about to replace.
  const eng::Sprite before = CircleSprite();

  save->SaveGameData().CurrentEquippedShopItem = static_cast<int>(ShopItemType::ShopItem7);
  // Reads the equipped number from the save again. Writing the number alone is not relied on here,
  // and no frame is run before the checks.
  player->SetShopItem();
  EXPECT_FALSE(CircleSprite() == before);
  EXPECT_EQ(TrailStartColor(), other->TrailColor);
  EXPECT_EQ(player->FontColor(), other->FontColor);
  EXPECT_EQ(player->FontAsset(), other->FontAsset);

  // An equipped number that names no item falls back to the first item's look.
  save->SaveGameData().CurrentEquippedShopItem = 999;
  player->SetShopItem();
  EXPECT_EQ(TrailStartColor(), first->TrailColor);
}

}  // namespace
}  // namespace game
