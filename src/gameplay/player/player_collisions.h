#pragma once
// Sits on the player's circle, beside its trigger collider: enemy bullets that reach the circle
// hurt it by their damage, and touching enemies drain it one point per second of contact.
#include <vector>

#include "platform/core/component.h"

namespace eng {
class Collider2D;
}

namespace game {

class PlayerCollisions : public eng::ComponentOf<PlayerCollisions> {
 public:
  void OnTriggerEnter(eng::Collider2D& other) override;
  void OnTriggerLeave(eng::Collider2D& other) override;
  // A hidden circle hears no leaves: forget the enemies it touched.
  void OnDisable() override { _touchingEnemies.clear(); }

  std::size_t TouchingEnemyCount() const { return _touchingEnemies.size(); }

 private:
  // The enemy colliders in contact: the drain runs while any of them touches.
  std::vector<const eng::Collider2D*> _touchingEnemies;
};

}  // namespace game
