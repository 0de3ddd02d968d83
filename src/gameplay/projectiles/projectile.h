#pragma once
// Interface used by the world controller; the bullet's behaviour is built in projectile.cpp. The
// bodies here and in projectile.cpp are stand-ins until then.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"

namespace game {

class Projectile : public eng::ComponentOf<Projectile> {
 public:
  enum class ProjectileType : int { Player, Enemy };

  void Setup(ProjectileType projectileType, eng::Vector2 startPosition, eng::Vector2 direction, int damage,
             const std::string& /*fontAsset*/, eng::Color /*fontColor*/) {
    _projectileType = projectileType;
    _direction = direction;
    _damage = damage;
    transform().SetPosition(startPosition);
  }
  // Leaves the world's list and goes back to the pool with its label.
  void ReturnToPool();

  int DamageValue() const { return _damage; }

 private:
  ProjectileType _projectileType = ProjectileType::Player;
  eng::Vector2 _direction{};
  int _damage = 0;
};

}  // namespace game
