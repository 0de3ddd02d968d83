#pragma once
// Builds the enemy template from the "enemies" settings, as the scene editor would.
#include <string>

#include "gameplay/enemies/enemy.h"
#include "platform/core/math.h"

namespace eng {
class GameObject;
}

namespace game {

struct EnemySetup {
  Enemy::Settings enemy;
  float bodyRadius = 0.5f;        // the body at scale 1 (the sprite is one unit across)
  float followZoneRadius = 6.0f;  // the player inside it is chased
  float attackZoneRadius = 3.5f;  // the player inside it is shot at
  eng::Color bodyColor{0.9490197f, 0.254902f, 0.3215686f, 1.0f};  // the palette's red
  int sortingOrder = 5;           // over dots and bullets, under the player's circle
  // The face of the size numbers (enemy.fontAsset is made from them).
  std::string fontFamily = "DejaVuSans";
  bool fontBold = true;

  // The settings' values; each missing or malformed one keeps its default.
  static EnemySetup FromSceneSettings();
};

// The enemy's picture: a white disc with a darker rim, tinted by the sprite's colour.
inline constexpr const char* kEnemyCircleSprite = "EnemyCircle";
// Registers the picture with the sprite library (done by BuildEnemyTemplate too).
void RegisterEnemySprite();

// Creates the inactive template "Enemy" under the parent: tag "Enemy", a dynamic Rigidbody2D, the
// trigger body CircleCollider2D, Enemy and EnemyTrigger; children "Sprite" (SpriteRenderer),
// "Follow Zone" (CircleCollider2D, EnemyFollow) and "Attack Zone" (CircleCollider2D, EnemyAttack).
eng::GameObject* BuildEnemyTemplate(eng::GameObject* parent, const EnemySetup& setup);

}  // namespace game
