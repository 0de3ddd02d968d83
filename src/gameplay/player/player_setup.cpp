/*
 * Turns the "player" settings into a PlayerSetup and assembles the player from it: a root with the
 * controller, and under it the circle and the trail. The root stays inactive while components are
 * added and wired, and is activated last, so the controller starts with its objects already known.
 */
#include "gameplay/player/player_setup.h"

#include "gameplay/player/player_collisions.h"
#include "platform/core/game_object.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "settings/scene_settings.h"

namespace game {
namespace {
using namespace settings;
using Setup = PlayerSetup;
using Controller = PlayerController::Settings;

// AtLeast(0) lets a zero through, Above(0) does not. The first four values land in the nested
// controller settings, the others in PlayerSetup itself.
const Section<Setup> kPlayerSettings{"player", {{
    Number("movementSpeed", Sub(&Setup::controller, &Controller::movementSpeed), AtLeast(0)),
    Number("size", Sub(&Setup::controller, &Controller::size), AtLeast(0)),
    Number("turnRate", Sub(&Setup::controller, &Controller::turnRate), AtLeast(0)),
    // A bullet every frame is no setting.
    Number("fireRate", Sub(&Setup::controller, &Controller::fireRate), Above(0)),
    Number("colliderRadius", &Setup::colliderRadius, Above(0)),
    Number("sortingOrder", &Setup::sortingOrder),
    Number("trailRatePerUnit", &Setup::trailRatePerUnit, AtLeast(0)),
    Number("trailLifetime", &Setup::trailLifetime, AtLeast(0)),
    Number("trailStartSize", &Setup::trailStartSize, AtLeast(0)),
}}};
}  // namespace

PlayerSetup PlayerSetup::FromSceneSettings() { return kPlayerSettings.Read(); }

PlayerController& BuildPlayer(eng::GameObject* parent, const PlayerSetup& setup) {
  eng::GameObject* root = eng::GameObject::Create("Player", parent);
  root->SetActive(false);

  eng::GameObject* circle = eng::GameObject::Create("Player Circle", root);
  circle->tag = "Player";
  circle->AddComponent<eng::Rigidbody2D>(eng::Rigidbody2D::BodyType::Dynamic);
  circle->AddComponent<eng::CircleCollider2D>(setup.colliderRadius, true);
  auto& sprite = circle->AddComponent<eng::SpriteRenderer>();
  sprite.sortingOrder = setup.sortingOrder;
  circle->AddComponent<PlayerCollisions>();

  eng::GameObject* trail = eng::GameObject::Create("Player Trail", root);
  auto& particles = trail->AddComponent<eng::ParticleSystem>();
  // Emission depends on distance alone, so a circle at rest leaves no trail; at the default 6 per
  // unit, moving 2 units leaves 12 particles.
  particles.emission.rateOverTime = 0;
  particles.emission.rateOverDistance = setup.trailRatePerUnit;
  particles.main.startLifetime = setup.trailLifetime;
  particles.main.startSize = setup.trailStartSize;
  particles.colorOverLifetime.enabled = true;
  particles.sizeOverLifetime.enabled = true;
  // One below the circle: with the default order 10 the trail draws at 9, under the sprite.
  particles.sortingOrder = setup.sortingOrder - 1;

  auto& controller = root->AddComponent<PlayerController>(setup.controller);
  // The controller takes the rigid body and collider from the circle, so both must have been added
  // by now.
  controller.SetPlayerObjects(&circle->transform(), &sprite, &trail->transform());
  // Hidden through their own flags before the root goes active; otherwise activating the root
  // would show both.
  circle->SetActive(false);
  trail->SetActive(false);
  root->SetActive(true);
  return controller;
}

}  // namespace game
