/*
 * Drives the player's circle through a run: steering, aiming, firing, growing, taking damage,
 * dying and being reset. The physics step reads the joystick and chooses between Moving and
 * Shooting; the frame hook follows that state to run the attack timer, and runs the drain timer
 * beside it. The circle's size is the shared value: Grow and TakeDamage change it, and the scales,
 * camera, label and missions are brought into line afterwards. Reaching size zero sets _isDead,
 * which blocks steering, growth and damage until ResetPlayer clears it.
 */
#include "gameplay/player/player_controller.h"

#include <cmath>

#include "gameplay/camera/camera_follow.h"
#include "gameplay/joystick/joystick_controller.h"
#include "ui/ui_controller.h"
#include "gameplay/projectiles/projectile.h"
#include "gameplay/size_text/size_text.h"
#include "gameplay/world/world_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tweens.h"
#include "progression/mission_controller.h"
#include "progression/shop_item_asset.h"
#include "services/assets/asset_controller.h"
#include "services/assets/record_sprites.h"
#include "services/audio/audio_controller.h"
#include "services/save/save_game_controller.h"
#include "util/random_extension.h"

namespace game {
namespace {

using State = WorldController::GameStateType;

// Tested on each axis by itself, so the zone is a square: (0.09, 0.09) counts as resting and (0.1,
// 0) as moving.
constexpr float kDeadZone = 0.1f;
constexpr float kDrainInterval = 1.0f;        // seconds of contact per point drained
constexpr float kScaleTweenSeconds = 0.5f;
constexpr float kResetScaleSeconds = 0.25f;
constexpr float kDotStopChance = 0.45f;       // each dropped dot: the chance that dropping stops
constexpr const char* kGrowTweenId = "Grow";
constexpr const char* kSetSizeTweenId = "SetSize";

void PlaySound(SoundEffectType sound) {
  if (AudioController::Instance) AudioController::Instance->PlaySoundEffect(sound);
}

// Turns the shorter way round by at most maxDelta. From 350 towards 10 the difference is 20: a
// limit of 5 gives 355, a limit of 30 gives 370, which is the same heading as 10.
float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float delta = eng::mathf::DeltaAngle(current, target);
  if (std::fabs(delta) <= maxDelta) return current + delta;
  return current + std::copysign(maxDelta, delta);
}

// The z angle that points a circle's up direction along (x, y).
float HeadingOf(eng::Vector2 direction) { return std::atan2(direction.y, direction.x) * eng::kRad2Deg - 90.0f; }

}  // namespace

void PlayerController::Configure(const Settings& settings) {
  _movementSpeed = settings.movementSpeed;
  _size = settings.size < 0 ? 0 : settings.size;
  _turnRate = settings.turnRate;
  _fireRate = settings.fireRate;
}

// May be called before or after creation. Before it, only the pointers are kept, and OnCreate and
// OnSceneStart look up the components; after it, they are looked up here.
void PlayerController::SetPlayerObjects(eng::Transform* circle, eng::SpriteRenderer* spriteRenderer,
                                        eng::Transform* trail) {
  _playerTransform = circle;
  _spriteRenderer = spriteRenderer;
  _particleSystemTransform = trail;
  if (created() && circle) {
    _rigidbody2D = circle->gameObject().GetComponent<eng::Rigidbody2D>();
    _playerCircleCollider2D = circle->gameObject().GetComponent<eng::CircleCollider2D>();
  }
  if (created() && trail) _particleSystem = trail->gameObject().GetComponent<eng::ParticleSystem>();
}

void PlayerController::OnCreate() {
  // An object that does not get the instance slot skips the rest of its set-up.
  if (!eng::ClaimInstance(Instance, this)) return;
  if (_playerTransform) _rigidbody2D = _playerTransform->gameObject().GetComponent<eng::Rigidbody2D>();
  _mainCamera = eng::Camera::main();
  Follow();
}

