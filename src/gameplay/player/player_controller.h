#pragma once
// The player's circle: it turns and moves with the joystick, fires numbered bullets whenever it
// stands still, grows by one for each dot it eats, shrinks when bullets hit it or while it touches
// an enemy, scatters dots when hit, and tells the world controller when it is destroyed. Its size
// is its number, its scale and its firepower: every bullet carries the whole size as damage.
//
// The controller lives on its own object; the circle (rigid body, trigger collider tagged "Player",
// sprite renderer, PlayerCollisions) and the trail particle system are separate objects it drives,
// so hiding the circle leaves the controller in place.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/tween/tween.h"

namespace eng {
class Camera;
class CircleCollider2D;
class ParticleSystem;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace eng

namespace game {

class CameraFollow;
class SizeText;

class PlayerController : public eng::ComponentOf<PlayerController> {
 public:
  enum class PlayerState : int { Shooting, Moving };

  // The authored values; the defaults are the player's own.
  struct Settings {
    float movementSpeed = 200;  // velocity per unit of stick per physics step
    int size = 1;
    float turnRate = 625;       // degrees per second
    float fireRate = 0.8f;      // seconds between shots
  };

  static inline PlayerController* Instance = nullptr;

  PlayerController() = default;
  explicit PlayerController(const Settings& settings) { Configure(settings); }

  // Scene set-up.
  void Configure(const Settings& settings);
  // The circle (its rigid body and collider are taken from it), its sprite, and the trail.
  void SetPlayerObjects(eng::Transform* circle, eng::SpriteRenderer* spriteRenderer, eng::Transform* trail);
  // A label placed in the scene; a pooled one replaces it when a run starts.
  void SetSizeText(SizeText* sizeText) { _sizeText = sizeText; }

  eng::Transform* PlayerTransform() const { return _playerTransform; }
  bool HasBeenHit() const { return _hasBeenHit; }

  // Shows or hides the circle (and its trail).
  void ShowPlayer(bool show);
  // A new run (resetSize: size 1 at the origin) or a continue (size 1 where the circle died).
  void ResetPlayer(bool resetSize);
  // Holds (false) or allows (true) firing. The start and continue phases hold it.
  void StartAttackTimer(bool start);
  void StartHealthDrain(bool start) { _startHealthDrainTimer = start; }
  // One dot eaten.
  void Grow();
  void TakeDamage(int amount);
  // Takes the look of the equipped shop item: sprite, label font and colour, trail colour.
  void SetShopItem();

  // Read-outs for the HUD, bots and tests.
  PlayerState State() const { return _playerState; }
  int Size() const { return _size; }
  bool IsDead() const { return _isDead; }
  // Dots eaten since the run began.
  int DotsEaten() const { return _dotsEaten; }
  bool AttackTimerRunning() const { return _startAttackTimer; }
  float AttackTimer() const { return _attackTimer; }
  bool HealthDrainTimerRunning() const { return _startHealthDrainTimer; }
  float HealthDrainTimer() const { return _healthDrainTimer; }
  bool TurningTowardsTouch() const { return _startTurningTowardsTouch; }
  float MovementSpeed() const { return _movementSpeed; }
  float TurnRate() const { return _turnRate; }
  float FireRate() const { return _fireRate; }
  SizeText* CurrentSizeText() const { return _sizeText; }
  const std::string& FontAsset() const { return _fontAsset; }
  eng::Color FontColor() const { return _fontColor; }
  eng::Color TrailColor() const { return _trailColor; }
  eng::Transform* TrailTransform() const { return _particleSystemTransform; }

  void OnCreate() override;
  void OnSceneStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnDestroy() override;

 private:
  bool CircleActive() const;
  void Fire();
  void SetSize();
  void StopMoving();
  void RotateTowards(float zDegrees, float maxDegrees);
  void TurnTowardsPointer(float maxDegrees);
  void DropDots(int amount);
  // The circle's and the trail's scale tweens of one size change.
  struct ScaleTweens {
    eng::Tween circle, trail;
  };
  ScaleTweens TweenScales(int size, const char* tweenId);
  void TakeNewSizeTextIfNeeded();
  void ReportSizeToMissions() const;
  void FollowWithTrail();
  CameraFollow* Follow();

  PlayerState _playerState = PlayerState::Shooting;
  eng::Transform* _playerTransform = nullptr;
  eng::SpriteRenderer* _spriteRenderer = nullptr;
  eng::Rigidbody2D* _rigidbody2D = nullptr;
  eng::Camera* _mainCamera = nullptr;
  CameraFollow* _cameraFollow = nullptr;
  eng::CircleCollider2D* _playerCircleCollider2D = nullptr;
  float _movementSpeed = 200;
  int _size = 1;
  float _turnRate = 625;
  SizeText* _sizeText = nullptr;
  bool _startAttackTimer = false;
  float _attackTimer = 0;
  float _fireRate = 0.8f;
  bool _isDead = false;
  bool _startHealthDrainTimer = false;
  float _healthDrainTimer = 0;
  bool _startTurningTowardsTouch = false;
  std::string _fontAsset;
  eng::Color _fontColor = eng::Color::Black();
  bool _hasBeenHit = false;
  int _dotsEaten = 0;
  eng::Transform* _particleSystemTransform = nullptr;
  eng::ParticleSystem* _particleSystem = nullptr;
  eng::Color _trailColor = eng::Color::White();
  // The circle's own growth: the next dot cuts it short, an enemy's growth does not.
  ScaleTweens _growTweens;
  // Set while the state machine holds fire (start and continue phases).
  bool _fireHeld = false;
};

}  // namespace game
