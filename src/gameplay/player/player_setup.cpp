#include "gameplay/player/player_setup.h"

#include "gameplay/player/player_collisions.h"
#include "platform/core/game_object.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "scene/scene_settings.h"

namespace game {
namespace {
constexpr const char* kSection = "player";
}

PlayerSetup PlayerSetup::FromSceneSettings() {
  PlayerSetup s;
  auto& c = s.controller;
  c.movementSpeed = SceneSettings::Value(kSection, "movementSpeed", c.movementSpeed);
  c.size = SceneSettings::Value(kSection, "size", c.size);
  c.turnRate = SceneSettings::Value(kSection, "turnRate", c.turnRate);
  c.fireRate = SceneSettings::Value(kSection, "fireRate", c.fireRate);
  if (c.size < 0) c.size = PlayerController::Settings{}.size;
  if (c.fireRate <= 0) c.fireRate = PlayerController::Settings{}.fireRate;  // a bullet every frame is no setting
  s.colliderRadius = SceneSettings::Value(kSection, "colliderRadius", s.colliderRadius);
  if (s.colliderRadius <= 0) s.colliderRadius = PlayerSetup{}.colliderRadius;
  s.sortingOrder = SceneSettings::Value(kSection, "sortingOrder", s.sortingOrder);
  s.trailRatePerUnit = SceneSettings::Value(kSection, "trailRatePerUnit", s.trailRatePerUnit);
  s.trailLifetime = SceneSettings::Value(kSection, "trailLifetime", s.trailLifetime);
  s.trailStartSize = SceneSettings::Value(kSection, "trailStartSize", s.trailStartSize);
  return s;
}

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
  particles.emission.rateOverTime = 0;
  particles.emission.rateOverDistance = setup.trailRatePerUnit;
  particles.main.startLifetime = setup.trailLifetime;
  particles.main.startSize = setup.trailStartSize;
  particles.colorOverLifetime.enabled = true;
  particles.sizeOverLifetime.enabled = true;
  particles.sortingOrder = setup.sortingOrder - 1;

  auto& controller = root->AddComponent<PlayerController>(setup.controller);
  controller.SetPlayerObjects(&circle->transform(), &sprite, &trail->transform());
  circle->SetActive(false);
  trail->SetActive(false);
  root->SetActive(true);
  return controller;
}

}  // namespace game
