#include "gameplay/projectiles/projectile_setup.h"

#include <algorithm>

#include "gameplay/enemies/combat_settings.h"
#include "gameplay/enemies/enemy_setup.h"
#include "platform/core/game_object.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "scene/scene_settings.h"

namespace game {
namespace {
constexpr const char* kSection = "projectiles";
}

ProjectileSetup ProjectileSetup::FromSceneSettings() {
  ProjectileSetup s;
  Projectile::Settings& p = s.projectile;
  p.movementSpeed = SceneSettings::Value(kSection, "movementSpeed", p.movementSpeed);
  p.maxPoolTime = std::max(0.0f, SceneSettings::Value(kSection, "maxPoolTime", p.maxPoolTime));
  p.playerSpriteScale = SceneSettings::Value(kSection, "playerSpriteScale", p.playerSpriteScale);
  p.enemySpriteScale = SceneSettings::Value(kSection, "enemySpriteScale", p.enemySpriteScale);
  s.colliderRadius = std::max(0.01f, SceneSettings::Value(kSection, "colliderRadius", s.colliderRadius));
  s.sortingOrder = SceneSettings::Value(kSection, "sortingOrder", s.sortingOrder);
  return s;
}

eng::GameObject* BuildProjectileTemplate(eng::GameObject* parent, const ProjectileSetup& setup) {
  RegisterEnemySprite();
  eng::GameObject* bullet = eng::GameObject::Create("Bullet", parent);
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
