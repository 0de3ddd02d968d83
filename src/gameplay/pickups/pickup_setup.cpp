/*
 * Reads the "pickups" section and builds the dot template from it: a parent object that carries
 * the trigger collider and the Pickup, with a child that carries the picture.
 */
#include "gameplay/pickups/pickup_setup.h"

#include <algorithm>

#include "gameplay/enemies/combat_settings.h"
#include "gameplay/pickups/pickup.h"
#include "platform/core/game_object.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "settings/scene_settings.h"

namespace game {
namespace {
// Radius and scale must be above zero, while the sorting order takes any number, negative ones
// included.
const settings::Section<PickupSetup> kPickupSettings{"pickups", {{
    settings::Number("colliderRadius", &PickupSetup::colliderRadius, settings::Above(0)),
    settings::Number("spriteScale", &PickupSetup::spriteScale, settings::Above(0)),
    settings::Number("sortingOrder", &PickupSetup::sortingOrder),
}}};
}  // namespace

PickupSetup PickupSetup::FromSceneSettings() { return kPickupSettings.Read(); }

eng::GameObject* BuildPickupTemplate(eng::GameObject* parent, const PickupSetup& setup) {
  eng::GameObject* dot = eng::GameObject::Create("Dot", parent);
  // Switched off before any component is added, so the template does not act as a dot on the
  // field.
  dot->SetActive(false);
  auto& collider = dot->AddComponent<eng::CircleCollider2D>(setup.colliderRadius, true);
  // Only circles eat dots; bullets and the enemies' zones pass over them.
  collider.SetCollisionFilter(combat::kDotCategory, combat::kCircleCategory);
  dot->AddComponent<Pickup>();
  eng::GameObject* sprite = eng::GameObject::Create("Sprite", dot);
  // Only the child is scaled, so the collider keeps its radius. At the defaults the picture is 0.5
  // across, which matches a collider of radius 0.25.
  sprite->transform().SetLocalScale({setup.spriteScale, setup.spriteScale, 1});
  sprite->AddComponent<eng::SpriteRenderer>().sortingOrder = setup.sortingOrder;
  return dot;
}

}  // namespace game