void PlayerController::OnSceneStart() {
  if (_playerTransform) _playerCircleCollider2D = _playerTransform->gameObject().GetComponent<eng::CircleCollider2D>();
  if (_particleSystemTransform) _particleSystem = _particleSystemTransform->gameObject().GetComponent<eng::ParticleSystem>();
  // Comes after the particle system is found, so that the item's trail colour can reach it.
  SetShopItem();
}

void PlayerController::OnDestroy() { eng::ReleaseInstance(Instance, this); }

CameraFollow* PlayerController::Follow() {
  // The camera may be built after the player (or replaced by a scene load).
  if (!_mainCamera || _mainCamera->gameObject().destroyed()) {
    _mainCamera = eng::Camera::main();
    // The cached follower belonged to the old camera, so it is dropped and looked up again on the
    // new one.
    _cameraFollow = nullptr;
  }
  if (!_cameraFollow && _mainCamera) _cameraFollow = _mainCamera->gameObject().GetComponent<CameraFollow>();
  return _cameraFollow;
}

bool PlayerController::CircleActive() const {
  return _playerTransform && _playerTransform->gameObject().activeInHierarchy();
}

void PlayerController::ShowPlayer(bool show) {
  if (_playerTransform) _playerTransform->gameObject().SetActive(show);
  if (_particleSystemTransform) _particleSystemTransform->gameObject().SetActive(show);
}

void PlayerController::StartAttackTimer(bool start) {
  // The hold is remembered in every state. A stop requested while the circle moves therefore still
  // applies once it stands, because OnFrame and OnPhysicsStep derive the timer from _fireHeld.
  _fireHeld = !start;
  if (_playerState == PlayerState::Shooting) _startAttackTimer = start;
}

void PlayerController::OnFrame() {
  // A hidden circle neither fires nor drains.
  if (!CircleActive()) return;
  // Runs ahead of the screen check, so the trail stays on the circle even while the game screen is
  // not active.
  FollowWithTrail();
  if (!UIController::InGameScreenActive()) return;
  const float dt = eng::Time::deltaTime();
  if (_playerState == PlayerState::Moving) _startAttackTimer = false;
  if (_playerState == PlayerState::Shooting) _startAttackTimer = !_fireHeld;
  if (_startAttackTimer) {
    // The timer pauses during movement but keeps its value. With a _fireRate of 0.5 and 0.4
    // already counted, the next shot comes 0.1 seconds after the circle stops.
    _attackTimer += dt;
    if (_attackTimer >= _fireRate) {
      Fire();
      _attackTimer = 0;
    }
  }
  if (_startHealthDrainTimer) {
    _healthDrainTimer += dt;
    if (_healthDrainTimer >= kDrainInterval) {
      TakeDamage(1);
      // Starting again from zero drops any overshoot, so a long frame costs one point at most.
      _healthDrainTimer = 0;
    }
  }
}

// Handles three cases: no input stops the circle and lets it fire, a stick outside the dead zone
// moves it, and a stick inside the zone makes it stand and aim at the pointer.
void PlayerController::OnPhysicsStep() {
  if (_isDead || !CircleActive()) return;
  const float t = eng::Time::fixedDeltaTime;
  JoystickController* joystick = JoystickController::Instance;
  if (!joystick || !joystick->HasInput()) {
    // A circle pushed against the field's edge has had its velocity stopped by the bounds: it still
    // counts as moving until the stick is let go, so that it fires there too.
    const bool bodyMoving =
        _rigidbody2D && (_rigidbody2D->velocity.SqrLength() > 0 || _rigidbody2D->angularVelocity != 0);
    if (bodyMoving || _playerState == PlayerState::Moving) {
      _playerState = PlayerState::Shooting;
      _startAttackTimer = !_fireHeld;
      StopMoving();
    }
    _startTurningTowardsTouch = false;
    return;
  }
  const float x = joystick->GetXAxis();
  const float y = joystick->GetYAxis();
  if (x <= -kDeadZone || x >= kDeadZone || y <= -kDeadZone || y >= kDeadZone) {
    _startTurningTowardsTouch = false;
    _playerState = PlayerState::Moving;
    _startAttackTimer = false;
    // The step length is a factor of the velocity itself, so _movementSpeed is not in units per
    // second. With a step of 0.02 and a speed of 300, a full push gives 6 units per second;
    // changing the physics step changes the pace.
    if (_rigidbody2D) _rigidbody2D->velocity = eng::Vector2{x, y} * t * _movementSpeed;
    // _turnRate is in degrees per second, and this is one step's share of it.
    RotateTowards(HeadingOf({x, y}), t * _turnRate);
    return;
  }
  // The finger rests near the centre: stand, aim at the finger and fire.
  _playerState = PlayerState::Shooting;
  _startAttackTimer = !_fireHeld;
  StopMoving();
  _startTurningTowardsTouch = true;
  TurnTowardsPointer(t * _turnRate);
}

