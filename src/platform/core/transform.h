#pragma once
// Position, rotation and scale of an object relative to its parent. The play is 2D: world rotation
// composes about z only; x and y rotations are kept for the few 3D turns of the screens.
#include "platform/core/math.h"

namespace eng {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject* owner) : _object(owner) {}

  const Vector3& localPosition() const { return _localPosition; }
  const Vector3& localEulerAngles() const { return _localEulerAngles; }  // degrees
  const Vector3& localScale() const { return _localScale; }
  void SetLocalPosition(Vector3 p) { _localPosition = p; }
  void SetLocalEulerAngles(Vector3 degrees) { _localEulerAngles = degrees; }
  void SetLocalScale(Vector3 s) { _localScale = s; }

  GameObject& gameObject() const { return *_object; }
  Transform* parent() const;

  Vector3 position() const;
  void SetPosition(Vector3 world);
  float rotationZ() const;  // world z angle in degrees
  void SetRotationZ(float worldDegrees);
  Vector3 eulerAngles() const { return {_localEulerAngles.x, _localEulerAngles.y, rotationZ()}; }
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
  Vector3 _localPosition{};
  Vector3 _localEulerAngles{};
  Vector3 _localScale{1, 1, 1};
};

}  // namespace eng
