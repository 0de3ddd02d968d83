#pragma once
// Builds the bullet template from the "projectiles" settings, as the scene editor would.
#include "gameplay/projectiles/projectile.h"

namespace eng {
class GameObject;
}

namespace game {

struct ProjectileSetup {
  Projectile::Settings projectile;
  float colliderRadius = 0.3f;  // of the bullet at scale 1
  int sortingOrder = 3;         // over dots, under the circles

  // The settings' values; each missing or malformed one keeps its default.
  static ProjectileSetup FromSceneSettings();
};

// Creates the inactive template "Bullet" under the parent: a kinematic Rigidbody2D that the field
// does not hold in, a trigger CircleCollider2D and Projectile; child "Sprite" (SpriteRenderer with
// the enemies' bullet picture, the palette circle that enemies wear).
eng::GameObject* BuildProjectileTemplate(eng::GameObject* parent, const ProjectileSetup& setup);

}  // namespace game
