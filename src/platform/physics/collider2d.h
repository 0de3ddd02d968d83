#pragma once
// The shape of an object for contacts. A collider belongs to the nearest body on its object or
// its parents; without any body it is static. Every contact it begins or ends is reported to the
// components of its own object (see PhysicsWorld); gameObject().tag tells contacts apart.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/physics/fresh_on_copy.h"

namespace eng {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public ComponentKind<Collider2D>, private PoseWatcher {
 public:
  // A trigger reports contacts and lets everything pass through; a solid collider also pushes
  // other solid colliders of dynamic bodies away. Contacts are reported either way.
  bool isTrigger() const { return _isTrigger; }
  void SetTrigger(bool trigger);
  // The centre in the object's own space, scaled with it.
  Vector2 offset() const { return _offset; }
  void SetOffset(Vector2 offset);

  ~Collider2D() override;

  // The body this collider belongs to; null while static or switched off.
  Rigidbody2D* attachedRigidbody() const { return _live.host; }
  bool inWorld() const { return _live.fixture != nullptr; }
  // Whether a contact with the other collider has begun and not yet ended.
  bool IsTouching(const Collider2D& other) const;
  std::size_t touchingCount() const { return _live.touches.size(); }
  // Only colliders whose category is in the other's mask, both ways, meet.
  void SetCollisionFilter(std::uint16_t categoryBits, std::uint16_t maskBits);
  std::uint16_t categoryBits() const { return _categoryBits; }
  std::uint16_t maskBits() const { return _maskBits; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Where the shape sits: its centre in the body's frame and the object's world scale.
  struct Placement {
    b2Vec2 centre;
    Vector2 scale;
  };
  virtual b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const Placement& placement) = 0;
  // Brings the shape to the placement; true when it changed.
  virtual bool UpdateShape(b2Fixture& fixture, const Placement& placement) = 0;
  // The shape's own size setting (a circle's radius): the sync skips a collider while it, the pose
  // and the offset all hold. Whoever changes it calls ShapeChanged.
  virtual float shapeSize() const = 0;
  void ShapeChanged() { MarkChanged(); }

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;

  struct Touch {
    Collider2D* other;
    bool told;  // this side's components heard the enter
  };
  // How a collider of a body is placed on it. On the body's own object or on a child of it, its
  // place and size on the body follow from its own local pose and the world scale, so a move of the
  // body leaves them as they are. Anywhere else (moved out from under its body while active, or
  // under parents scaled unevenly, where a turn of the body changes its place) they are worked out
  // from the world poses whenever either side moves.
  enum class Placing : std::uint8_t { FromWorld, OnBody, OnChildOfBody };
  struct LiveState {
    b2Fixture* fixture = nullptr;
    Rigidbody2D* host = nullptr;
    b2Body* ownBody = nullptr;  // the static body of a collider without a rigid body
    std::vector<Touch> touches;
    // What was last given to Box2D, kept here so that the step's sync of an unchanged collider
    // reads only this component and its transform, not the fixture and body as well.
    b2Vec2 ownBodyAt{};  // the own static body's position
    // What the last sync worked from (version 0: sync in full next time).
    std::uint64_t syncedPoseVersion = 0;
    Vector2 syncedOffset{};
    float syncedShapeSize = 0;
    Vector2 syncedHostAt{};  // the host body's pose the centre was placed against (FromWorld)
    float syncedHostTurn = 0;
    Placing placing = Placing::FromWorld;  // as last synced; FromWorld until then
    Vector3 syncedScale{};      // the world scale it was placed with then
    int index = -1;  // in the world's collider list
    PhysicsWorld* world = nullptr;  // whose list, while index >= 0
    // Its own pose (which follows its host's) as last synced: the world is told when it may change.
    PoseWatch poseWatch;
    bool sensor = false;
    bool switchingOff = false;
  };

  Rigidbody2D* FindHost() const;
  void SwitchOn();
  // Leaves the world and reports the leave of every contact to both sides.
  void SwitchOff();
  // Moves the fixture to the nearest body (or to a static body of its own), keeping the contacts'
  // bookkeeping: Box2D ends and begins them again.
  void Reattach();
  Placement ComputePlacement(Vector2 bodyPosition, float bodyRotationDegrees) const;
  Placing PlacingOn(const Rigidbody2D& host) const;
  // Its place on the host for OnBody and OnChildOfBody, from local poses and world scales alone.
  Placement PlacementOnBody(const Rigidbody2D& host) const;
  // Takes the placing on, keeping the host's count and what the pose watch listens to.
  void SetPlacing(Placing placing);
  // Marks the collider for the world to sync at the next step. Every change that
  // may make SyncHolds() false calls it: the pose watch, the setters, a move of the host body (when
  // placed from world poses), a switch on; so the step syncs only those (most colliders, the dots
  // lying in the field and the shapes riding on moving circles, have nothing to sync).
  void MarkChanged();
  void OnPoseStale() override { MarkChanged(); }
  // Whether nothing the sync works from has changed since the last one.
  bool SyncHolds() const {
    if (_live.sensor != _isTrigger || !(_offset == _live.syncedOffset) || !(shapeSize() == _live.syncedShapeSize))
      return false;
    const Transform& t = transform();
    switch (_live.placing) {
      case Placing::OnBody: return t.lossyScale() == _live.syncedScale;  // a bullet, the player
      case Placing::OnChildOfBody: return false;  // its watch tells it only what may move it on the body
      case Placing::FromWorld: break;
    }
    return t.poseVersion() == _live.syncedPoseVersion && (!_live.host || HostHolds());
  }
  bool HostHolds() const;
  void SyncIn();
  int FindTouch(const Collider2D& other) const;
  bool RemoveTouch(const Collider2D& other);  // returns whether this side was told

  bool _isTrigger = true;
  Vector2 _offset{};
  std::uint16_t _categoryBits = 0x0001;
  std::uint16_t _maskBits = 0xFFFF;
  FreshOnCopy<LiveState> _live;
};

}  // namespace eng
