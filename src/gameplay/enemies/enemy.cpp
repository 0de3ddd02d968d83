/*
 * Runs an enemy through repeated pooled lives. Setup begins a life; after that OnFrame acts on the
 * state chosen through AttackPlayer, ChasePlayer or SeekPickups, steering first and then advancing
 * the firing and contact timers. Damage passes through TakeDamage to SetSize, which at size 0
 * marks the enemy dead and starts a shrink whose completion calls ReturnToPool. The size label is
 * borrowed from the world for one life and goes back to its own pool before the enemy does.
 */
#include "gameplay/enemies/enemy.h"

#include <algorithm>
#include <cmath>

#include "diagnostics/debug.h"
#include "gameplay/enemies/combat_links.h"
#include "gameplay/pools/pool_controller.h"
#include "gameplay/size_text/size_text.h"
#include "gameplay/world/world_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/tween/tweens.h"
#include "services/audio/audio_controller.h"
#include "util/random_extension.h"

namespace game {
namespace {
constexpr float kScaleSeconds = 0.5f;
constexpr float kHealthDrainSeconds = 1.0f;
constexpr float kDropStopChance = 0.45f;
constexpr const char* kGrowTweenId = "Grow";

void PlaySound(SoundEffectType sound) {
  if (AudioController::Instance) AudioController::Instance->PlaySoundEffect(sound);
}
}  // namespace

void Enemy::Configure(const Settings& settings) {
  _settings = settings;
  _fontAsset = settings.fontAsset;
  _fontColor = settings.fontColor;
}

void Enemy::OnCreate() {
  _transform = &transform();
  _rigidbody2D = gameObject().GetComponent<eng::Rigidbody2D>();
  // A collider given by the scene set-up wins over the one found on this object.
  if (!_circleCollider2D) _circleCollider2D = gameObject().GetComponent<eng::CircleCollider2D>();
}

// Points the clone at its own collider; otherwise it could switch the original's body on and off.
void Enemy::OnCloned(const eng::CloneMap& map) { map.Remap(_circleCollider2D); }

void Enemy::Setup(EnemyType enemyType, int size) {
  ++_life;
  // Tweens of an earlier life (a shrink cut short by a bulk return) must not reach this one.
  eng::tween::KillTarget(&transform());
  _enemyType = enemyType;
  _startAttackTimer = false;
  _attackTimer = 0;
  _fireRate = eng::Random::Range(_settings.minFireRate, _settings.maxFireRate);
  _pauseAttacking = false;
  // An enemy always starts with something to lose.
  _size = std::max(1, size);
  _startHealthDrainTimer = false;
  _healthDrainTimer = 0;
  _sizeText = WorldController::Instance ? WorldController::Instance->SpawnSizeText(
                                              SizeText::TextType::Enemy, &transform(), _size, _fontAsset, _fontColor)
                                        : nullptr;
  // The size is at least 1 here, so SetSize takes the scaling branch although _isAlive may still
  // be false from the previous life.
  SetSize();
  _movementSpeed = eng::Random::Range(_settings.minMovementSpeed, _settings.maxMovementSpeed);
  transform().SetPosition(PickRandomSpawnPoint());
  _playerTransform = combat_links::PlayerCircle();
  // Drops the target of the previous life. If the field has no dots, the target stays null and
  // OnFrame looks for one on later frames.
  SetTarget(nullptr, 0);
  if (WorldController::Instance) {
    const auto& dots = WorldController::Instance->PickUpObjectList();
    if (!dots.empty()) {
      const auto index = static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(dots.size())));
      SetTarget(dots[index], index);
    }
  }
  _enemyState = EnemyState::Seeking;
  _isAlive = true;
  // ReturnToPool switched the collider off at the end of the previous life.
  SetBodyColliderOn(true);
}

