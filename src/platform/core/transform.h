#pragma once
// Position, rotation and scale of an object relative to its parent. The play is 2D: world rotation
// composes about z only; x and y rotations are kept for the few 3D turns of the screens.
//
// The world pose (position, z rotation, scale) is kept once worked out and stays fresh until the
// object's own local pose, a parent's, or its place in the tree changes: a write marks the object
// and everything below it stale, and the next read works it out again, parents first. The kept
// values are computed level by level exactly as the plain walk up the parents does, so they are the
// same to the bit (a replay must not drift). Points other than the object's own origin still walk.
#include <cstdint>

#include "platform/core/math.h"

namespace eng {

class GameObject;
class Transform;

// Someone who keeps a copy of a world pose (a physics shape, a label that follows a circle) and
// wants to hear when it may have changed, instead of asking every object every frame.
class PoseWatcher {
 public:
  // Called from inside the walk that marks poses stale (a write to the transform or to a parent, a
  // re-parenting, a destruction), so the watcher may only take note here: set a flag, queue itself.
  // It must not read or write any transform, nor start or stop a watch.
  virtual void OnPoseStale() = 0;

 protected:
  virtual ~PoseWatcher() = default;
};

// One watcher's subscription to one transform's world pose. A transform tells its watchers when
// its pose goes from fresh to stale, and only then: while the pose stays stale nothing more is
// told, and any world read of it (position(), poseVersion(), ...) makes it fresh again. So a
// watcher that reads the pose whenever it has been told hears of every change after that read.
// Start reads the pose, so the first change after it is told.
//
// A watch may listen to less than the whole world pose (its Reach): a physics shape that moves with
// its body needs to hear only what changes its place on the body, not every move of the body.
//   - WorldPose: any change of the world pose, as above.
//   - WorldScale: changes of the world scale alone (a scale written here or above, re-parenting,
//     destruction), told as the world scale goes from fresh to stale; any world read arms it again.
//   - PlaceOnParent: the world scale as above, and besides every write to the transform's own local
//     position or z turn (what places it on its parent), read or not.
//
// The watch leaves the transform's list when it is destroyed or stopped, and reads empty once the
// transform is gone (destroying an object marks its pose stale first, which is told). A copy (of a
// cloned component) watches the same transform but tells no one until its owner starts it again.
class PoseWatch {
 public:
  enum class Reach : std::uint8_t { WorldPose, WorldScale, PlaceOnParent };

  PoseWatch() = default;
  PoseWatch(const PoseWatch& other) : _reach(other._reach) {
    if (other._watched) Link(*other._watched);
  }
  PoseWatch& operator=(const PoseWatch&) = delete;
  ~PoseWatch() { Stop(); }

  // Watches the transform for the watcher (leaving any transform watched before).
  void Start(Transform& watched, PoseWatcher& watcher);
  void Stop();
  Transform* watched() const { return _watched; }
  // What it listens to from now on (WorldPose unless set). The watcher reads the pose after a
  // change of reach to be sure of hearing the next change.
  void SetReach(Reach reach);
  Reach reach() const { return _reach; }

 private:
  friend class Transform;
  PoseWatch*& ListHead() const;  // the watched transform's list for this reach
  void Link(Transform& watched);
  void Unlink();
  Transform* _watched = nullptr;
  PoseWatcher* _watcher = nullptr;
  PoseWatch* _previous = nullptr;
  PoseWatch* _next = nullptr;
  Reach _reach = Reach::WorldPose;
};

class Transform {
 public:
  explicit Transform(GameObject* owner);
  ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  const Vector3& localPosition() const { return _localPosition; }
  const Vector3& localEulerAngles() const { return _localEulerAngles; }  // degrees
  const Vector3& localScale() const { return _localScale; }
  // Writing the very same bits changes nothing and leaves the kept pose fresh.
  void SetLocalPosition(Vector3 p) { Write(_localPosition, p); }
  void SetLocalEulerAngles(Vector3 degrees) { Write(_localEulerAngles, degrees); }
  void SetLocalScale(Vector3 s) { Write(_localScale, s); }

  GameObject& gameObject() const { return *_object; }
  Transform* parent() const;

