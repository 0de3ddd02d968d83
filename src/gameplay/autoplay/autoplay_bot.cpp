/*
 * Turns the live game into a plain view for the brain and the brain's answer into one injected
 * finger. Each OnAfterFrame observes the field, infers the damage taken, feeds the run tracker,
 * decides, moves the finger and then lets the screen tapper act. Enemy ids and enemy bullets are
 * carried from one frame to the next in sorted lists, so the order of these steps matters. Finish
 * closes the last run and gives the totals.
 */
#include "gameplay/autoplay/autoplay_bot.h"

#include <algorithm>
#include <cmath>

#include "gameplay/autoplay/autoplay_run_tracker.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/enemies/enemy_zones.h"
#include "gameplay/joystick/joystick_controller.h"
#include "gameplay/player/player_controller.h"
#include "gameplay/projectiles/projectile.h"
#include "gameplay/projectiles/projectile_setup.h"
#include "gameplay/world/world_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/rect_transform.h"

namespace game {
namespace {

using State = WorldController::GameStateType;
using eng::Vector2;

// When this is false the brain picks no target and goes for dots or roams instead.
bool FireAllowed(State state) { return state == State::GamePlaying || state == State::GameContinuePlaying; }

float WorldRadius(const eng::CircleCollider2D* collider, float fallback) {
  return collider ? collider->worldRadius() : fallback;
}

// The zone's collider is looked up on the zone's own object, which may be a child of the enemy.
// The fallback covers a missing zone as well as a missing collider.
template <class Zone>
float ZoneRadius(const Enemy& enemy, float fallback) {
  const Zone* zone = enemy.gameObject().GetComponentInChildren<Zone>();
  if (!zone) return fallback;
  return WorldRadius(zone->gameObject().template GetComponent<eng::CircleCollider2D>(), fallback);
}

// The entry for key in a list sorted by key, or null.
template <class Entry, class Key>
const Entry* FindSorted(const std::vector<Entry>& list, const Key* key) {
  auto it = std::lower_bound(list.begin(), list.end(), key, [](const Entry& e, const Key* k) { return e.first < k; });
  return it != list.end() && it->first == key ? &*it : nullptr;
}

// FindSorted searches by halves, so a list must pass through here before it is looked up.
template <class Entry>
void SortByKey(std::vector<Entry>& list) {
  std::sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) { return a.first < b.first; });
}

}  // namespace

// Speed and lifetime are read once and then used for every bullet on the field, whoever fired it.
void AutoplayBot::OnCreate() {
  const ProjectileSetup bullets = ProjectileSetup::FromSceneSettings();
  _bulletSpeed = bullets.projectile.movementSpeed;
  _bulletLifetime = bullets.projectile.maxPoolTime;
}

// Lifting first keeps the stick from staying held by a finger that nobody moves any more.
void AutoplayBot::OnDisable() {
  Lift();
  _screens.Release();
}

void AutoplayBot::SetSkill(float skill) { _skill = std::clamp(skill, 0.0f, 1.0f); }

bool AutoplayBot::PlaysThisFrame() {
  // Plays in whole seconds: the skill's share of them, spread evenly.
  constexpr long kWindow = 60;
  // At a skill of 0.25 the floor rises only in windows 3, 7, 11 and so on, so one window of 60
  // frames in four is played. The count advances only on frames in play, because the caller tests
  // that first.
  const long window = _skillFrames++ / kWindow;
  return std::floor((window + 1) * _skill) > std::floor(window * _skill);
}

void AutoplayBot::OnAfterFrame() {
  Observe();
  // Must follow Observe, whose player position it stores for the next frame, and runs even without
  // a world so that its record of bullets stays current.
  const int damage = DamageSeenThisFrame();
  if (WorldController* world = WorldController::Instance) {
    autoplay::FrameObservation frame;
    frame.state = world->GameState();
    frame.level = world->Level();
    frame.enemiesLeft = world->EnemiesLeft();
    frame.totalEnemies = world->TotalEnemies();
    frame.playerSize = PlayerController::Instance ? PlayerController::Instance->Size() : 0;
    frame.damageTaken = damage;
    if (PlayerController::Instance) frame.dotsEaten = PlayerController::Instance->DotsEaten();
    if (_tracker.Observe(frame)) ReportClosedRun();
  }
  _lastDecision = _brain.Decide(_view);
  if (_view.playing && !PlaysThisFrame()) {
    // Resting: the thumb holds the stick against the bottom edge, so the circle neither turns
    // nor fires.
    _lastDecision.stick = {true, {0, -1}};
  }
  // A decision without a touch lifts the finger, which is how the bot stands still to fire.
  Apply(_lastDecision.stick);
  _screens.AfterFrame();
}

