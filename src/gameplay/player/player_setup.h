#pragma once
// Builds the player as the scene editor would, from the "player" settings.
#include "gameplay/player/player_controller.h"
#include "platform/core/math.h"

namespace eng {
class GameObject;
}

namespace game {

struct PlayerSetup {
  PlayerController::Settings controller;
  float colliderRadius = 0.5f;  // of the circle at scale 1 (the sprite is one unit across)
  int sortingOrder = 10;        // the circle draws over dots and enemies' bullets
  // The trail: soft particles left behind as the circle moves.
  float trailRatePerUnit = 6;
  float trailLifetime = 0.6f;
  float trailStartSize = 0.6f;

  // The settings' values; each missing or malformed one keeps its default.
  static PlayerSetup FromSceneSettings();
};

// Creates "Player" under the parent with the controller and two children: "Player Circle" (tag
// "Player": a dynamic Rigidbody2D, a trigger CircleCollider2D, a SpriteRenderer and
// PlayerCollisions) and "Player Trail" (a ParticleSystem that follows the circle). The circle starts
// hidden, as between runs.
PlayerController& BuildPlayer(eng::GameObject* parent, const PlayerSetup& setup);

}  // namespace game
