/*
 * Translates trigger contacts into calls on the Enemy that owns the collider. Walking in, the
 * player passes the follow zone, then the attack zone, and each handler switches the enemy to the
 * next behaviour; walking out undoes these steps in reverse. The parts keep no state besides the
 * enemy pointer, and without an Enemy they ignore contacts.
 */
#include "gameplay/enemies/enemy_zones.h"

#include <string>

#include "gameplay/enemies/enemy.h"
#include "gameplay/projectiles/projectile.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"

namespace game {
namespace {
bool IsPlayer(const eng::Collider2D& other) { return other.gameObject().tag == "Player"; }
}  // namespace

template <class Derived>
void EnemyPart<Derived>::OnCreate() {
  _enemy = this->gameObject().template GetComponentInParent<Enemy>();
}

// The member template is defined in this source file, so each part needs its instantiation here to
// link.
template class EnemyPart<EnemyFollow>;
template class EnemyPart<EnemyAttack>;
template class EnemyPart<EnemyTrigger>;

void EnemyFollow::OnTriggerEnter(eng::Collider2D& other) {
  if (_enemy && IsPlayer(other)) _enemy->ChasePlayer();
}

void EnemyFollow::OnTriggerLeave(eng::Collider2D& other) {
  if (_enemy && IsPlayer(other)) _enemy->SeekPickups();
}

void EnemyAttack::OnTriggerEnter(eng::Collider2D& other) {
  if (_enemy && IsPlayer(other)) _enemy->AttackPlayer();
}

void EnemyAttack::OnTriggerLeave(eng::Collider2D& other) {
  if (_enemy && IsPlayer(other)) _enemy->ChasePlayer();
}

void EnemyTrigger::OnTriggerEnter(eng::Collider2D& other) {
  if (!_enemy) return;
  if (IsPlayer(other)) {
    _enemy->StartHealthDrainTimer(true);
  } else if (other.gameObject().tag == "PlayerProjectile") {
    // The projectile is also looked for on parents, so the bullet's collider may sit on a child
    // object.
    if (Projectile* bullet = other.gameObject().GetComponentInParent<Projectile>()) _enemy->TakeDamage(bullet->Damage());
  }
}

void EnemyTrigger::OnTriggerLeave(eng::Collider2D& other) {
  if (_enemy && IsPlayer(other)) _enemy->StartHealthDrainTimer(false);
}

}  // namespace game
