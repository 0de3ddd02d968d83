#pragma once
// The enemy's colliders turn the player's contacts into behaviour: the outer zone (EnemyFollow)
// starts and stops the chase, the inner zone (EnemyAttack) the firing, and the body
// (EnemyTrigger) the contact drain and the hits of the player's bullets. Each finds its Enemy on
// its own object or a parent when it is created.
#include "platform/core/component.h"

namespace eng {
class Collider2D;
}

namespace game {

class Enemy;

// Shared by the three: the enemy they belong to.
template <class Derived>
class EnemyPart : public eng::ComponentOf<Derived> {
 public:
  Enemy* OwnEnemy() const { return _enemy; }
  void OnCreate() override;

 protected:
  Enemy* _enemy = nullptr;
};

class EnemyFollow : public EnemyPart<EnemyFollow> {
 public:
  // The player comes near: chase. The player gets away: back to the dots.
  void OnTriggerEnter(eng::Collider2D& other) override;
  void OnTriggerLeave(eng::Collider2D& other) override;
};

class EnemyAttack : public EnemyPart<EnemyAttack> {
 public:
  // The player comes nearer still: stand and fire. The player backs off: chase again.
  void OnTriggerEnter(eng::Collider2D& other) override;
  void OnTriggerLeave(eng::Collider2D& other) override;
};

class EnemyTrigger : public EnemyPart<EnemyTrigger> {
 public:
  // The player touching the body drains it; a player's bullet hitting it takes its damage.
  void OnTriggerEnter(eng::Collider2D& other) override;
  void OnTriggerLeave(eng::Collider2D& other) override;
};

// Marks a point where enemies appear.
class EnemySpawner : public eng::ComponentOf<EnemySpawner> {
 public:
  eng::Transform* SpawnTransform() const { return _transform; }
  void OnCreate() override { _transform = &transform(); }

 private:
  eng::Transform* _transform = nullptr;
};

}  // namespace game
