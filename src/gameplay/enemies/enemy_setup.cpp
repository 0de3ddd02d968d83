/*
 * Turns the "enemies" scene settings into an EnemySetup and an EnemySetup into a ready-made enemy
 * object. Reading goes through one settings table, whose closing function derives the font name
 * and puts contradictory values in order. Building hangs the body, the controller, the picture and
 * two concentric trigger zones on one inactive object, and each zone gets the component that
 * reacts to the player. The picture is drawn in code and found through the sprite library by name,
 * so it has to be registered before a template asks for it.
 */
#include "gameplay/enemies/enemy_setup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gameplay/enemies/combat_settings.h"
#include "gameplay/enemies/enemy_zones.h"
#include "platform/core/game_object.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "settings/scene_settings.h"

namespace game {
namespace {
constexpr int kSpritePixels = 256;
constexpr float kRimShare = 0.16f;        // of the radius
constexpr std::uint8_t kRimGrey = 140;    // the rim is this much darker than the face once tinted

eng::SpriteDefinition EnemyCircleDefinition() {
  eng::SpriteDefinition definition;
  definition.pixels = eng::PixelBuffer(kSpritePixels, kSpritePixels);
  // The disc's radius stops one pixel short of the bitmap's edge (127 of 128), which leaves room
  // for the softened outline. The rim then starts at 127 x 0.84 = 106.68 pixels from the centre.
  const float half = static_cast<float>(kSpritePixels) * 0.5f;
  const float r = half - 1.0f;
  const float rimStart = r * (1.0f - kRimShare);
  for (int y = 0; y < kSpritePixels; ++y)
    for (int x = 0; x < kSpritePixels; ++x) {
      // Adding 0.5 measures from the pixel's centre, which keeps the disc symmetric in a bitmap of
      // even size.
      const float d = std::hypot(static_cast<float>(x) + 0.5f - half, static_cast<float>(y) + 0.5f - half);
      // Face to rim over one pixel, edge anti-aliased over one pixel.
      const float rim = std::clamp(d - rimStart + 0.5f, 0.0f, 1.0f);
      // Blends from 255 on the face to 140 on the rim. The trailing 0.5 makes the cast round to
      // the nearest value instead of cutting off.
      const auto grey = static_cast<std::uint8_t>(255.0f + (static_cast<float>(kRimGrey) - 255.0f) * rim + 0.5f);
      const auto alpha = static_cast<std::uint8_t>(255.0f * eng::pixels::Coverage(d - r) + 0.5f);
      definition.pixels.at(x, y) = {grey, grey, grey, alpha};
    }
  // As many pixels per unit as the bitmap is wide makes the sprite one unit across, the size that
  // the default bodyRadius of 0.5 fits.
  definition.pixelsPerUnit = static_cast<float>(kSpritePixels);
  return definition;
}

// Hangs the zone on a child object of its own, so that its trigger events reach the zone's
// component and not the body's. The collider is returned so that the caller can add that component
// to the same object.
eng::CircleCollider2D& AddZone(eng::GameObject* enemy, const char* name, float radius) {
  eng::GameObject* zone = eng::GameObject::Create(name, enemy);
  auto& collider = zone->AddComponent<eng::CircleCollider2D>(radius, true);
  // Zones only care about circles; dots and bullets never reach them.
  collider.SetCollisionFilter(combat::kZoneCategory, combat::kCircleCategory);
  return collider;
}
}  // namespace

const settings::Section<EnemySetup> kEnemySettings{"enemies", {{
    settings::Number("minFireRate", settings::Sub(&EnemySetup::enemy, &Enemy::Settings::minFireRate), settings::Above(0)),
    settings::Number("maxFireRate", settings::Sub(&EnemySetup::enemy, &Enemy::Settings::maxFireRate), settings::Above(0)),
    settings::Number("minMovementSpeed", settings::Sub(&EnemySetup::enemy, &Enemy::Settings::minMovementSpeed), settings::AtLeast(0)),
    settings::Number("maxMovementSpeed", settings::Sub(&EnemySetup::enemy, &Enemy::Settings::maxMovementSpeed), settings::AtLeast(0)),
    settings::Number("moveTurnRate", settings::Sub(&EnemySetup::enemy, &Enemy::Settings::moveTurnRate), settings::AtLeast(0)),
    settings::Number("aimTurnRate", settings::Sub(&EnemySetup::enemy, &Enemy::Settings::aimTurnRate), settings::AtLeast(0)),
    settings::FontFamily("fontFamily", &EnemySetup::fontFamily),
    settings::Flag("fontBold", &EnemySetup::fontBold),
    settings::Colour("fontColor", settings::Sub(&EnemySetup::enemy, &Enemy::Settings::fontColor)),
    settings::Number("bodyRadius", &EnemySetup::bodyRadius, settings::Above(0)),
    settings::Number("followZoneRadius", &EnemySetup::followZoneRadius, settings::Above(0)),
    settings::Number("attackZoneRadius", &EnemySetup::attackZoneRadius, settings::Above(0)),
    settings::Colour("bodyColor", &EnemySetup::bodyColor),
    settings::Number("sortingOrder", &EnemySetup::sortingOrder),
}, [](EnemySetup& s, const settings::Report& report) {
  Enemy::Settings& e = s.enemy;
  // With the defaults this gives "DejaVuSans-Bold".
  e.fontAsset = s.fontFamily + (s.fontBold ? "-Bold" : "");
  if (e.maxFireRate < e.minFireRate) {
    report.Add("maxFireRate", "below minFireRate; the two are swapped");
    std::swap(e.minFireRate, e.maxFireRate);
  }
  if (e.maxMovementSpeed < e.minMovementSpeed) {
    report.Add("maxMovementSpeed", "below minMovementSpeed; the two are swapped");
    std::swap(e.minMovementSpeed, e.maxMovementSpeed);
  }
  // The attack zone must lie inside the follow zone, or the player would skip the chase.
  const float attack = std::clamp(s.attackZoneRadius, s.bodyRadius, std::max(s.bodyRadius, s.followZoneRadius));
  if (attack != s.attackZoneRadius) {
    report.Add("attackZoneRadius", "must lie between bodyRadius and followZoneRadius; " + settings::ShowNumber(attack) + " is used");
    s.attackZoneRadius = attack;
  }
}}};

EnemySetup EnemySetup::FromSceneSettings() { return kEnemySettings.Read(); }

void RegisterEnemySprite() {
  // The check makes repeated calls harmless, as when several templates are built.
  if (!eng::SpriteLibrary::Has(kEnemyCircleSprite))
    eng::SpriteLibrary::RegisterGenerator(kEnemyCircleSprite, EnemyCircleDefinition);
}

eng::GameObject* BuildEnemyTemplate(eng::GameObject* parent, const EnemySetup& setup) {
  RegisterEnemySprite();
  eng::GameObject* enemy = eng::GameObject::Create("Enemy", parent);
  // Switched off before any component goes on, so the object is not active while it is half built.
  enemy->SetActive(false);
  enemy->tag = "Enemy";
  enemy->AddComponent<eng::Rigidbody2D>(eng::Rigidbody2D::BodyType::Dynamic);
  auto& body = enemy->AddComponent<eng::CircleCollider2D>(setup.bodyRadius, true);
  // The mask accepts all 16 category bits. Enemy bodies share the circle category that the zones
  // look for, so the zone handlers still have to check for the player's tag.
  body.SetCollisionFilter(combat::kCircleCategory, 0xFFFF);
  // Enemy goes on before EnemyTrigger and the zone components, which look for it on their own
  // object or a parent.
  auto& controller = enemy->AddComponent<Enemy>(setup.enemy);
  controller.SetBodyCollider(&body);
  enemy->AddComponent<EnemyTrigger>();

  eng::GameObject* sprite = eng::GameObject::Create("Sprite", enemy);
  auto& renderer = sprite->AddComponent<eng::SpriteRenderer>();
  renderer.sprite = eng::SpriteLibrary::Get(kEnemyCircleSprite);
  renderer.color = setup.bodyColor;
  renderer.sortingOrder = setup.sortingOrder;

  AddZone(enemy, "Follow Zone", setup.followZoneRadius).gameObject().AddComponent<EnemyFollow>();
  AddZone(enemy, "Attack Zone", setup.attackZoneRadius).gameObject().AddComponent<EnemyAttack>();
  return enemy;
}

}  // namespace game
