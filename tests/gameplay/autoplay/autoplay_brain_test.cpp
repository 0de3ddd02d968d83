#include "gameplay/autoplay/autoplay_brain.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game::autoplay {
namespace {

using eng::Vector2;

float DegreesBetween(Vector2 a, Vector2 b) {
  const float c = Vector2::Dot(a.Normalized(), b.Normalized());
  return std::acos(std::fmax(-1.0f, std::fmin(1.0f, c))) * eng::kRad2Deg;
}

// An enemy as the game builds it: body 0.5, follow zone 6 and attack zone 3.5, scaled by size.
EnemyView MakeEnemy(int id, Vector2 position, int size, Vector2 velocity = {}) {
  const float scale = static_cast<float>(size) * 0.1f + 1.0f;
  EnemyView e;
  e.id = id;
  e.position = position;
  e.velocity = velocity;
  e.size = size;
  e.bodyRadius = 0.5f * scale;
  e.followRadius = 6.0f * scale;
  e.attackRadius = 3.5f * scale;
  return e;
}

WorldView Field(int playerSize, Vector2 at = {}) {
  WorldView view;
  view.playing = true;
  view.player.position = at;
  view.player.size = playerSize;
  view.player.radius = 0.5f * (static_cast<float>(playerSize) * 0.1f + 1.0f);
  view.player.timeToNextShot = 0.1f;
  return view;
}

TEST(AutoplayBrainTest, LiftsTheFingerWhenNoRunIsOn) {
  AutoplayBrain brain;
  WorldView view = Field(3);
  view.playing = false;
  view.dots = {{2, 0}};
  const Decision d = brain.Decide(view);
  EXPECT_EQ(d.intent, Intent::Idle);
  EXPECT_FALSE(d.stick.touch);
}

TEST(AutoplayBrainTest, HeadsForTheNearestSafeDot) {
  struct Case {
    const char* name;
    Vector2 from;
    std::vector<Vector2> dots;
    std::vector<EnemyView> enemies;
    Vector2 expected;
  };
  const Case cases[] = {
      {"nearest of three", {}, {{-6, 0}, {3, 1}, {0, 9}}, {}, {3, 1}},
      // The nearer dot lies by a bigger enemy: the bot takes the farther one.
      {"skips a dot by a bigger enemy", {}, {{4, 0}, {-7, 0}}, {MakeEnemy(1, {6, 8}, 8)}, {-7, 0}},
      // A dot hard against the field's edge costs more than its distance.
      {"keeps off the edge", {0, -12}, {{0, -19.9f}, {9, -12}}, {}, {9, -12}},
      // Nearer than one stride: passing over it still counts as getting there.
      {"a dot within a stride", {}, {{0.9f, 0.1f}, {6, 6}}, {}, {0.9f, 0.1f}},
  };
  for (const Case& c : cases) {
    AutoplayBrain brain;
    WorldView view = Field(2, c.from);
    view.player.canFire = false;  // nothing to shoot: only the dots count
    view.dots = c.dots;
    view.enemies = c.enemies;
    const Decision d = brain.Decide(view);
    EXPECT_EQ(d.intent, Intent::Eat) << c.name;
    EXPECT_EQ(d.goal, c.expected) << c.name;
    ASSERT_TRUE(d.stick.touch) << c.name;
    EXPECT_NEAR(d.stick.axes.Length(), 1.0f, 1e-4f) << c.name;
    EXPECT_LT(DegreesBetween(d.stick.axes, c.expected - view.player.position), 12.0f) << c.name;
  }
}

TEST(AutoplayBrainTest, FleesABiggerEnemyThatCameClose) {
  for (float side : {1.0f, -1.0f}) {
    AutoplayBrain brain;
    WorldView view = Field(2);
    view.enemies = {MakeEnemy(1, {2.5f * side, 0.5f}, 6, {-1.5f * side, 0})};
    view.dots = {{3 * side, 0}};  // the bait next to it is not worth it
    const Decision d = brain.Decide(view);
    EXPECT_EQ(d.intent, Intent::Flee) << "side " << side;
    ASSERT_TRUE(d.stick.touch);
    EXPECT_LT(d.stick.axes.x * side, -0.5f) << "moves away, side " << side;
  }
}

TEST(AutoplayBrainTest, FightsASmallerEnemyFromOutsideItsZones) {
  AutoplayBrain brain;
  WorldView view = Field(5);
  view.enemies = {MakeEnemy(7, {9, 0}, 2)};
  view.dots = {{-3, 0}};

  // Facing away: a light push turns the circle towards the enemy without walking off.
  view.player.up = {0, 1};
  Decision d = brain.Decide(view);
  EXPECT_EQ(d.intent, Intent::Aim);
  EXPECT_EQ(d.targetEnemyId, 7);
  ASSERT_TRUE(d.stick.touch);
  EXPECT_LT(DegreesBetween(d.stick.axes, {1, 0}), 1.0f);
  const float strongest = std::fmax(std::fabs(d.stick.axes.x), std::fabs(d.stick.axes.y));
  EXPECT_GE(strongest, 0.1f) << "past the dead zone, or the circle would not turn";
  EXPECT_LT(d.stick.axes.Length(), 0.3f);

  // Facing it: let go, stand and fire.
  view.player.up = {1, 0};
  d = brain.Decide(view);
  EXPECT_EQ(d.intent, Intent::Shoot);
  EXPECT_FALSE(d.stick.touch);
}

TEST(AutoplayBrainTest, LeadsAMovingTargetAndReaimsJustBeforeTheShot) {
  AutoplayBrain brain;
  WorldView view = Field(4);
  view.enemies = {MakeEnemy(1, {10, 0}, 1, {0, 2})};
  view.player.up = Vector2{10, 5}.Normalized();  // roughly ahead of it, a few degrees off

  // Most of the fire interval still to stand: a small error is left alone, the fire timer runs.
  view.player.timeToNextShot = 0.7f;
  Decision d = brain.Decide(view);
  EXPECT_EQ(d.intent, Intent::Shoot);

  // Just before the shot: turn to where the enemy will be when the bullet gets there.
  view.player.timeToNextShot = 0.05f;
  d = brain.Decide(view);
  ASSERT_EQ(d.intent, Intent::Aim);
  Vector2 aim;
  const float t = AutoplayBrain::InterceptTime({}, view.enemies[0], 0.05f, 5, 4, view.field, aim);
  ASSERT_GT(t, 0);
  EXPECT_LT(DegreesBetween(d.stick.axes, aim), 0.5f);
  EXPECT_NEAR(Vector2::Distance(aim, view.enemies[0].position + Vector2{0, 2} * (0.05f + t)), 0, 0.01f);
  EXPECT_NEAR(aim.Length(), 5 * t, 0.05f) << "the bullet gets there at the same time";
  EXPECT_GT(aim.y, 4.0f);
}

TEST(AutoplayBrainTest, DodgesABulletOnCourse) {
  AutoplayBrain brain;
  WorldView view = Field(3);
  view.enemies = {MakeEnemy(1, {0, 12}, 2)};
  BulletView bullet;
  bullet.position = {0, 4};
  bullet.direction = {0, -1};
  bullet.damage = 2;
  view.bullets = {bullet};
  const Decision d = brain.Decide(view);
  EXPECT_EQ(d.intent, Intent::Dodge);
  ASSERT_TRUE(d.stick.touch);
  EXPECT_GT(std::fabs(d.stick.axes.x), 0.7f) << "sideways, out of the bullet's line";
}

TEST(AutoplayBrainTest, DoesNotSpendShotsOnAnEnemyAlreadyDoomed) {
  AutoplayBrain brain;
  WorldView view = Field(3);
  view.enemies = {MakeEnemy(1, {8, 0}, 2)};
  view.dots = {{0, -4}};
  BulletView mine;
  mine.fromPlayer = true;
  mine.position = {2, 0};
  mine.direction = {1, 0};
  mine.damage = 3;
  view.bullets = {mine};
  Decision d = brain.Decide(view);
  EXPECT_EQ(d.intent, Intent::Eat);

  // A bullet too weak to finish it leaves it a target.
  view.bullets[0].damage = 1;
  d = brain.Decide(view);
  EXPECT_NE(d.intent, Intent::Eat);
  EXPECT_EQ(d.targetEnemyId, 1);
}

TEST(AutoplayBrainTest, HeldFireMeansEatingInstead) {
  AutoplayBrain brain;
  WorldView view = Field(3);
  view.player.canFire = false;  // the start phase
  view.enemies = {MakeEnemy(1, {9, 0}, 1)};
  view.dots = {{-2, 2}};
  const Decision d = brain.Decide(view);
  EXPECT_EQ(d.intent, Intent::Eat);
  EXPECT_EQ(d.targetEnemyId, -1);
}

}  // namespace
}  // namespace game::autoplay