void PlayerController::StopMoving() {
  if (!_rigidbody2D) return;
  _rigidbody2D->velocity = {};
  _rigidbody2D->angularVelocity = 0;
}

// Turns the transform directly instead of through the body's angular velocity, which StopMoving
// keeps at zero.
void PlayerController::RotateTowards(float zDegrees, float maxDegrees) {
  if (!_playerTransform) return;
  _playerTransform->SetRotationZ(MoveTowardsAngle(_playerTransform->rotationZ(), zDegrees, maxDegrees));
}

void PlayerController::TurnTowardsPointer(float maxDegrees) {
  if (!_mainCamera || _mainCamera->gameObject().destroyed()) _mainCamera = eng::Camera::main();
  if (!_mainCamera || !_playerTransform) return;
  const eng::Input& input = eng::Input::Get();
  // The first touch wins; the mouse position serves when no finger is down.
  const eng::Vector2 screen = input.touchCount() > 0 ? input.GetTouch(0).position : input.mousePosition();
  // A camera at z = -10 gives a depth of 10, which puts the converted point on the plane the
  // circle moves in.
  const float depth = -_mainCamera->transform().position().z;  // the play plane z = 0
  const eng::Vector3 world = _mainCamera->ScreenToWorldPoint({screen.x, screen.y, depth});
  const eng::Vector2 towards = eng::Vector2(world) - eng::Vector2(_playerTransform->position());
  if (towards.SqrLength() == 0) return;  // the finger is on the circle's centre: no direction
  RotateTowards(HeadingOf(towards), maxDegrees);
}

void PlayerController::Fire() {
  // A circle of size zero has nothing to fire; the size is also handed to the projectile.
  if (_size <= 0 || !_playerTransform || !WorldController::Instance) return;
  const eng::Vector3 up = _playerTransform->up();
  WorldController::Instance->SpawnProjectile(Projectile::ProjectileType::Player, _playerTransform->position(), up,
                                             _size, _fontAsset, _fontColor);
  PlaySound(SoundEffectType::Shoot);
}

void PlayerController::Grow() {
  // A destroyed circle does not come back by eating.
  if (_isDead) return;
  // The previous growth may still be running when the next dot is eaten. Its tweens are ended
  // first, so that two of them do not pull the same scale towards different sizes.
  _growTweens.circle.Kill();
  _growTweens.trail.Kill();
  ++_dotsEaten;
  _size += 1;
  PlaySound(SoundEffectType::Grow);
  ReportSizeToMissions();
  _growTweens = TweenScales(_size, kGrowTweenId);
  if (CameraFollow* follow = Follow()) follow->PanCamera(_size, true);
  if (_sizeText) _sizeText->Grow(_size);
}

