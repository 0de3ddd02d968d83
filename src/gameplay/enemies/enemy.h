#pragma once
// Interface used by the world controller; the enemy's behaviour is built in enemy.cpp. The bodies
// below are stand-ins until then.
#include "platform/core/component.h"

namespace game {

class Enemy : public eng::ComponentOf<Enemy> {
 public:
  enum class EnemyType : int { Default };

  // Places the enemy at a random spawn point with this size and sets it going.
  void Setup(EnemyType enemyType, int size) {
    _enemyType = enemyType;
    _size = size;
  }
  void PauseAttacking(bool pause) { _pauseAttacking = pause; }

  int Size() const { return _size; }
  bool AttackingPaused() const { return _pauseAttacking; }

 private:
  EnemyType _enemyType = EnemyType::Default;
  int _size = 1;
  bool _pauseAttacking = false;
};

}  // namespace game