void AutoplayBot::Observe() {
  _view.Clear();
  _view.bulletSpeed = _bulletSpeed;
  _view.bulletLifetime = _bulletLifetime;
  WorldController* world = WorldController::Instance;
  PlayerController* player = PlayerController::Instance;
  JoystickController* joystick = JoystickController::Instance;
  eng::Transform* circle = player ? player->PlayerTransform() : nullptr;
  // With any of these absent the view stays as cleared, and the enemy ids of the last complete
  // frame are kept.
  if (!world || !player || !joystick || !circle) return;
  const State state = world->GameState();
  _view.playing = autoplay::RunInPlay(state) && !player->IsDead() && circle->gameObject().activeInHierarchy() &&
                  joystick->JoystickEnabled();

  autoplay::PlayerView& me = _view.player;
  me.position = circle->position();
  me.up = Vector2(circle->up()).Normalized();
  me.size = player->Size();
  me.radius = WorldRadius(circle->gameObject().GetComponent<eng::CircleCollider2D>(), 0.5f);
  // The brain multiplies this by times in seconds to predict a path, so it has to be in world
  // units a second.
  me.speed = player->MovementSpeed() * eng::Time::fixedDeltaTime;
  // A fire rate of 0.5 with the timer at 0.2 leaves 0.3 seconds; an overdue shot counts as 0.
  me.timeToNextShot = std::max(0.0f, player->FireRate() - player->AttackTimer());
  me.canFire = FireAllowed(state);

  for (eng::GameObject* dot : world->PickUpObjectList())
    if (dot && dot->activeInHierarchy()) _view.dots.push_back(dot->transform().position());

  _nextEnemyIds.clear();
  for (Enemy* enemy : world->EnemyList()) {
    if (!enemy || !enemy->IsAlive() || enemy->Size() <= 0) continue;
    // The brain favours its current target by id, so an enemy keeps its number from frame to
    // frame. One that is skipped for a frame gets a new number when it returns.
    const EnemyId* known = FindSorted(_enemyIds, static_cast<const Enemy*>(enemy));
    const int id = known ? known->second : _nextEnemyId++;
    _nextEnemyIds.emplace_back(enemy, id);
    autoplay::EnemyView view;
    view.id = id;
    view.position = enemy->transform().position();
    if (auto* body = enemy->gameObject().GetComponent<eng::Rigidbody2D>()) view.velocity = body->velocity;
    view.size = enemy->Size();
    view.bodyRadius = WorldRadius(enemy->BodyCollider(), 0.5f);
    view.followRadius = ZoneRadius<EnemyFollow>(*enemy, 6.0f);
    view.attackRadius = ZoneRadius<EnemyAttack>(*enemy, 3.5f);
    view.shooting = enemy->State() == Enemy::EnemyState::Shooting;
    eng::GameObject* goal = enemy->TargetPickup();
    // With a goal the brain predicts a run that ends at the dot; without one it extends the
    // velocity in a straight line.
    if (enemy->State() == Enemy::EnemyState::Seeking && goal && goal->activeInHierarchy()) {
      view.hasGoal = true;
      view.goal = goal->transform().position();
    }
    _view.enemies.push_back(view);
  }
  // Sorted only now, since the lookups above use last frame's list, which the swap then replaces.
  SortByKey(_nextEnemyIds);
  std::swap(_enemyIds, _nextEnemyIds);

  for (Projectile* projectile : world->ProjectileList()) {
    if (!projectile || !projectile->InFlight()) continue;
    autoplay::BulletView bullet;
    bullet.position = projectile->transform().position();
    bullet.direction = Vector2(projectile->Direction()).Normalized();
    bullet.speed = _bulletSpeed;
    bullet.radius = WorldRadius(projectile->gameObject().GetComponent<eng::CircleCollider2D>(), 0.3f);
    // With a lifetime of 5 and a timer at 4.2, the brain checks this bullet's path for 0.8 seconds
    // more.
    bullet.timeLeft = std::max(0.0f, _bulletLifetime - projectile->PoolTimer());
    bullet.damage = projectile->DamageValue();
    bullet.fromPlayer = projectile->Type() == Projectile::ProjectileType::Player;
    _view.bullets.push_back(bullet);
  }
}

