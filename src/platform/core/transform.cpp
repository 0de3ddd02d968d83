#include "platform/core/transform.h"

#include "platform/core/game_object.h"

namespace eng {
namespace {
Vector2 Rotate(Vector2 v, float degrees) {
  float a = degrees * kDeg2Rad, c = 1, s = a;  // cos 0 = 1 and sin(+-0) = +-0 exactly
  // Most objects are not turned; they skip the trigonometry with the very same result.
  if (a != 0) {
    c = std::cos(a);
    s = std::sin(a);
  }
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

Transform* Transform::parent() const { return _object->parent() ? &_object->parent()->transform() : nullptr; }

Vector3 Transform::TransformPoint(Vector3 p) const {
  Vector2 xy = Rotate({p.x * localScale.x, p.y * localScale.y}, localEulerAngles.z);
  Vector3 v{xy.x + localPosition.x, xy.y + localPosition.y, p.z * localScale.z + localPosition.z};
  const Transform* up = parent();
  return up ? up->TransformPoint(v) : v;
}

Vector3 Transform::InverseTransformPoint(Vector3 w) const {
  const Transform* up = parent();
  if (up) w = up->InverseTransformPoint(w);
  Vector2 xy = Rotate({w.x - localPosition.x, w.y - localPosition.y}, -localEulerAngles.z);
  auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : 0.0f; };
  return {safeDiv(xy.x, localScale.x), safeDiv(xy.y, localScale.y), safeDiv(w.z - localPosition.z, localScale.z)};
}

Vector3 Transform::position() const {
  const Transform* up = parent();
  return up ? up->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* up = parent();
  localPosition = up ? up->InverseTransformPoint(world) : world;
}

float Transform::rotationZ() const {
  const Transform* up = parent();
  return localEulerAngles.z + (up ? up->rotationZ() : 0.0f);
}

void Transform::SetRotationZ(float worldDegrees) {
  const Transform* up = parent();
  localEulerAngles.z = worldDegrees - (up ? up->rotationZ() : 0.0f);
}

Vector3 Transform::lossyScale() const {
  const Transform* up = parent();
  return up ? Vector3::Scale(up->lossyScale(), localScale) : localScale;
}

Vector3 Transform::TransformDirection(Vector3 d) const {
  Vector2 xy = Rotate({d.x, d.y}, rotationZ());
  return {xy.x, xy.y, d.z};
}

Vector3 Transform::right() const { return TransformDirection({1, 0, 0}); }
Vector3 Transform::up() const { return TransformDirection({0, 1, 0}); }

}  // namespace eng
