/*
 * Runs a pooled dot from its pop-in until something eats it. Setup places the dot and has its
 * colour picked, which also decides whether it is a coin. A trigger contact then leads through
 * LeaveField, which gives the dot back to the pool, and on to the growth of whoever ate it.
 * Meanwhile the frame hook puts a dot that strays off the field back at a random place.
 */
#include "gameplay/pickups/pickup.h"

#include <string>

#include "gameplay/enemies/combat_links.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/pools/pool_controller.h"
#include "gameplay/world/world_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/physics/collider2d.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tween/tweens.h"
#include "progression/mission_controller.h"
#include "services/assets/asset_controller.h"
#include "services/audio/audio_controller.h"
#include "services/game/game_controller.h"
#include "util/color_list.h"

namespace game {
namespace {
// Half extents around the origin: x runs from -16 to 16 and y from -20 to 20. ResetPosition and
// the check in OnFrame share them, so a dot that is put back passes the next check.
constexpr float kFieldHalfWidth = 16.0f;
constexpr float kFieldHalfHeight = 20.0f;
constexpr float kPopInSeconds = 0.5f;
constexpr int kEatenTextSize = 15;

const SpriteAsset& DotSprites() {
  // Stands in while there is no asset controller. It is static because the function returns a
  // reference to it.
  static const SpriteAsset defaults;
  return AssetController::Instance ? AssetController::Instance->SpriteAsset : defaults;
}

void PlaySound(SoundEffectType sound) {
  if (AudioController::Instance) AudioController::Instance->PlaySoundEffect(sound);
}
}  // namespace

void Pickup::OnCreate() {
  _transform = &transform();
  // Ties the transform to OnPoseStale, which wakes the frame hook that OnFrame puts to rest.
  _poseWatch.Start(*_transform, *this);
  if (!_spriteRenderer) _spriteRenderer = gameObject().GetComponentInChildren<eng::SpriteRenderer>(true);
}

// A clone must draw through its own child's renderer, not through the one of the object it was
// copied from.
void Pickup::OnCloned(const eng::CloneMap& map) { map.Remap(_spriteRenderer); }

void Pickup::Setup(eng::Vector2 startPosition) {
  eng::Transform& t = transform();
  // A pop-in of the dot's last use must not run on.
  eng::tween::KillTarget(&t);
  t.SetLocalScale({0, 0, 0});
  t.SetPosition(eng::Vector3(startPosition.x, startPosition.y, 0));
  PickRandomColor();
  eng::tween::Scale(t, {1, 1, 1}, kPopInSeconds);
}

void Pickup::PickRandomColor() {
  // Index 0, red, is the enemies' colour and never a dot's.
  const int index = eng::Random::Range(1, static_cast<int>(ColorList::ColorArray.size()));
  const eng::Color color = ColorList::ColorArray[static_cast<std::size_t>(index)];
  const bool coin = color == ColorList::Yellow;
  // The type is settled before the renderer check, so a dot without a picture still pays out
  // correctly when eaten.
  _pickupType = coin ? PickupType::Coin : PickupType::Default;
  if (!_spriteRenderer) return;
  _spriteRenderer->sprite = combat_links::SpriteForRecipe(coin ? DotSprites().CoinSprite : DotSprites().CircleSprite);
  // A coin is tinted white, which leaves its sprite's own colours unchanged; a plain dot takes the
  // picked colour.
  _spriteRenderer->color = coin ? eng::Color::White() : color;
}

void Pickup::ResetPosition() {
  const float x = eng::Random::Range(-kFieldHalfWidth, kFieldHalfWidth);
  const float y = eng::Random::Range(-kFieldHalfHeight, kFieldHalfHeight);
  transform().SetPosition({x, y, 0});
}

void Pickup::OnFrame() {
  // A dot lying still needs no check: the hook rests until the dot moves (reading the position
  // arms the watch that wakes it), so a dot that code or its container moves out of the field is
  // still caught at the next frame.
  RestFrameHooks();
  const eng::Vector3 p = transform().position();
  // The comparisons are strict: a dot at exactly x = 16 stays, one at 16.1 is moved.
  if (p.x < -kFieldHalfWidth || p.x > kFieldHalfWidth || p.y < -kFieldHalfHeight || p.y > kFieldHalfHeight)
    ResetPosition();
}

void Pickup::OnTriggerEnter(eng::Collider2D& other) {
  const std::string& tag = other.gameObject().tag;
  if (tag == "Player") {
    EatenByPlayer();
  } else if (tag == "Enemy") {
    Enemy* enemy = other.gameObject().GetComponentInParent<Enemy>();
    // A shrinking enemy is on its way out and eats nothing more.
    if (!enemy || !enemy->IsAlive()) return;
    LeaveField();
    enemy->Grow();
  }
}

void Pickup::EatenByPlayer() {
  // The type and, below, the position are read before LeaveField, because from then on the dot
  // belongs to the pool and may be set up for another use.
  const bool coin = _pickupType == PickupType::Coin;
  if (coin) {
    if (GameController::Instance) GameController::Instance->AddCoin(1, 0);
    PlaySound(SoundEffectType::CollectCoin);
  } else {
    PlaySound(SoundEffectType::CollectPickup);
  }
  const eng::Vector3 at = transform().position();
  LeaveField();
  combat_links::GrowPlayer();
  if (PoolController::Instance) {
    eng::Transform* popUps = WorldController::Instance ? WorldController::Instance->TextPopUpContainer() : nullptr;
    PoolController::Instance->DisplayText(coin ? "+ $1" : "+ 1", kEatenTextSize, eng::Color::Black(), popUps,
                                          {at.x, at.y}, UITextMiscAnimateAndPool::AnimationType::PositionToUp);
  }
  // Coins and plain dots alike add one to the dot missions.
  if (auto* missions = MissionController::Instance)
    missions->UpdateMissionGroupCounter(missions->DotsMissionTypeGroupList(), 1,
                                        MissionController::MissionCounterType::AddToCounter);
}

void Pickup::LeaveField() {
  // The dot leaves the world's list before the pool takes it, so the list does not keep an entry
  // for a pooled object.
  if (WorldController::Instance) WorldController::Instance->RemovePickupFromList(&gameObject());
  if (PoolController::Instance) PoolController::Instance->ReturnPooledObject(PoolController::PoolType::Pickup, &gameObject());
}

}  // namespace game