int AutoplayBot::DamageSeenThisFrame() {
  // An enemy bullet that was next to the circle last frame and is gone now (not at the end of its
  // life) hit it; a drain timer that started over drained one point.
  int damage = 0;
  std::vector<EnemyBullet>& now = _nextEnemyBullets;
  now.clear();
  if (WorldController* world = WorldController::Instance) {
    for (Projectile* projectile : world->ProjectileList()) {
      if (!projectile || !projectile->InFlight() || projectile->Type() != Projectile::ProjectileType::Enemy) continue;
      now.push_back({projectile, {projectile->transform().position(), projectile->PoolTimer(), projectile->DamageValue()}});
    }
  }
  SortByKey(now);
  // Twice the travel of the longer step, as slack for movement since the last look: at speed 5 and
  // a step of 0.02 seconds it is 0.2 units.
  const float frameTravel = _bulletSpeed * std::max(eng::Time::deltaTime(), eng::Time::fixedDeltaTime) * 2.0f;
  for (const auto& [projectile, seen] : _enemyBullets) {
    const EnemyBullet* still = FindSorted(now, projectile);
    // A timer that went backwards means the same pooled object is already flying as a new shot, so
    // the old one has ended.
    const bool gone = !still || still->second.poolTimer < seen.poolTimer;
    // Bullets within 0.1 seconds of their lifetime are taken to have expired, not hit.
    if (!gone || seen.poolTimer >= _bulletLifetime - 0.1f) continue;
    // The circle's radius, half a unit for the bullet and the slack: 0.5 + 0.5 + 0.2 gives 1.2
    // units.
    const float reach = _lastPlayerRadius + 0.5f + frameTravel;
    if ((seen.position - _lastPlayerPosition).SqrLength() <= reach * reach) damage += seen.damage;
  }
  std::swap(_enemyBullets, now);

  PlayerController* player = PlayerController::Instance;
  if (player) {
    const float drain = player->HealthDrainTimer();
    // Only a drop of more than 0.5 counts as a restart: 0.9 to 0.1 does, 0.6 to 0.3 does not.
    if (player->HealthDrainTimerRunning() && drain + 0.5f < _lastDrainTimer) damage += 1;
    _lastDrainTimer = drain;
  }
  // Stored after the comparison above, which needs the circle where it was last frame, beside the
  // bullets of that frame.
  _lastPlayerPosition = _view.player.position;
  _lastPlayerRadius = _view.player.radius;
  return damage;
}

void AutoplayBot::Apply(const autoplay::StickCommand& stick) {
  JoystickController* joystick = JoystickController::Instance;
  if (!stick.touch || !joystick) {
    Lift();
    return;
  }
  const auto* base = joystick->gameObject().GetComponent<eng::RectTransform>();
  const Vector2 centre = base ? Vector2(base->position()) : Vector2(joystick->transform().position());
  const float reach = joystick->KnobMovementRadiusInPixels();
  Vector2 axes = stick.axes;
  // Only pushes longer than 1 are shortened, so (1, 1) becomes about (0.71, 0.71). Shorter ones
  // keep their length, because aiming relies on a light push.
  if (axes.SqrLength() > 1) axes = axes.Normalized();
  const Vector2 point = centre + axes * reach;
  eng::Input& input = eng::Input::Get();
  if (!_fingerDown) {
    input.InjectPointerDown(kFingerId, point);
    _fingerDown = true;
  } else if (!(point == _fingerAt)) {
    // A finger that stays at the same point sends no event.
    input.InjectPointerMove(kFingerId, point);
  }
  _fingerAt = point;
}

// Repeated calls do nothing, so OnDisable, Finish and Apply can each call it freely.
void AutoplayBot::Lift() {
  if (!_fingerDown) return;
  // The engine may no longer exist when the bot is disabled; the flag is cleared either way.
  if (eng::Engine::Exists()) eng::Input::Get().InjectPointerUp(kFingerId);
  _fingerDown = false;
}

void AutoplayBot::ReportClosedRun() {
  const auto& runs = _tracker.Finished();
  // Taken before the early return, so each closed run collects its own notes even when no sink
  // listens.
  const autoplay::ScreenNotes notes = _screens.TakeNotes();
  if (!_sink || runs.empty()) return;
  const int number = static_cast<int>(runs.size());
  _sink(autoplay::AutoplayRunTracker::FormatRun(number, runs.back()));
  const std::string seen = notes.Describe();
  _sink("run " + std::to_string(number) + " screens: " + (seen.empty() ? std::string("none") : seen));
}

std::string AutoplayBot::Finish(long totalFrames) {
  // Closing comes first so that the unfinished run is reported and counted in the totals line
  // below.
  if (_tracker.Close()) ReportClosedRun();
  Lift();
  _screens.Release();
  return autoplay::AutoplayRunTracker::FormatTotal(_tracker.Finished(), totalFrames);
}

}  // namespace game
