#include "gameplay/autoplay/autoplay_brain.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gameplay/autoplay/autoplay_reach.h"

namespace game::autoplay {
namespace {

using eng::Vector2;

constexpr int kDirections = 16;
constexpr float kSampleStep = 0.05f;  // seconds between the points a path is checked at
constexpr float kGoalWeight = 2.0f;   // score per world unit of progress towards the goal
constexpr float kGoalLookAhead = 0.5f;

float Dot(Vector2 a, Vector2 b) { return Vector2::Dot(a, b); }

Vector2 ClampToField(Vector2 p, const FieldBounds& f, float inset = 0) {
  return {std::clamp(p.x, f.minX + inset, f.maxX - inset), std::clamp(p.y, f.minY + inset, f.maxY - inset)};
}

float EdgeDistance(Vector2 p, const FieldBounds& f) {
  return std::min(std::min(p.x - f.minX, f.maxX - p.x), std::min(p.y - f.minY, f.maxY - p.y));
}

// Unsigned angle between two unit vectors, in degrees.
float AngleBetween(Vector2 a, Vector2 b) {
  const float c = std::clamp(Dot(a, b), -1.0f, 1.0f);
  return std::acos(c) * eng::kRad2Deg;
}

}  // namespace

const char* IntentName(Intent intent) {
  switch (intent) {
    case Intent::Idle: return "idle";
    case Intent::Shoot: return "shoot";
    case Intent::Aim: return "aim";
    case Intent::Eat: return "eat";
    case Intent::Flee: return "flee";
    case Intent::Dodge: return "dodge";
    case Intent::Roam: return "roam";
  }
  return "?";
}

Vector2 AutoplayBrain::PredictEnemy(const EnemyView& enemy, float t, const FieldBounds& field) {
  if (enemy.hasGoal) {
    // A seeking enemy runs straight at its dot and, as far as can be known, stops there.
    const Vector2 towards = enemy.goal - enemy.position;
    const float distance = towards.Length();
    const float travel = enemy.velocity.Length() * t;
    if (distance <= 1e-4f || travel >= distance) return enemy.goal;
    return enemy.position + towards * (travel / distance);
  }
  return ClampToField(enemy.position + enemy.velocity * t, field);
}

float AutoplayBrain::InterceptTime(Vector2 from, const EnemyView& enemy, float delay, float bulletSpeed, float maxTime,
                                   const FieldBounds& field, Vector2& aimPoint) {
  if (bulletSpeed <= 0 || maxTime <= 0) return -1;
  auto gap = [&](float t) { return Vector2::Distance(PredictEnemy(enemy, delay + t, field), from) - bulletSpeed * t; };
  constexpr float kStep = 0.02f;
  // Until the earliest time it could, the bullet is still behind: those steps need no look.
  const float earliest = EarliestIntercept(from, enemy, delay, bulletSpeed, field);
  if (earliest > maxTime + 1e-6f) return -1;
  float previous = 0;
  if (earliest <= 0 && gap(0) <= 0) {
    aimPoint = PredictEnemy(enemy, delay, field);
    return 0;
  }
  float t = kStep;
  for (; t < earliest; t += kStep) previous = t;
  for (; t <= maxTime + 1e-6f; t += kStep) {
    if (gap(t) > 0) {
      previous = t;
      continue;
    }
    // The bullet overtakes the enemy between previous and t: narrow it down.
    float lo = previous, hi = t;
    for (int i = 0; i < 12; ++i) {
      const float mid = 0.5f * (lo + hi);
      (gap(mid) > 0 ? lo : hi) = mid;
    }
    aimPoint = PredictEnemy(enemy, delay + hi, field);
    return hi;
  }
  return -1;
}

void AutoplayBrain::CommittedDamage(const WorldView& view) {
  // The damage already flying at each enemy: bullets of the player on course to hit it first.
  _committed.assign(view.enemies.size(), 0);
  for (const BulletView& bullet : view.bullets) {
    if (!bullet.fromPlayer) continue;
    // Only the enemies it can meet, each over the times it can.
    _meetings.clear();
    float last = -1;
    for (std::size_t i = 0; i < view.enemies.size(); ++i) {
      const EnemyView& enemy = view.enemies[i];
      const TimeWindow window = MeetingWindow(bullet, enemy, bullet.radius + enemy.bodyRadius * 0.9f, view.field);
      if (window.empty()) continue;
      _meetings.push_back({i, window.from, window.to});
      last = std::max(last, window.to);
    }
    bool spent = false;
    for (float t = 0; t <= bullet.timeLeft && t <= last && !spent; t += kSampleStep) {
      const Vector2 at = bullet.position + bullet.direction * (bullet.speed * t);
      for (const Meeting& meeting : _meetings) {
        if (t < meeting.from || t > meeting.to) continue;
        const EnemyView& enemy = view.enemies[meeting.enemy];
        const float reach = bullet.radius + enemy.bodyRadius * 0.9f;
        if ((at - PredictEnemy(enemy, t, view.field)).SqrLength() < reach * reach) {
          _committed[meeting.enemy] += bullet.damage;
          spent = true;
          break;
        }
      }
    }
  }
}

void AutoplayBrain::FindThreats(const WorldView& view) {
  const Vector2 me = view.player.position;
  const float horizon = _tuning.horizon;
  _threats.playerOutside = OutsideField(me, view.field);
  _threats.bullets.clear();
  for (std::size_t i = 0; i < view.bullets.size(); ++i) {
    const BulletView& bullet = view.bullets[i];
    const float flight = std::min(horizon, bullet.timeLeft);
    if (bullet.fromPlayer || flight < 0) continue;
    const Vector2 end = bullet.position + bullet.direction * (bullet.speed * flight);
    _threats.bullets.push_back({i, DistanceToSegment(me, bullet.position, end)});
  }
  // The enemies' predicted positions at the times Danger samples them, the same for every path.
  _threats.trackLength = 0;
  for (float t = 0; t <= horizon; t += 2 * kSampleStep) ++_threats.trackLength;
  _threats.tracks.resize(view.enemies.size() * _threats.trackLength);
  _threats.enemyDistance.assign(view.enemies.size(), std::numeric_limits<float>::infinity());
  for (std::size_t i = 0; i < view.enemies.size(); ++i) {
    Vector2* track = &_threats.tracks[i * _threats.trackLength];
    std::size_t k = 0;
    for (float t = 0; t <= horizon; t += 2 * kSampleStep, ++k) {
      track[k] = PredictEnemy(view.enemies[i], t, view.field);
      _threats.enemyDistance[i] = std::min(_threats.enemyDistance[i], Vector2::Distance(track[k], me));
    }
  }
}

bool AutoplayBrain::DangerousEnemy(const WorldView& view, const EnemyView& enemy) const {
  // One of its bullets would end the run.
  return enemy.size >= view.player.size;
}

AutoplayBrain::Target AutoplayBrain::ChooseTarget(const WorldView& view, const std::vector<int>& committed) const {
  Target best;
  if (!view.player.canFire) return best;
  const PlayerView& player = view.player;
  const float maxTime = std::min(_tuning.maxFlightTime, view.bulletLifetime - 0.2f);
  const float delay = std::max(0.0f, player.timeToNextShot);
  float bestScore = 0;
  // Short flights hit; big enemies take several shots; keeping the same target avoids dithering.
  auto scoreOf = [&](const EnemyView& enemy, float flight) {
    float total = flight;
    if (enemy.size > player.size) total += 0.4f * static_cast<float>((enemy.size + player.size - 1) / player.size);
    if (enemy.id == _targetId) total -= 0.5f;
    if (enemy.shooting) total -= 0.5f;  // standing still, and firing at us
    return total;
  };
  for (std::size_t i = 0; i < view.enemies.size(); ++i) {
    const EnemyView& enemy = view.enemies[i];
    if (enemy.size <= 0 || committed[i] >= enemy.size) continue;
    // Not even its earliest intercept, straight ahead, would beat the best so far.
    if (best.index >= 0 &&
        scoreOf(enemy, EarliestIntercept(player.position, enemy, delay, view.bulletSpeed, view.field)) >= bestScore)
      continue;
    Vector2 aim;
    const float t = InterceptTime(player.position, enemy, delay, view.bulletSpeed, maxTime, view.field, aim);
    if (t < 0) continue;
    const Vector2 direction = (aim - player.position).Normalized();
    if (direction.SqrLength() == 0) continue;
    const float score = scoreOf(enemy, t + AngleBetween(player.up, direction) / 360.0f);
    if (best.index < 0 || score < bestScore) {
      best = {static_cast<int>(i), direction, t};
      bestScore = score;
    }
  }
  return best;
}

bool AutoplayBrain::ChooseDot(const WorldView& view, Vector2& goal) {
  const PlayerView& player = view.player;
  bool found = false;
  float bestCost = 0;
  for (const Vector2& dot : view.dots) {
    const float edge = EdgeDistance(dot, view.field);
    if (edge < -0.01f) continue;  // outside: it is about to be moved
    float cost = Vector2::Distance(dot, player.position);
    if (edge < 1.5f) cost += 4.0f * (1.5f - edge);
    if (_hasGoalDot && dot == _goalDot) cost -= 1.5f;  // keep to the dot chosen, or it dithers between two
    if (found && cost >= bestCost) continue;  // farther than a safe one: its safety does not matter
    bool safe = true;
    for (const EnemyView& enemy : view.enemies) {
      const float d = Vector2::Distance(dot, enemy.position);
      const bool dangerous = DangerousEnemy(view, enemy);
      const float keepOff = dangerous ? enemy.followRadius + player.radius + 1.0f
                                      : (enemy.size * 3 >= player.size ? enemy.attackRadius + player.radius + 0.5f
                                                                       : enemy.bodyRadius + player.radius + 0.5f);
      if (d < keepOff) {
        safe = false;
        break;
      }
    }
    if (!safe) continue;
    found = true;
    bestCost = cost;
    goal = dot;
  }
  return found;
}

Vector2 AutoplayBrain::RoamGoal(const WorldView& view) const {
  // Towards a shooting spot by the nearest enemy: outside the zone it would react to.
  const PlayerView& player = view.player;
  const EnemyView* nearest = nullptr;
  float nearestDistance = 0;
  for (const EnemyView& enemy : view.enemies) {
    const float d = Vector2::Distance(enemy.position, player.position);
    if (!nearest || d < nearestDistance) {
      nearest = &enemy;
      nearestDistance = d;
    }
  }
  if (!nearest) return ClampToField({0, 0}, view.field);
  const float keep = DangerousEnemy(view, *nearest) ? nearest->followRadius + player.radius + 1.5f
                                                     : nearest->attackRadius + player.radius + 2.0f;
  Vector2 away = (player.position - nearest->position).Normalized();
  if (away.SqrLength() == 0) away = (Vector2{0, 0} - nearest->position).Normalized();
  if (away.SqrLength() == 0) away = {0, 1};
  return ClampToField(nearest->position + away * keep, view.field, _tuning.wallMargin);
}

float AutoplayBrain::Danger(const WorldView& view, Vector2 velocity, bool forStanding, float* bulletPart,
                            float wallMargin) const {
  const PlayerView& player = view.player;
  const float horizon = _tuning.horizon;
  // The field holds the circle's centre in, not its rim.
  auto at = [&](float t) { return ClampToField(player.position + velocity * t, view.field); };
  // A hit that ends the run outweighs everything; a small one to a big circle hardly matters.
  auto harm = [&](int damage) {
    if (damage >= player.size) return 50.0f;
    return 1.0f + 30.0f * static_cast<float>(damage) / static_cast<float>(player.size);
  };
  // How far this path can take the circle from where it stands: a threat that stays farther than
  // its reach plus this cannot touch it.
  const float roam = velocity.Length() * horizon + _threats.playerOutside + kReachMargin;

  float bullets = 0;
  for (const Threats::NearBullet& near : _threats.bullets) {
    const BulletView& bullet = view.bullets[near.index];
    const float reach = player.radius + bullet.radius + 0.3f;
    if (near.distance >= reach + roam) continue;
    for (float t = 0; t <= horizon && t <= bullet.timeLeft; t += kSampleStep) {
      const Vector2 b = bullet.position + bullet.direction * (bullet.speed * t);
      if ((at(t) - b).SqrLength() < reach * reach) {
        bullets += harm(bullet.damage) * (1.0f + (horizon - t));  // sooner is worse
        break;
      }
    }
  }

  float rest = 0;
  for (std::size_t i = 0; i < view.enemies.size(); ++i) {
    const EnemyView& enemy = view.enemies[i];
    const bool dangerous = DangerousEnemy(view, enemy);
    const float contact = player.radius + enemy.bodyRadius + 0.3f;
    const float attack = enemy.attackRadius + player.radius + 0.4f;
    const float follow = enemy.followRadius + player.radius + 0.8f;
    float counted = contact;  // the farthest of the distances below that count on this path
    if (dangerous || !forStanding) counted = std::max(counted, attack);
    if (dangerous) counted = std::max(counted, follow);
    if (_threats.enemyDistance[i] >= counted + roam) continue;
    const Vector2* track = &_threats.tracks[i * _threats.trackLength];
    float worst = 0;
    std::size_t k = 0;
    for (float t = 0; t <= horizon; t += 2 * kSampleStep, ++k) {
      const float d = Vector2::Distance(at(t), track[k]);
      if (d < contact) worst = std::max(worst, dangerous ? 30.0f : 8.0f);
      // A smaller enemy's shots can be seen coming and dodged: standing in its reach to shoot is fine.
      if (d < attack && (dangerous || !forStanding)) worst = std::max(worst, 0.6f * harm(enemy.size));
      if (dangerous && d < follow) worst = std::max(worst, 1.0f + 3.0f * (1.0f - d / follow));
    }
    rest += worst;
  }

  // Room to dodge: walls at the back are a trap when moving; standing by one is fine.
  if (!forStanding && wallMargin > 0)
    for (float t : {0.5f * horizon, horizon}) {
      const float edge = EdgeDistance(at(t), view.field);
      if (edge < wallMargin) rest += 1.5f * (wallMargin - edge) / wallMargin;
    }

  if (bulletPart) *bulletPart = bullets;
  return bullets + rest;
}

Decision AutoplayBrain::Move(const WorldView& view, Vector2 goal, bool hasGoal, Intent goalIntent) const {
  const PlayerView& player = view.player;
  // Heading for a dot by the edge means going near the edge.
  const float wallMargin =
      hasGoal ? std::clamp(EdgeDistance(goal, view.field) - 0.3f, 0.0f, _tuning.wallMargin) : _tuning.wallMargin;
  float stayBullets = 0;
  const float stayDanger = Danger(view, {}, false, &stayBullets, wallMargin);

  Decision decision;
  decision.goal = goal;
  float bestScore = -stayDanger;  // standing still makes no progress
  int best = -1;
  int bestForGoal = -1;
  float bestProgress = 0;
  for (int i = 0; i < kDirections; ++i) {
    const float angle = 2.0f * eng::kPi * static_cast<float>(i) / kDirections;
    const Vector2 direction{std::cos(angle), std::sin(angle)};
    const Vector2 velocity = direction * player.speed;
    float progress = 0;
    if (hasGoal) {
      // How much nearer the path comes to the goal: passing over a near dot counts in full.
      const Vector2 later = ClampToField(player.position + velocity * kGoalLookAhead, view.field);
      progress = Vector2::Distance(player.position, goal) - DistanceToSegment(goal, player.position, later);
    }
    if (bestForGoal < 0 || progress > bestProgress) {
      bestForGoal = i;
      bestProgress = progress;
    }
    const float score = kGoalWeight * progress - Danger(view, velocity, false, nullptr, wallMargin);
    if (score > bestScore + 1e-4f) {
      bestScore = score;
      best = i;
    }
  }
  if (best < 0) {
    decision.intent = stayBullets > 0 ? Intent::Dodge : goalIntent;
    return decision;  // stay put, finger lifted
  }

  // Straight at a goal that is nearer than a full stride: no further than needed.
  const float angle = 2.0f * eng::kPi * static_cast<float>(best) / kDirections;
  Vector2 direction{std::cos(angle), std::sin(angle)};
  if (hasGoal && best == bestForGoal && stayDanger <= _tuning.standDangerLimit) {
    const Vector2 towards = goal - player.position;
    if (towards.SqrLength() > 1e-6f) direction = towards.Normalized();
  }
  decision.stick = {true, direction};
  if (stayBullets > 0)
    decision.intent = Intent::Dodge;
  else if (stayDanger > _tuning.standDangerLimit)
    decision.intent = Intent::Flee;
  else
    decision.intent = goalIntent;
  return decision;
}

Decision AutoplayBrain::Decide(const WorldView& view) {
  if (!view.playing) {
    Reset();
    return {};
  }
  const PlayerView& player = view.player;
  CommittedDamage(view);
  const Target target = ChooseTarget(view, _committed);
  FindThreats(view);
  const float stayDanger = Danger(view, {}, true);

  if (target.index >= 0 && stayDanger <= _tuning.standDangerLimit) {
    const EnemyView& enemy = view.enemies[static_cast<std::size_t>(target.index)];
    _targetId = enemy.id;
    Decision decision;
    decision.targetEnemyId = enemy.id;
    decision.goal = player.position + target.aimDirection * (target.flightTime * view.bulletSpeed);
    // Close enough when the bullet passes within a little over half the enemy's body.
    const float distance = std::max(0.5f, target.flightTime * view.bulletSpeed);
    const float tolerance = std::clamp(std::atan2(enemy.bodyRadius * 0.6f, distance) * eng::kRad2Deg, 1.0f, 12.0f);
    const float error = AngleBetween(player.up, target.aimDirection);
    if (error <= tolerance || (player.timeToNextShot > _tuning.aimLeadTime && error <= 25.0f)) {
      decision.intent = Intent::Shoot;  // stand: the fire timer only runs while standing
      return decision;
    }
    decision.intent = Intent::Aim;
    decision.stick = {true, target.aimDirection * _tuning.aimPush};
    return decision;
  }

  Vector2 goal;
  _hasGoalDot = ChooseDot(view, goal);
  if (_hasGoalDot) {
    _goalDot = goal;
    return Move(view, goal, true, Intent::Eat);
  }
  return Move(view, RoamGoal(view), true, Intent::Roam);
}

}  // namespace game::autoplay
