#pragma once
// Position, rotation and scale of an object relative to its parent. The play is 2D: world rotation
// composes about z only; x and y rotations are kept for the few 3D turns of the screens.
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

 private:
  friend class GameObject;
  const Transform* Up() const;

  GameObject* _object;
};

}  // namespace eng
