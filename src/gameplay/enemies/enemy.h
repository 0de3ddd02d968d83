#pragma once
// An enemy circle. It wanders from dot to dot eating them, chases the player when the player comes
// near, stops and fires when the player comes nearer still, shrinks when the player's bullets hit
// it or while the player touches it, drops dots when hit, and shrinks away when its size reaches 0,
// which counts towards the end of the level. Enemies are pooled and set up anew on every spawn.
//
// Collider layout: the enemy's own object carries the rigid body, the body collider (tagged
// "Enemy") and EnemyTrigger; two child objects carry the larger trigger zones, EnemyFollow (outer)
// and EnemyAttack (inner), and are not tagged "Enemy".
#include <cstddef>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/tween/tween.h"

namespace eng {
class CircleCollider2D;
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace eng

namespace game {

class SizeText;

class Enemy : public eng::ComponentOf<Enemy> {
 public:
  enum class EnemyType : int { Default };
  enum class EnemyState : int { Moving, Shooting, Seeking };

  // The authored values; the defaults are the enemy's own.
  struct Settings {
    float minFireRate = 1, maxFireRate = 2;            // seconds between shots, drawn per spawn
    float minMovementSpeed = 0.25f, maxMovementSpeed = 2;  // world units per second, drawn per spawn
    float moveTurnRate = 500;   // degrees per second while chasing or seeking
    float aimTurnRate = 50;     // and while standing and firing
    std::string fontAsset = "DejaVuSans-Bold";
    eng::Color fontColor = eng::Color::White();
  };

  Enemy() = default;
  explicit Enemy(const Settings& settings) { Configure(settings); }
  void Configure(const Settings& settings);
  // Scene set-up: the body collider (found on the enemy's object otherwise).
  void SetBodyCollider(eng::CircleCollider2D* collider) { _circleCollider2D = collider; }

  // Places the enemy at a random spawn point with this size and sets it seeking dots.
  void Setup(EnemyType enemyType, int size);
  // One dot eaten.
  void Grow();
  void TakeDamage(int amount);
  // Holds or allows firing (the start and continue phases hold it).
  void PauseAttacking(bool pause) { _pauseAttacking = pause; }
  void StartHealthDrainTimer(bool start) { _startHealthDrainTimer = start; }
  void AttackPlayer() { _enemyState = EnemyState::Shooting; }
  void ChasePlayer() { _enemyState = EnemyState::Moving; }
  void SeekPickups() { _enemyState = EnemyState::Seeking; }

  int Size() const { return _size; }
  bool IsAlive() const { return _isAlive; }
  bool AttackingPaused() const { return _pauseAttacking; }
  EnemyState State() const { return _enemyState; }
  EnemyType Type() const { return _enemyType; }
  float FireRate() const { return _fireRate; }
  float MovementSpeed() const { return _movementSpeed; }
  bool AttackTimerRunning() const { return _startAttackTimer; }
  float AttackTimer() const { return _attackTimer; }
  bool HealthDrainTimerRunning() const { return _startHealthDrainTimer; }
  float HealthDrainTimer() const { return _healthDrainTimer; }
  eng::GameObject* TargetPickup() const { return _randomPickupObject; }
  SizeText* Label() const { return _sizeText; }
  eng::CircleCollider2D* BodyCollider() const { return _circleCollider2D; }
  const std::string& FontAsset() const { return _fontAsset; }
  eng::Color FontColor() const { return _fontColor; }

  void OnCreate() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnCloned(const eng::CloneMap& map) override;

 private:
  void Fire();
  void SetSize();
  void ReturnToPool();
  void PickNewPickupIndex();
  eng::Vector3 PickRandomSpawnPoint() const;
  bool TargetStillOnField() const;
  void SetTarget(eng::GameObject* dot, std::size_t index);
  // Turns the enemy's up direction towards the point by at most rate x frame time degrees.
  void TurnTowards(eng::Vector3 point, float degreesPerSecond);
  void MoveForward();
  void DropDots(int amount);
  void SetBodyColliderOn(bool on);

  // What every frame reads comes first, beside the component's own fields, so that an enemy's
  // frame touches two or three cache lines of it rather than five.
  EnemyState _enemyState = EnemyState::Moving;
  bool _isAlive = false;
  bool _startAttackTimer = false;
  bool _pauseAttacking = false;
  bool _startHealthDrainTimer = false;
  float _attackTimer = 0;
  float _fireRate = 1;
  float _healthDrainTimer = 0;
  float _movementSpeed = 0;
  eng::Transform* _playerTransform = nullptr;
  eng::Rigidbody2D* _rigidbody2D = nullptr;
  eng::GameObject* _randomPickupObject = nullptr;
  mutable std::size_t _targetIndex = 0;  // where it was last seen in the world's dot list
  Settings _settings;  // its turn rates

  EnemyType _enemyType = EnemyType::Default;
  int _size = 1;
  eng::Transform* _transform = nullptr;
  eng::CircleCollider2D* _circleCollider2D = nullptr;
  SizeText* _sizeText = nullptr;
  std::string _fontAsset = "DejaVuSans-Bold";
  eng::Color _fontColor = eng::Color::White();
  // This enemy's own growth: the next dot it eats cuts it short, nobody else's does.
  eng::Tween _growTween;
  unsigned _life = 0;  // counts spawns, so that a shrink of an earlier life cannot end this one
};

}  // namespace game