void Enemy::OnFrame() {
  const float dt = eng::Time::deltaTime();
  switch (_enemyState) {
    case EnemyState::Moving:
      // Leaving Shooting stops the timer but keeps the time already counted, so an enemy that
      // returns to Shooting after 0.8 s of a 1.5 s wait fires 0.7 s later.
      _startAttackTimer = false;
      if (_isAlive && _playerTransform) {
        TurnTowards(_playerTransform->position(), _settings.moveTurnRate);
        MoveForward();
      }
      break;
    case EnemyState::Seeking:
      _startAttackTimer = false;
      if (_isAlive) {
        if (TargetStillOnField()) {
          TurnTowards(_randomPickupObject->transform().position(), _settings.moveTurnRate);
          MoveForward();
        } else {
          PickNewPickupIndex();
        }
      }
      break;
    case EnemyState::Shooting:
      if (_rigidbody2D) {
        // The body keeps its last velocity until it is set again, so standing still has to be
        // enforced here.
        _rigidbody2D->velocity = {};
        _rigidbody2D->angularVelocity = 0;
      }
      if (_playerTransform) TurnTowards(_playerTransform->position(), _settings.aimTurnRate);
      _startAttackTimer = true;
      break;
  }

  if (_startAttackTimer) {
    // Held fire holds the contact drain of this frame too.
    if (_pauseAttacking) return;
    _attackTimer += dt;
    if (_attackTimer >= _fireRate) {
      Fire();
      // Restarts from zero instead of carrying the excess over, so one long frame yields a single
      // shot.
      _attackTimer = 0;
    }
  }
  if (_startHealthDrainTimer) {
    _healthDrainTimer += dt;
    if (_healthDrainTimer >= kHealthDrainSeconds) {
      // Contact costs one size point per second and takes the same path as a bullet hit, so it can
      // drop dots or kill.
      TakeDamage(1);
      _healthDrainTimer = 0;
    }
  }
}

void Enemy::TurnTowards(eng::Vector3 point, float degreesPerSecond) {
  const eng::Vector3 d = point - transform().position();
  // At the very same point there is no direction to turn to, so the rotation stays.
  if (d.x == 0 && d.y == 0) return;
  // atan2 measures from +x while the enemy faces along its up axis, hence the 90 degrees: a point
  // straight above gives 90 - 90 = 0, one to the left 180 - 90 = 90.
  const float target = std::atan2(d.y, d.x) * eng::kRad2Deg - 90.0f;
  const float current = transform().rotationZ();
  const float delta = eng::mathf::DeltaAngle(current, target);
  const float maxStep = eng::Time::deltaTime() * degreesPerSecond;
  // Turns the shorter way round and lands exactly on the target once it is within one step, which
  // prevents jitter around it. At 500 degrees per second a 0.02 s frame allows 10 degrees.
  transform().SetRotationZ(std::fabs(delta) <= maxStep ? target : current + std::copysign(maxStep, delta));
}

void Enemy::MoveForward() {
  if (!_rigidbody2D) return;
  const eng::Vector3 up = transform().up();
  _rigidbody2D->velocity = eng::Vector2(up.x, up.y) * _movementSpeed;
}

void Enemy::Fire() {
  if (_pauseAttacking) {
    _attackTimer = 0;
    return;
  }
  // An enemy at size 0 is still shrinking away and its attack timer may run on, but it must not
  // shoot any more.
  if (_size == 0 || !WorldController::Instance) return;
  const eng::Vector3 up = transform().up();
  WorldController::Instance->SpawnProjectile(Projectile::ProjectileType::Enemy, transform().position(), {up.x, up.y},
                                             _size, _fontAsset, _fontColor);
  PlaySound(SoundEffectType::EnemyShoot);
}

void Enemy::TakeDamage(int amount) {
  if (amount <= 0) return;
  _size -= amount;
  PlaySound(SoundEffectType::EnemyShrink);
  // A hit larger than the size ends at 0, so size 3 hit for 5 becomes 0, not -2. Only a hit that
  // is survived drops dots.
  if (_size <= 0)
    _size = 0;
  else
    DropDots(amount);
  SetSize();
}

void Enemy::DropDots(int amount) {
  if (!WorldController::Instance) return;
  const eng::Vector3 c = transform().position();
  const float radius = _circleCollider2D ? _circleCollider2D->radius() : 0.0f;
  // Twice the scaled body radius, so the dots appear outside the body: radius 0.5 at scale 1.2
  // puts them 1.2 units from the center.
  const float r = 2.0f * radius * transform().localScale().x;
  for (int i = 0; i < amount; ++i) {
    // The stop chance is drawn before each dot and ends the whole drop. A hit for 1 leaves a dot
    // with chance 0.55, a hit for 2 leaves both with 0.55 x 0.55, about 0.30.
    if (RandomExtension::WeightedBool(kDropStopChance)) break;
    const float theta = eng::Random::Range(0.0f, 2.0f * eng::kPi);
    WorldController::Instance->SpawnPickup({c.x + r * std::sin(theta), c.y + r * std::cos(theta)});
  }
}

