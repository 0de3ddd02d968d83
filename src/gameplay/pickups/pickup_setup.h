#pragma once
// Builds the dot template from the "pickups" settings, as the scene editor would.
namespace eng {
class GameObject;
}

namespace game {

struct PickupSetup {
  float colliderRadius = 0.25f;  // of the dot at scale 1
  float spriteScale = 0.5f;      // the dot's picture is one unit across at scale 1
  int sortingOrder = 0;          // under everything else on the field

  // The settings' values; each missing or malformed one keeps its default.
  static PickupSetup FromSceneSettings();
};

// Creates the inactive template "Dot" under the parent: a trigger CircleCollider2D (no body: dots
// stand still) and Pickup; child "Sprite" (SpriteRenderer; Pickup picks its picture and colour).
eng::GameObject* BuildPickupTemplate(eng::GameObject* parent, const PickupSetup& setup);

}  // namespace game
