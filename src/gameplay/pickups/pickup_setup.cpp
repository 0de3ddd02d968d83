#include "gameplay/pickups/pickup_setup.h"

#include <algorithm>

#include "gameplay/enemies/combat_settings.h"
#include "gameplay/pickups/pickup.h"
#include "platform/core/game_object.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "scene/scene_settings.h"

namespace game {
namespace {
constexpr const char* kSection = "pickups";
}

PickupSetup PickupSetup::FromSceneSettings() {
  PickupSetup s;
  s.colliderRadius = std::max(0.01f, SceneSettings::Value(kSection, "colliderRadius", s.colliderRadius));
  s.spriteScale = SceneSettings::Value(kSection, "spriteScale", s.spriteScale);
  s.sortingOrder = SceneSettings::Value(kSection, "sortingOrder", s.sortingOrder);
  return s;
}

eng::GameObject* BuildPickupTemplate(eng::GameObject* parent, const PickupSetup& setup) {
  eng::GameObject* dot = eng::GameObject::Create("Dot", parent);
  dot->SetActive(false);
  auto& collider = dot->AddComponent<eng::CircleCollider2D>(setup.colliderRadius, true);
  // Only circles eat dots; bullets and the enemies' zones pass over them.
  collider.SetCollisionFilter(combat::kDotCategory, combat::kCircleCategory);
  dot->AddComponent<Pickup>();
  eng::GameObject* sprite = eng::GameObject::Create("Sprite", dot);
  sprite->transform().localScale = {setup.spriteScale, setup.spriteScale, 1};
  sprite->AddComponent<eng::SpriteRenderer>().sortingOrder = setup.sortingOrder;
  return dot;
}

}  // namespace game
