/*
 * Turns trigger contacts of the player's circle into calls on the PlayerController: a bullet
 * becomes one hit, and enemies switch the health drain on and off through the list of colliders in
 * contact.
 */
#include "gameplay/player/player_collisions.h"

#include <algorithm>

#include "gameplay/player/player_controller.h"
#include "gameplay/projectiles/projectile.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"

namespace game {

void PlayerCollisions::OnTriggerEnter(eng::Collider2D& other) {
  PlayerController* player = PlayerController::Instance;
  if (!player) return;
  const std::string& tag = other.gameObject().tag;
  if (tag == "EnemyProjectile") {
    Projectile* bullet = other.gameObject().GetComponentInParent<Projectile>();
    if (!bullet) return;
    // Read before the bullet goes back to the pool, where it may be reused with another value.
    const int damage = bullet->DamageValue();
    bullet->ReturnToPool();
    player->TakeDamage(damage);
  } else if (tag == "Enemy") {
    // Each collider is listed once, so a single leave removes it. With two enemies in contact, the
    // first leave keeps the drain running and the second ends it.
    if (std::find(_touchingEnemies.begin(), _touchingEnemies.end(), &other) == _touchingEnemies.end())
      _touchingEnemies.push_back(&other);
    player->StartHealthDrain(true);
  }
}

void PlayerCollisions::OnTriggerLeave(eng::Collider2D& other) {
  if (other.gameObject().tag != "Enemy") return;
  std::erase(_touchingEnemies, &other);
  if (!_touchingEnemies.empty()) return;  // another enemy still touches
  if (PlayerController* player = PlayerController::Instance) player->StartHealthDrain(false);
}

}  // namespace game
