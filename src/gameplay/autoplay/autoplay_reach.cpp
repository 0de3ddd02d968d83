#include "gameplay/autoplay/autoplay_reach.h"

#include <algorithm>
#include <cmath>

namespace game::autoplay {

using eng::Vector2;

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a;
  const float length2 = ab.SqrLength();
  const float t = length2 > 0 ? std::clamp(Vector2::Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
  return Vector2::Distance(p, a + ab * t);
}

float OutsideField(Vector2 p, const FieldBounds& field) {
  const Vector2 inside{std::clamp(p.x, field.minX, field.maxX), std::clamp(p.y, field.minY, field.maxY)};
  return Vector2::Distance(p, inside);
}

float EnemyDrift(const EnemyView& enemy, float t, const FieldBounds& field) {
  // Pulling a point into the field never moves it farther from another point inside: the
  // prediction drifts by the enemy's travel, plus the pull when it starts outside.
  return enemy.velocity.Length() * t + OutsideField(enemy.position, field);
}

float EarliestIntercept(Vector2 from, const EnemyView& enemy, float delay, float bulletSpeed,
                        const FieldBounds& field) {
  // Before the bullet has flown the gap that remains after the enemy's best run towards it, the
  // enemy is still ahead of it.
  const float speed = enemy.velocity.Length();
  const float gap = Vector2::Distance(enemy.position, from) - EnemyDrift(enemy, delay, field);
  return std::max(0.0f, gap / (bulletSpeed + speed) - kReachMargin);
}

TimeWindow MeetingWindow(const BulletView& bullet, const EnemyView& enemy, float reach, const FieldBounds& field) {
  // They can meet at t only if |w + u t| < r + s t: the bullet (w away, flying at u) within reach
  // of where the enemy could have got to (drifting at s from a start pulled in by the field).
  // Squared, that is a t² + b t + c < 0.
  const double s = enemy.velocity.Length();
  const double r = reach + OutsideField(enemy.position, field) + kReachMargin;
  const Vector2 w = bullet.position - enemy.position;
  const Vector2 u = bullet.direction * bullet.speed;
  const double a = static_cast<double>(u.SqrLength()) - s * s;
  const double b = 2.0 * (static_cast<double>(Vector2::Dot(w, u)) - r * s);
  const double c = static_cast<double>(w.SqrLength()) - r * r;
  TimeWindow window{0, bullet.timeLeft};
  if (a <= 1e-6) return window;  // as fast as the bullet: no bound worth the trouble
  const double discriminant = b * b - 4 * a * c;
  if (discriminant < 0) return {};
  const double root = std::sqrt(discriminant);
  const double first = (-b - root) / (2 * a), last = (-b + root) / (2 * a);
  window.from = std::max(window.from, static_cast<float>(first) - kReachMargin);
  window.to = std::min(window.to, static_cast<float>(last) + kReachMargin);
  return window;
}

}  // namespace game::autoplay
