// The bounds the bot's brain skips work by must never leave out what looking would have found: a
// bound that is too tight would quietly change its decisions. Checked against fine sampling over
// many made-up fields, with enemies that seek dots, stand, run, or start outside the field.
#include "gameplay/autoplay/autoplay_reach.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "gameplay/autoplay/autoplay_brain.h"

namespace game::autoplay {
namespace {

using eng::Vector2;

struct Scene {
  FieldBounds field;
  EnemyView enemy;
  BulletView bullet;
  Vector2 player;
};

Scene RandomScene(std::mt19937& random, int kind) {
  auto uniform = [&random](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  Scene s;
  s.player = {uniform(-16, 16), uniform(-20, 20)};
  s.enemy.position = kind == 3 ? Vector2{uniform(-19, 19), uniform(20.5f, 23)}  // coming in from above
                               : Vector2{uniform(-16, 16), uniform(-20, 20)};
  s.enemy.velocity = kind == 0 ? Vector2{} : Vector2{uniform(-3, 3), uniform(-3, 3)};
  s.enemy.bodyRadius = uniform(0.5f, 1.5f);
  if (kind == 2) {
    s.enemy.hasGoal = true;
    s.enemy.goal = s.enemy.position + Vector2{uniform(-4, 4), uniform(-4, 4)};
  }
  const float angle = uniform(0, 2 * eng::kPi);
  s.bullet.position = {uniform(-16, 16), uniform(-20, 20)};
  s.bullet.direction = {std::cos(angle), std::sin(angle)};
  s.bullet.speed = uniform(4, 7);
  s.bullet.timeLeft = uniform(0, 5);
  s.bullet.radius = uniform(0.2f, 0.5f);
  return s;
}

// The intercept as the brain worked it out before it skipped any step: every step looked at.
float SteppedIntercept(Vector2 from, const EnemyView& enemy, float delay, float bulletSpeed, float maxTime,
                       const FieldBounds& field) {
  auto gap = [&](float t) {
    return Vector2::Distance(AutoplayBrain::PredictEnemy(enemy, delay + t, field), from) - bulletSpeed * t;
  };
  if (gap(0) <= 0) return 0;
  float previous = 0;
  for (float t = 0.02f; t <= maxTime + 1e-6f; t += 0.02f) {
    if (gap(t) > 0) {
      previous = t;
      continue;
    }
    float lo = previous, hi = t;
    for (int i = 0; i < 12; ++i) {
      const float mid = 0.5f * (lo + hi);
      (gap(mid) > 0 ? lo : hi) = mid;
    }
    return hi;
  }
  return -1;
}

TEST(AutoplayReachTest, TheBoundsHoldEverywhereTheSamplesLook) {
  std::mt19937 random(2024);
  constexpr float kFine = 0.005f;
  int meetings = 0, intercepts = 0;
  for (int i = 0; i < 4000; ++i) {
    const Scene s = RandomScene(random, i % 4);
    const float reach = s.bullet.radius + s.enemy.bodyRadius * 0.9f;
    const TimeWindow window = MeetingWindow(s.bullet, s.enemy, reach, s.field);
    for (float t = 0; t <= 6; t += kFine) {
      const Vector2 enemy = AutoplayBrain::PredictEnemy(s.enemy, t, s.field);
      ASSERT_LE(Vector2::Distance(enemy, s.enemy.position), EnemyDrift(s.enemy, t, s.field) + kReachMargin)
          << "scene " << i << " at " << t;
      if (t > s.bullet.timeLeft) continue;
      const Vector2 bullet = s.bullet.position + s.bullet.direction * (s.bullet.speed * t);
      if (Vector2::Distance(bullet, enemy) >= reach) continue;
      ++meetings;
      ASSERT_FALSE(window.empty()) << "scene " << i << " meets at " << t;
      ASSERT_GE(t, window.from) << "scene " << i;
      ASSERT_LE(t, window.to) << "scene " << i;
    }
    // Before the earliest intercept the enemy is still ahead of the bullet.
    const float delay = (i % 3) * 0.2f;
    const float earliest = EarliestIntercept(s.player, s.enemy, delay, s.bullet.speed, s.field);
    for (float t = 0; t < earliest; t += kFine)
      ASSERT_GT(Vector2::Distance(AutoplayBrain::PredictEnemy(s.enemy, delay + t, s.field), s.player),
                s.bullet.speed * t)
          << "scene " << i << " at " << t;
    Vector2 aim;
    const float hit = AutoplayBrain::InterceptTime(s.player, s.enemy, delay, s.bullet.speed, 3.2f, s.field, aim);
    EXPECT_EQ(hit, SteppedIntercept(s.player, s.enemy, delay, s.bullet.speed, 3.2f, s.field)) << "scene " << i;
    if (hit >= 0) {
      ++intercepts;
      EXPECT_GE(hit, earliest) << "scene " << i;
    }
  }
  // The made-up fields do hold meetings and hits to check against.
  EXPECT_GT(meetings, 1000);
  EXPECT_GT(intercepts, 1000);
}

}  // namespace
}  // namespace game::autoplay
