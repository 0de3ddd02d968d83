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

// One level of a transform: own scale, then turn, then offset.
inline Vector3 ToParent(const Transform& t, Vector3 p) {
  Vector2 xy = Rotate({p.x * t.localScale().x, p.y * t.localScale().y}, t.localEulerAngles().z);
  return {xy.x + t.localPosition().x, xy.y + t.localPosition().y, p.z * t.localScale().z + t.localPosition().z};
}

bool UnitScale(const Transform& t) { return t.localScale() == Vector3{1, 1, 1}; }
}  // namespace

// Read straight off the objects: the walks take it at every level.
inline const Transform* Transform::Up() const {
  const GameObject* p = _object->parent();
  return p ? &p->transform() : nullptr;
}

Transform* Transform::parent() const { return _object->parent() ? &_object->parent()->transform() : nullptr; }

// A loop up the parents doing, level by level, what the recursive definition does (own level
// first), so the point is the same to the bit.
Vector3 Transform::TransformPoint(Vector3 p) const {
  for (const Transform* t = this; t; t = t->Up()) p = ToParent(*t, p);
  return p;
}

Vector3 Transform::InverseTransformPoint(Vector3 w) const {
  const Transform* up = Up();
  if (up) w = up->InverseTransformPoint(w);
  Vector2 xy = Rotate({w.x - _localPosition.x, w.y - _localPosition.y}, -_localEulerAngles.z);
  auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : 0.0f; };
  return {safeDiv(xy.x, _localScale.x), safeDiv(xy.y, _localScale.y), safeDiv(w.z - _localPosition.z, _localScale.z)};
}

Vector3 Transform::position() const {
  const Transform* up = Up();
  return up ? up->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 world) {
  const Transform* up = Up();
  _localPosition = up ? up->InverseTransformPoint(world) : world;
}

float Transform::rotationZ() const {
  // Unturned parents add nothing: a sum up the parents ends in + 0.0f and so is never -0, and
  // adding a zero to anything else leaves it as it is.
  const Transform* up = Up();
  while (up && up->_localEulerAngles.z == 0) up = up->Up();
  return _localEulerAngles.z + (up ? up->rotationZ() : 0.0f);
}

void Transform::SetRotationZ(float worldDegrees) {
  const Transform* up = Up();
  _localEulerAngles.z = worldDegrees - (up ? up->rotationZ() : 0.0f);
}

Vector3 Transform::lossyScale() const {
  // Parents of unit scale multiply by exactly one: skipping them changes no bit.
  const Transform* up = Up();
  while (up && UnitScale(*up)) up = up->Up();
  return up ? Vector3::Scale(up->lossyScale(), _localScale) : _localScale;
}

Transform::WorldPlacement Transform::worldPlacement() const {
  // Under parents of unit scale (plain containers, the usual case) the scale is the own one, so
  // one walk gives both.
  WorldPlacement w{_localPosition, _localScale};
  bool unitParents = true;
  for (const Transform* t = Up(); t; t = t->Up()) {
    w.position = ToParent(*t, w.position);
    unitParents = unitParents && UnitScale(*t);
  }
  if (!unitParents) w.scale = lossyScale();
  return w;
}

Vector3 Transform::TransformDirection(Vector3 d) const {
  Vector2 xy = Rotate({d.x, d.y}, rotationZ());
  return {xy.x, xy.y, d.z};
}

Vector3 Transform::right() const { return TransformDirection({1, 0, 0}); }
Vector3 Transform::up() const { return TransformDirection({0, 1, 0}); }

}  // namespace eng