// Ignores hits on a dead circle, amounts of zero or less, and everything during the continue
// animation. At size 5 a hit of 3 leaves 2 and may drop up to three dots; at size 3 it leaves 0,
// drops none, and SetSize carries out the death.
void PlayerController::TakeDamage(int amount) {
  if (_isDead || amount <= 0) return;
  if (WorldController::Instance && WorldController::Instance->GameState() == State::GameContinueAnimation) return;
  PlaySound(SoundEffectType::Shrink);
  _hasBeenHit = true;
  _size -= amount;
  if (_size <= 0)
    _size = 0;
  else
    DropDots(amount);
  SetSize();
  if (CameraFollow* follow = Follow()) follow->PanCamera(_size, false);
}

void PlayerController::DropDots(int amount) {
  if (!_playerTransform || !WorldController::Instance) return;
  const eng::Vector2 centre = _playerTransform->position();
  const float colliderRadius = _playerCircleCollider2D ? _playerCircleCollider2D->radius() : 0.5f;
  // Twice the circle's scaled radius, which keeps the dropped dots clear of its edge. With a
  // radius of 0.5 and a scale of 3 the edge lies at 1.5 and the dots land at 3.
  const float ring = 2.0f * colliderRadius * _playerTransform->localScale().x;
  for (int i = 0; i < amount; ++i) {
    // The roll comes before each dot, so even the first may fail: one dot or more falls in 55
    // percent of hits, and two or more in about 30 percent of hits of at least 2.
    if (RandomExtension::WeightedBool(kDotStopChance)) break;
    const float theta = eng::Random::Range(0.0f, 2.0f * eng::kPi);
    WorldController::Instance->SpawnPickup({centre.x + ring * std::sin(theta), centre.y + ring * std::cos(theta)});
  }
}

// Applies a size lowered by damage. Above zero it only rescales; at zero it runs the death
// sequence, once per life thanks to _isDead.
void PlayerController::SetSize() {
  ReportSizeToMissions();
  if (_size > 0) {
    TweenScales(_size, kSetSizeTweenId);
  } else {
    if (_isDead) return;
    // Ends the rescaling of earlier hits, which would otherwise work against the shrink to nothing
    // started below.
    eng::tween::Kill(kSetSizeTweenId);
    // Set before the world hears of the death, so that damage arriving during GameOver is already
    // ignored.
    _isDead = true;
    if (_sizeText) _sizeText->DeathAnimation();
    if (_playerTransform)
      eng::tween::Scale(*_playerTransform, eng::Vector3{0, 0, 1}, kScaleTweenSeconds).SetId(kSetSizeTweenId);
    StopMoving();
    if (JoystickController::Instance) JoystickController::Instance->DisableJoystick();
    if (_particleSystem) _particleSystem->Stop();
    if (WorldController::Instance) WorldController::Instance->GameOver();
  }
  if (_sizeText) _sizeText->Grow(_size);
}

// Starts both scale tweens under one id and returns their handles. Grow keeps them to end them by
// handle, while SetSize discards them and relies on the id.
PlayerController::ScaleTweens PlayerController::TweenScales(int size, const char* tweenId) {
  const float s = SizeText::ScaleForSize(size);
  ScaleTweens tweens;
  if (_playerTransform)
    tweens.circle = eng::tween::Scale(*_playerTransform, eng::Vector3{s, s, 1}, kScaleTweenSeconds).SetId(tweenId);
  if (_particleSystemTransform)
    tweens.trail = eng::tween::Scale(*_particleSystemTransform, eng::Vector3{s, s, s}, kScaleTweenSeconds).SetId(tweenId);
  return tweens;
}

