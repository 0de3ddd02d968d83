#pragma once
// How near the things on the field can come within a time, as lower bounds the autoplay brain uses
// to skip what cannot matter: a bullet that cannot reach the circle on any path it tries, an enemy
// too far to hit in the shot's time, a pair of bullet and enemy that never meet. Every bound is
// conservative (it leaves a margin for rounding), so skipping changes no decision, only its cost.
#include "gameplay/autoplay/autoplay_view.h"

namespace game::autoplay {

// A thing is left out only when it misses by more than this (world units, or seconds).
constexpr float kReachMargin = 1e-3f;

float DistanceToSegment(eng::Vector2 p, eng::Vector2 a, eng::Vector2 b);

// How far outside the field a position is: the predictions pull it in first.
float OutsideField(eng::Vector2 p, const FieldBounds& field);

// A bound on how far the brain's prediction of the enemy moves in t seconds.
float EnemyDrift(const EnemyView& enemy, float t, const FieldBounds& field);

// A time before which a bullet fired from `from` after `delay` seconds cannot have caught the
// enemy (0 when it may be at once).
float EarliestIntercept(eng::Vector2 from, const EnemyView& enemy, float delay, float bulletSpeed,
                        const FieldBounds& field);

// The times within which a bullet can come within `reach` of the enemy (empty when from > to),
// for a bullet that flies `timeLeft` seconds more.
struct TimeWindow {
  float from = 0;
  float to = -1;
  bool empty() const { return from > to; }
};
TimeWindow MeetingWindow(const BulletView& bullet, const EnemyView& enemy, float reach, const FieldBounds& field);

}  // namespace game::autoplay
