#pragma once
// A dot on the play field. Whichever circle touches it first eats it: the player grows by one (and
// gains a coin when the dot is a coin), an enemy grows by one. One dot in four is a coin. Dots are
// pooled; Setup pops one in at its place and picks its colour.
//
// The dot's collider is on its own object, the sprite on a child.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"

namespace eng {
class Collider2D;
class SpriteRenderer;
}  // namespace eng

namespace game {

class Pickup : public eng::ComponentOf<Pickup>, private eng::PoseWatcher {
 public:
  enum class PickupType : int { Default, Coin };

  // Pops the dot in at the position and decides whether it is a plain dot or a coin.
  void Setup(eng::Vector2 startPosition);
  // One of the four dot colours (index 1..4 of the palette); yellow makes the dot a coin.
  void PickRandomColor();
  // Somewhere inside the play field.
  void ResetPosition();

  PickupType Type() const { return _pickupType; }
  eng::SpriteRenderer* SpriteRenderer() const { return _spriteRenderer; }

  void OnCreate() override;
  void OnFrame() override;
  void OnTriggerEnter(eng::Collider2D& other) override;
  void OnCloned(const eng::CloneMap& map) override;

 private:
  void EatenByPlayer();
  void LeaveField();
  // A dot that has not moved since its last check needs none: its frame hook rests until then.
  void OnPoseStale() override { WakeFrameHooks(); }

  PickupType _pickupType = PickupType::Default;
  eng::Transform* _transform = nullptr;
  eng::SpriteRenderer* _spriteRenderer = nullptr;
  eng::PoseWatch _poseWatch;
};

}  // namespace game
