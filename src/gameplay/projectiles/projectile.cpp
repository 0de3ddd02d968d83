/*
 * Carries one pooled bullet from its firing to its return. Setup dresses it for its shooter,
 * places it at rest and asks the world for a label; OnPhysicsStep then sets its velocity and
 * counts its lifetime; ReturnToPool takes it off the world's list and gives back label and bullet.
 * The _inFlight flag ties these together: Setup raises it, ReturnToPool and OnDisable lower it,
 * and Damage pays out only while it is up.
 */
#include "gameplay/projectiles/projectile.h"

#include "diagnostics/debug.h"
#include "gameplay/enemies/combat_links.h"
#include "gameplay/pools/pool_controller.h"
#include "gameplay/size_text/size_text.h"
#include "gameplay/world/world_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/sprite_renderer.h"
#include "progression/shop_item_asset.h"
#include "services/assets/asset_controller.h"
#include "services/save/save_game_controller.h"
#include "util/color_list.h"

namespace game {
namespace {
constexpr const char* kPlayerProjectileTag = "PlayerProjectile";
constexpr const char* kEnemyProjectileTag = "EnemyProjectile";
using GameStateType = WorldController::GameStateType;
}  // namespace

void Projectile::Configure(const Settings& settings) {
  _movementSpeed = settings.movementSpeed;
  _maxPoolTime = settings.maxPoolTime;
  _playerSpriteScale = settings.playerSpriteScale;
  _enemySpriteScale = settings.enemySpriteScale;
}

void Projectile::OnCreate() {
  _transform = &transform();
  _body = gameObject().GetComponent<eng::Rigidbody2D>();
  if (!_spriteRenderer) _spriteRenderer = gameObject().GetComponentInChildren<eng::SpriteRenderer>(true);
  // Kept because SetShopItem overwrites the sprite: a bullet the player fired may next be fired by
  // an enemy, which needs this picture back.
  if (_spriteRenderer) _defaultSprite = _spriteRenderer->sprite;
}

void Projectile::OnCloned(const eng::CloneMap& map) {
  map.Remap(_spriteRenderer);
  map.Remap(_body);
}

void Projectile::SetStepVelocity(eng::Vector2 velocity) {
  if (_body) _body->velocity = velocity;
}

void Projectile::Setup(ProjectileType projectileType, eng::Vector2 startPosition, eng::Vector2 direction, int damage,
                       const std::string& fontAsset, eng::Color fontColor) {
  _projectileType = projectileType;
  // Used at its given length: with a speed of 5, a direction of length 1 flies at 5 units per
  // second and one of length 2 at 10.
  _direction = {direction.x, direction.y, 0};
  _damage = damage;
  const bool enemy = projectileType == ProjectileType::Enemy;
  if (enemy) {
    if (_spriteRenderer) _spriteRenderer->sprite = _defaultSprite;
    gameObject().tag = kEnemyProjectileTag;
  } else {
    SetShopItem();
    gameObject().tag = kPlayerProjectileTag;
  }
  if (_spriteRenderer) {
    _spriteRenderer->color = enemy ? ColorList::Red : eng::Color::White();
    // The scale goes on the renderer's own transform, a child in the built template, so the
    // collider on the bullet keeps its size.
    const float s = enemy ? _enemySpriteScale : _playerSpriteScale;
    _spriteRenderer->transform().SetLocalScale({s, s, 1});
  }
  transform().SetPosition(eng::Vector3(startPosition.x, startPosition.y, 0));
  SetStepVelocity({});  // it sets off with its first physics step
  _poolTimer = 0;
  _startPoolTimer = true;
  _inFlight = true;
  // Null without a world or when the pool has no label to give, so the bullet must be able to fly
  // without one.
  _sizeText = WorldController::Instance
                  ? WorldController::Instance->SpawnSizeText(SizeText::TextType::Bullet, &transform(), _damage,
                                                             fontAsset, fontColor)
                  : nullptr;
}

void Projectile::OnPhysicsStep() {
  // This returns before the timer below, so a held bullet does not use up its lifetime.
  if (!_inFlight || !combat_links::InGameScreenActive()) {
    SetStepVelocity({});  // held where it is
    return;
  }
  if (_projectileType == ProjectileType::Enemy && WorldController::Instance) {
    // The start and continue phases give the player a clear field.
    const GameStateType state = WorldController::Instance->GameState();
    if (state == GameStateType::GameStartAnimation || state == GameStateType::GameContinueAnimation) {
      ReturnToPool();
      return;
    }
  }
  const float t = eng::Time::deltaTime();
  // In the bullet's own frame; nothing turns a bullet, so this is a straight line. The body moves
  // it in the step that follows (teleporting it would cost the physics a broad-phase move).
  const eng::Vector3 velocity = transform().TransformDirection(_direction * _movementSpeed);
  // With a live body the physics moves the bullet; without one it is moved here by velocity times
  // step time.
  if (_body && _body->body())
    SetStepVelocity({velocity.x, velocity.y});
  else
    transform().Translate(velocity * t);
  if (!_startPoolTimer) return;
  _poolTimer += t;
  // A lifetime of 0 sends the bullet back on its first flying step.
  if (_poolTimer >= _maxPoolTime) {
    _startPoolTimer = false;
    _poolTimer = 0;
    ReturnToPool();
  }
}

void Projectile::ReturnToPool() {
  _inFlight = false;
  _startPoolTimer = false;
  SetStepVelocity({});
  if (WorldController::Instance) WorldController::Instance->RemoveProjectileFromList(this);
  auto* pools = PoolController::Instance;
  // The label goes first: when the bullet is disabled, OnDisable forgets the label, and it could
  // no longer be returned from here.
  if (_sizeText) {
    if (pools) pools->ReturnPooledObject(PoolController::PoolType::SizeText, &_sizeText->gameObject());
    _sizeText = nullptr;
  }
  // Giving back a bullet that is already idle only puts it in its container again.
  if (pools) pools->ReturnPooledObject(PoolController::PoolType::Projectile, &gameObject());
}

// Taken back in bulk with its label: neither belongs to this bullet any more.
void Projectile::OnDisable() {
  _inFlight = false;
  _startPoolTimer = false;
  SetStepVelocity({});
  _sizeText = nullptr;
}

int Projectile::Damage() {
  if (!_inFlight) return 0;
  // The return leaves _damage untouched, so it can still be read afterwards; the next Setup
  // replaces it.
  ReturnToPool();
  return _damage;
}

void Projectile::SetShopItem() {
  if (!_spriteRenderer) return;
  auto* assets = AssetController::Instance;
  auto* save = SaveGameController::Instance;
  // Tried in turn: the equipped item, then ShopItem1, then the built-in default, so there is a
  // recipe even without the asset or save controller.
  const ShopItemData* item = nullptr;
  if (assets && save)
    item = assets->ShopItemAsset.Find(static_cast<ShopItemType>(save->SaveGameData().CurrentEquippedShopItem));
  if (!item && assets) item = assets->ShopItemAsset.Find(ShopItemType::ShopItem1);
  static const ShopItemData fallback = DefaultShopItem();
  _spriteRenderer->sprite = combat_links::SpriteForRecipe(item ? item->Sprite : fallback.Sprite);
}

}  // namespace game