// Brings the circle back at size 1 in either mode. With resetSize it also returns to the origin,
// gets a label if it needs one, reports its size and clears the run's hit flag and dot count;
// without it, the position and those records survive.
void PlayerController::ResetPlayer(bool resetSize) {
  _isDead = false;
  _playerState = PlayerState::Shooting;
  _attackTimer = 0;
  StopMoving();
  _startHealthDrainTimer = false;
  _healthDrainTimer = 0;
  // A death shrink may still be running and would pull the circle back towards zero, so it ends
  // before the new scale tween starts.
  if (_playerTransform) eng::tween::KillTarget(_playerTransform);
  if (resetSize) {
    // Set ahead of the label, which is spawned with the current size.
    _size = 1;
    TakeNewSizeTextIfNeeded();
    if (_playerTransform) _playerTransform->SetPosition({0, 0, 0});
    ReportSizeToMissions();
    _hasBeenHit = false;
    _dotsEaten = 0;
  } else {
    _size = 1;
    if (_sizeText) _sizeText->SetTextColor(_fontColor);
  }
  if (_playerTransform) eng::tween::Scale(*_playerTransform, eng::Vector3{1, 1, 1}, kResetScaleSeconds);
  if (_particleSystemTransform) {
    // The trail shrinks with the circle and starts afresh where the circle now is, without a streak
    // from where it was.
    eng::tween::KillTarget(_particleSystemTransform);
    eng::tween::Scale(*_particleSystemTransform, 1.0f, kResetScaleSeconds);
    FollowWithTrail();
  }
  if (_particleSystem) {
    _particleSystem->Stop(true, eng::ParticleSystem::StopBehavior::StopEmittingAndClear);
    _particleSystem->Play();
  }
  if (_sizeText) _sizeText->ResetSize();
  if (CameraFollow* follow = Follow()) follow->ResetZPosition();
}

void PlayerController::TakeNewSizeTextIfNeeded() {
  WorldController* world = WorldController::Instance;
  // Without a world or a circle, or while no game is being played, the label stays as it is.
  if (!world || !_playerTransform || world->GameState() == State::GameNotPlaying) return;
  // The run's set-up sends every pooled label home; a label still out is still the player's.
  if (_sizeText && _sizeText->gameObject().activeInHierarchy()) return;
  _sizeText = world->SpawnSizeText(SizeText::TextType::Player, _playerTransform, _size, _fontAsset, _fontColor);
}

// Sends the size as an absolute value, not as a step: growing from 4 to 5 sets the counter to 5.
void PlayerController::ReportSizeToMissions() const {
  if (MissionController* missions = MissionController::Instance)
    missions->UpdateMissionGroupCounter(missions->SizeMissionTypeGroupList(), _size,
                                        MissionController::MissionCounterType::SetToCounter);
}

void PlayerController::FollowWithTrail() {
  if (!_particleSystemTransform || !_playerTransform) return;
  _particleSystemTransform->SetPosition(_playerTransform->position());
}

void PlayerController::SetShopItem() {
  // Declared out here because item may point to it until the end of the function.
  ShopItemData fallback;
  const ShopItemData* item = nullptr;
  if (AssetController::Instance) {
    // Stays 0 when there is no save data. If the equipped number matches no item, ShopItem1 is
    // tried, and after that the built-in default, so item is not null from there on.
    int equipped = 0;
    if (SaveGameController::Instance) equipped = SaveGameController::Instance->SaveGameData().CurrentEquippedShopItem;
    item = AssetController::Instance->ShopItemAsset.Find(static_cast<ShopItemType>(equipped));
    if (!item) item = AssetController::Instance->ShopItemAsset.Find(ShopItemType::ShopItem1);
  }
  if (!item) {
    fallback = DefaultShopItem();
    item = &fallback;
  }
  if (_spriteRenderer) {
    eng::Sprite sprite = RecordSprite(item->Sprite);
    // A recipe that draws nothing still leaves the player a circle to see.
    _spriteRenderer->sprite = sprite.valid() ? sprite : eng::SpriteLibrary::Get("Circle");
  }
  // Kept for later use: shots and newly spawned size labels are given this font and colour.
  _fontAsset = item->FontAsset;
  _fontColor = item->FontColor;
  _trailColor = item->TrailColor;
  // Without a particle system the colour is only remembered in _trailColor.
  if (_particleSystem) _particleSystem->main.startColor = _trailColor;
}

}  // namespace game