void Enemy::SetSize() {
  if (_size > 0) {
    // No cap here: a big enemy that is hit keeps shrinking from its true size.
    const float s = SizeText::UncappedScaleForSize(_size);
    eng::tween::Scale(transform(), {s, s, 1}, kScaleSeconds);
  } else {
    if (!_isAlive) return;  // already shrinking away: counted once
    _isAlive = false;
    // A growth or hit tween still running would work against the shrink to zero.
    eng::tween::KillTarget(&transform());
    // Copied so that the callback can compare: if Setup has since raised _life from 3 to 4, the
    // shrink of life 3 returns nothing.
    const unsigned life = _life;
    eng::tween::Scale(transform(), {0, 0, 1}, kScaleSeconds).OnComplete([this, life] {
      if (life == _life) ReturnToPool();
    });
  }
  if (_sizeText) _sizeText->Grow(_size);
}

void Enemy::ReturnToPool() {
  if (WorldController::Instance) WorldController::Instance->RemoveEnemy(this);
  // Switched off while the enemy's components still listen, so the contact drain stops.
  SetBodyColliderOn(false);
  auto* pools = PoolController::Instance;
  if (_sizeText) {
    // The label must go back before the enemy does, because OnDisable forgets the pointer to it.
    if (pools) pools->ReturnPooledObject(PoolController::PoolType::SizeText, &_sizeText->gameObject());
    _sizeText = nullptr;
  }
  if (pools) pools->ReturnPooledObject(PoolController::PoolType::Enemy, &gameObject());
}

// Taken back in bulk (with its label) or returned: nothing of this life carries on.
void Enemy::OnDisable() {
  _isAlive = false;
  _sizeText = nullptr;
  _startHealthDrainTimer = false;
}

void Enemy::Grow() {
  _growTween.Kill();
  _size += 1;
  PlaySound(SoundEffectType::EnemyGrow);
  const float s = SizeText::ScaleForSize(_size);
  _growTween = eng::tween::Scale(transform(), {s, s, 1}, kScaleSeconds).SetId(kGrowTweenId);
  if (_sizeText) _sizeText->Grow(_size);
  // Eating a dot that was not the target changes nothing, since PickNewPickupIndex keeps a target
  // that is still on the field.
  if (_enemyState == EnemyState::Seeking) PickNewPickupIndex();
}

bool Enemy::TargetStillOnField() const {
  if (!_randomPickupObject || !WorldController::Instance) return false;
  // Asked every frame by every enemy: looked up from where the dot was last seen.
  return WorldController::Instance->PickupOnField(_randomPickupObject, _targetIndex);
}

void Enemy::SetTarget(eng::GameObject* dot, std::size_t index) {
  _randomPickupObject = dot;
  _targetIndex = index;
}

void Enemy::PickNewPickupIndex() {
  if (!WorldController::Instance) return;
  const auto& dots = WorldController::Instance->PickUpObjectList();
  // This check also keeps the random range below from being empty.
  if (dots.empty() || TargetStillOnField()) return;
  const auto index = static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(dots.size())));
  SetTarget(dots[index], index);
}

eng::Vector3 Enemy::PickRandomSpawnPoint() const {
  if (!WorldController::Instance || WorldController::Instance->EnemySpawnPointsArray().empty()) {
    Debug::LogError("No enemy spawn point: the enemy appears where it is.");
    return transform().position();
  }
  const auto& points = WorldController::Instance->EnemySpawnPointsArray();
  eng::Transform* point = points[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(points.size())))];
  // A null entry in the list leaves the enemy where it is, as an empty list does.
  return point ? point->position() : transform().position();
}

void Enemy::SetBodyColliderOn(bool on) {
  if (_circleCollider2D) _circleCollider2D->SetEnabled(on);
}

}  // namespace game