  // The world reads are the kept pose's (inline: the physics sync and the game ask them of every
  // object at every step).
  Vector3 position() const {
    Freshen();
    return _pose.position;
  }
  void SetPosition(Vector3 world);
  float rotationZ() const {  // world z angle in degrees
    Freshen();
    return _pose.rotationZ;
  }
  void SetRotationZ(float worldDegrees);
  Vector3 eulerAngles() const { return {_localEulerAngles.x, _localEulerAngles.y, rotationZ()}; }
  Vector3 lossyScale() const {
    Freshen();
    return _pose.scale;
  }
  // position() and lossyScale() in one read.
  struct WorldPlacement {
    Vector3 position;
    Vector3 scale;
  };
  WorldPlacement worldPlacement() const {
    Freshen();
    return {_pose.position, _pose.scale};
  }

  Vector3 TransformPoint(Vector3 local) const;
  // One level only: a point of the object's own space in its parent's (own scale, turn, position).
  Vector3 PointInParent(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const;  // rotation only
  // Unit vectors of the object's own axes in the world.
  Vector3 right() const;
  Vector3 up() const;

  void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }

  // Moves on whenever the world pose may have changed (this object's local pose, a parent's, or
  // its parent): whoever copies the pose somewhere (a physics body, a label) can skip the copy while
  // it holds. Reading it works the pose out, so a later change is sure to move it on.
  std::uint64_t poseVersion() const {
    Freshen();
    return _poseVersion;
  }
  // Whether the parents' world scale is the same along x and y (or there is none). Then a turn of
  // this object leaves the shape of its children as it is: their place and size on it do not
  // depend on how it is turned.
  bool parentsScaleEvenly() const {
    Freshen();
    return !_pose.scaledParent || _pose.parentScale.x == _pose.parentScale.y;
  }

 private:
  friend class GameObject;
  friend class Engine;
  friend class PoseWatch;
  const Transform* Up() const;

  // The world pose and what the walks up the parents take from the nearest parent that counts.
  struct WorldPose {
    Vector3 position;
    Vector3 scale{1, 1, 1};
    float rotationZ = 0;
    float parentTurn = 0;               // world turn of the nearest turned parent, else 0
    Vector3 parentScale{1, 1, 1};       // world scale of the nearest parent not of unit scale
    bool scaledParent = false;          // whether there is one
    // This level and every one above are plain containers: at the origin, unturned, of unit scale.
    bool identityChain = false;
  };
  void Write(Vector3& field, Vector3 value);
  // Marks this pose and every fresh one below it stale (a stale pose has only stale ones below),
  // telling the watchers of each; with scale, the world scales as well (a change of the scale here,
  // of the parent, or a destruction). The world scale is kept apart from the rest because the
  // physics shapes of a moving body need to hear only of it.
  void MarkStale(bool scale);
  void Freshen() const {
    if (!_fresh) WorkOutPose();
  }
  void WorkOutPose() const;
  bool IdentityChain() const {
    Freshen();
    return _pose.identityChain;
  }

  // In the order of use: what the walks and the world reads touch for every object comes first, so
  // that it shares a cache line with the object's parent pointer and flags (see GameObject), the
  // kept position included.
  GameObject* _object;
  std::uint64_t _poseVersion;
  // First of the lists of watches of the whole pose; those of the scale and of the place on the
  // parent are further down. Most transforms have none.
  PoseWatch* _watches = nullptr;
  // How many children have a fresh pose, and a fresh scale. A child counts under the parent it was
  // fresh under: whatever moves a child to another parent (or out of the tree) marks it stale first.
  mutable std::uint32_t _freshChildren = 0;
  mutable std::uint32_t _scaleFreshChildren = 0;
  mutable bool _fresh = false;
  // Whether the world scale part of the kept pose is fresh. A fresh pose has a fresh scale; a
  // stale one may still have it (only the position or turn above changed).
  mutable bool _scaleFresh = false;
  mutable WorldPose _pose;
  PoseWatch* _scaleWatches = nullptr;
  PoseWatch* _placeWatches = nullptr;
  Vector3 _localPosition{};
  Vector3 _localEulerAngles{};
  Vector3 _localScale{1, 1, 1};
};

}  // namespace eng
