#pragma once
// A 2D rigid body. Code moves it by setting velocity and angularVelocity; the physics step
// integrates them and writes the result back to the transform. Moving the transform by code
// teleports the body. Colliders on this object and on child objects without a body of their own
// belong to it (one compound body); a collider moved under another body while active keeps its
// body until it is switched off and on again.
// Box2D moves a body at most 2 units and a quarter turn per step: 100 units and 4500 degrees per
// second at the usual 0.02 s step.
#include <box2d/box2d.h>

#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/fresh_on_copy.h"

namespace eng {

class Collider2D;
class PhysicsWorld;

class Rigidbody2D : public ComponentOf<Rigidbody2D> {
 public:
  enum class BodyType { Dynamic, Kinematic, Static };

  BodyType bodyType = BodyType::Dynamic;
  Vector2 velocity{};          // world units per second
  float angularVelocity = 0;   // degrees per second, counter-clockwise
  // Kept inside the world's bounds after every step. Unset: dynamic bodies are, others are not.
  std::optional<bool> keepInBounds;

  Rigidbody2D() = default;
  explicit Rigidbody2D(BodyType type) : bodyType(type) {}
  ~Rigidbody2D() override;

  bool isBounded() const { return keepInBounds.value_or(bodyType == BodyType::Dynamic); }
  b2Body* body() const { return _live.body; }
  // The colliders that currently belong to this body.
  const std::vector<Collider2D*>& colliders() const { return _live.colliders; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Collider2D;
  friend class PhysicsWorld;

  struct LiveState {
    b2Body* body = nullptr;
    std::vector<Collider2D*> colliders;
    // The pose last given to or taken from Box2D, in transform units; a differing transform
    // means code moved the object.
    Vector2 syncedPosition{};
    float syncedRotation = 0;  // degrees
    float syncedAngularVelocity = 0;  // radians per second, as given to Box2D
    // The transform's pose version when the synced pose was last its pose (0: never).
    std::uint64_t syncedPoseVersion = 0;
    // How many of its colliders are placed from world poses: only those need a sync when it moves.
    std::uint32_t placedFromWorld = 0;
    int index = -1;  // in the world's body list
    bool disabling = false;
    bool reshaped = false;  // a collider's shape changed during this step's sync
  };

  bool CanHost() const { return created() && isActiveAndEnabled() && !_live.disabling; }
  b2Body* EnsureBody();
  void ReleaseBody();
  void Detach(Collider2D& collider);
  // The synced pose changed: the colliders placed against it from world poses sync at the next
  // step (their pose watch alone would miss a collider moved out from under its body while active).
  // The others ride on the body as they are.
  void MovedColliders();
  void SyncIn();
  void WriteBack();

  FreshOnCopy<LiveState> _live;
};

}  // namespace eng
