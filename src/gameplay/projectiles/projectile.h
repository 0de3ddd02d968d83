#pragma once
// A bullet fired by the player or an enemy. It flies straight, carries the shooter's size at the
// moment of firing as its damage, shows that number, and goes back to its pool when it hits a
// circle (the circle that is hit takes it back) or after its lifetime.
//
// The bullet's collider and a kinematic body are on its own object, the sprite on a child. The body
// carries the bullet at its speed through the physics steps.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/sprite.h"

namespace eng {
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace eng

namespace game {

class SizeText;

class Projectile : public eng::ComponentOf<Projectile> {
 public:
  enum class ProjectileType : int { Player, Enemy };

  // The authored values; the defaults are the bullet's own.
  struct Settings {
    float movementSpeed = 5;        // world units per second
    float maxPoolTime = 5;          // seconds before an unspent bullet goes back
    float playerSpriteScale = 0.06f;  // the sprite's local scale for the player's bullets
    float enemySpriteScale = 0.35f;   // and for the enemies'
  };

  Projectile() = default;
  explicit Projectile(const Settings& settings) { Configure(settings); }
  void Configure(const Settings& settings);

  void Setup(ProjectileType projectileType, eng::Vector2 startPosition, eng::Vector2 direction, int damage,
             const std::string& fontAsset, eng::Color fontColor);
  // Leaves the world's list and goes back to the pool with its label.
  void ReturnToPool();
  // Spends the bullet: back to the pool, and its damage (0 when it was already spent, so that one
  // bullet never hits twice).
  int Damage();
  // The player's bullets look like the equipped shop item.
  void SetShopItem();

  ProjectileType Type() const { return _projectileType; }
  int DamageValue() const { return _damage; }
  bool InFlight() const { return _inFlight; }
  float PoolTimer() const { return _poolTimer; }
  eng::Vector3 Direction() const { return _direction; }
  SizeText* Label() const { return _sizeText; }
  eng::SpriteRenderer* SpriteRenderer() const { return _spriteRenderer; }

  void OnCreate() override;
  void OnPhysicsStep() override;
  void OnDisable() override;
  void OnCloned(const eng::CloneMap& map) override;

 private:
  // The velocity for the coming step: the flight's while the bullet flies, none otherwise.
  void SetStepVelocity(eng::Vector2 velocity);

  // What every physics step reads comes first, beside the component's own fields: a hundred bullets
  // in flight then cost the step one or two cache lines each.
  bool _inFlight = false;  // out of the pool and not yet spent
  bool _startPoolTimer = false;
  ProjectileType _projectileType = ProjectileType::Player;
  float _poolTimer = 0;
  float _maxPoolTime = 5;
  eng::Vector3 _flightVelocity{};  // world units per second, set when fired
  eng::Rigidbody2D* _body = nullptr;

  eng::SpriteRenderer* _spriteRenderer = nullptr;
  eng::Transform* _transform = nullptr;
  eng::Vector3 _direction{};
  float _movementSpeed = 5;
  int _damage = 0;
  SizeText* _sizeText = nullptr;
  eng::Sprite _defaultSprite;
  float _playerSpriteScale = 0.06f;
  float _enemySpriteScale = 0.35f;
};

}  // namespace game
