#pragma once
// Position, rotation and scale of an object relative to its parent. The play is 2D: world rotation
// composes about z only; x and y rotations are kept for the few 3D turns of the screens.
//
// The world pose (position, z rotation, scale) is also kept, with the local fields and the parent's
// pose it was worked out from. The fields are written freely all over the game, so the kept pose
// is trusted only after checking, up the parents, that those are still the same to the bit: that
// is what poseVersion() does, and what the reads do inside a ReadOnlyPass, where each transform is
// checked once. Elsewhere the reads walk the parents, which costs no more than the check.
#include <cstdint>

#include "platform/core/math.h"

namespace eng {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : _object(owner) {}

  Vector3 localPosition{};
  Vector3 localEulerAngles{};  // degrees
  Vector3 localScale{1, 1, 1};

  GameObject& gameObject() const { return *_object; }
  Transform* parent() const;

  Vector3 position() const;
  void SetPosition(Vector3 world);
  float rotationZ() const;  // world z angle in degrees
  void SetRotationZ(float worldDegrees);
  Vector3 eulerAngles() const { return {localEulerAngles.x, localEulerAngles.y, rotationZ()}; }
  Vector3 lossyScale() const;
  // position() and lossyScale() in one walk up the parents.
  struct WorldPlacement {
    Vector3 position;
    Vector3 scale;
  };
  WorldPlacement worldPlacement() const;

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const;  // rotation only
  // Unit vectors of the object's own axes in the world.
  Vector3 right() const;
  Vector3 up() const;

  void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }

  // Moves on whenever the world pose changes: the object's own fields, a parent's, or the parent
  // itself. Equal numbers mean the same position, rotation and scale, so whoever copies the pose
  // somewhere (a physics body, a label) can skip the copy while it holds.
  std::uint64_t poseVersion() const { return Pose().version; }

  // While one lives, the caller promises that no transform is written: each pose is then checked
  // once and trusted for the rest of it. For the engine's own passes over many objects (the
  // physics sync), where nothing but reading happens between the reads.
  class ReadOnlyPass {
   public:
    ReadOnlyPass();
    ~ReadOnlyPass();
    ReadOnlyPass(const ReadOnlyPass&) = delete;
    ReadOnlyPass& operator=(const ReadOnlyPass&) = delete;

   private:
    std::uint64_t _outer;
  };

 private:
  friend class GameObject;
  const Transform* Up() const;

  // The world pose and what it was worked out from.
  struct WorldPose {
    Vector3 fromPosition, fromEulerAngles, fromScale;  // the local fields, bit for bit
    const Transform* fromParent = nullptr;
    std::uint64_t fromParentVersion = 0;
    std::uint64_t version = 0;  // 0: not worked out yet
    std::uint64_t checkedInPass = 0;  // the read-only pass that last checked it
    Vector3 position;
    Vector3 scale{1, 1, 1};
    float rotationZ = 0;
  };
  // The pose, checked (once per read-only pass) and worked out again if it no longer holds.
  const WorldPose& Pose() const {
    return currentPass != 0 && _pose.checkedInPass == currentPass ? _pose : CheckPose();
  }
  const WorldPose& CheckPose() const;
  bool PoseHolds(const Transform* up, std::uint64_t upVersion) const;

  static inline std::uint64_t currentPass = 0;  // the read-only pass under way (0: none)
  static inline std::uint64_t lastPass = 0;

  GameObject* _object;
  mutable WorldPose _pose;
};

}  // namespace eng
