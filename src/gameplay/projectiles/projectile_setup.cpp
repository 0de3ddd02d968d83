/*
 * Reads the bullet's settings and builds the inactive template from them. The table ties each key
 * to a field of ProjectileSetup and its lower bound; the builder puts body, collider and flight
 * logic on the parent object and the picture on a child, so that the picture can be scaled alone.
 */
#include "gameplay/projectiles/projectile_setup.h"

#include <algorithm>

#include "gameplay/enemies/combat_settings.h"
#include "gameplay/enemies/enemy_setup.h"
#include "platform/core/game_object.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "settings/scene_settings.h"

namespace game {
namespace {
using namespace settings;
using Bullet = Projectile::Settings;

// Speed and lifetime may be 0, which gives a bullet that stands still or one that goes back on its
// first step; scales and radius must be above 0.
const Section<ProjectileSetup> kProjectileSettings{"projectiles", {{
    Number("movementSpeed", Sub(&ProjectileSetup::projectile, &Bullet::movementSpeed), AtLeast(0)),
    Number("maxPoolTime", Sub(&ProjectileSetup::projectile, &Bullet::maxPoolTime), AtLeast(0)),
    Number("playerSpriteScale", Sub(&ProjectileSetup::projectile, &Bullet::playerSpriteScale), Above(0)),
    Number("enemySpriteScale", Sub(&ProjectileSetup::projectile, &Bullet::enemySpriteScale), Above(0)),
    Number("colliderRadius", &ProjectileSetup::colliderRadius, Above(0)),
    Number("sortingOrder", &ProjectileSetup::sortingOrder),
}}};
}  // namespace

ProjectileSetup ProjectileSetup::FromSceneSettings() { return kProjectileSettings.Read(); }

eng::GameObject* BuildProjectileTemplate(eng::GameObject* parent, const ProjectileSetup& setup) {
  // Has to come before the sprite library is asked for this picture below.
  RegisterEnemySprite();
  eng::GameObject* bullet = eng::GameObject::Create("Bullet", parent);
  // Switched off before it gets its components, so that the template does not act as a bullet
  // itself.
  bullet->SetActive(false);
  auto& body = bullet->AddComponent<eng::Rigidbody2D>(eng::Rigidbody2D::BodyType::Kinematic);
  // A bullet flies on past the edge until its lifetime ends.
  body.keepInBounds = false;
  auto& collider = bullet->AddComponent<eng::CircleCollider2D>(setup.colliderRadius, true);
  collider.SetCollisionFilter(combat::kBulletCategory, combat::kCircleCategory);
  bullet->AddComponent<Projectile>(setup.projectile);

  eng::GameObject* sprite = eng::GameObject::Create("Sprite", bullet);
  auto& renderer = sprite->AddComponent<eng::SpriteRenderer>();
  renderer.sprite = eng::SpriteLibrary::Get(kEnemyCircleSprite);
  renderer.sortingOrder = setup.sortingOrder;
  return bullet;
}

}  // namespace game
