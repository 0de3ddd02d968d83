#include "platform/core/transform.h"

#include <cstring>

#include "platform/core/game_object.h"

namespace eng {
namespace {
// Pose versions come from one counter, so a number never comes back for any transform.
std::uint64_t lastPoseVersion = 0;

bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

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

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A plain container (origin, no turn, unit scale) still goes through the level's arithmetic, which
// for finite numbers adds exactly nothing but a zero: x * 1 is x, x - (+-0) and x + (+-0) are x
// except that a zero may change sign, and the level's final + 0 (its origin) makes every zero +0.
// So any number of such levels take a finite point p to exactly p + 0.
bool IsPlainContainer(const Transform& t) {
  static const Vector3 origin{};
  return SameBits(t.localPosition(), origin) && t.localEulerAngles().z == 0 && UnitScale(t);
}
}  // namespace

// Read straight off the objects: the walks take it at every level.
inline const Transform* Transform::Up() const {
  const GameObject* p = _object->parent();
  return p ? &p->transform() : nullptr;
}

Transform::Transform(GameObject* owner) : _object(owner), _poseVersion(++lastPoseVersion) {}

Transform::~Transform() {
  // The watches outlive it as empty ones.
  for (PoseWatch* list : {_watches, _scaleWatches, _placeWatches})
    for (PoseWatch* w = list; w;) {
      PoseWatch* next = w->_next;
      w->_watched = nullptr;
      w->_watcher = nullptr;
      w->_previous = w->_next = nullptr;
      w = next;
    }
}

PoseWatch*& PoseWatch::ListHead() const {
  switch (_reach) {
    case Reach::WorldScale: return _watched->_scaleWatches;
    case Reach::PlaceOnParent: return _watched->_placeWatches;
    case Reach::WorldPose: break;
  }
  return _watched->_watches;
}

void PoseWatch::Link(Transform& watched) {
  _watched = &watched;
  PoseWatch*& head = ListHead();
  _next = head;
  if (_next) _next->_previous = this;
  head = this;
}

void PoseWatch::Unlink() {
  if (_previous)
    _previous->_next = _next;
  else
    ListHead() = _next;
  if (_next) _next->_previous = _previous;
  _previous = _next = nullptr;
}

void PoseWatch::SetReach(Reach reach) {
  if (reach == _reach) return;
  Transform* watched = _watched;
  if (watched) Unlink();
  _reach = reach;
  if (watched) Link(*watched);
}

void PoseWatch::Start(Transform& watched, PoseWatcher& watcher) {
  Stop();
  Link(watched);
  _watcher = &watcher;
  watched.Freshen();  // armed: the next change is told
}

void PoseWatch::Stop() {
  if (!_watched) return;
  Unlink();
  _watched = nullptr;
  _watcher = nullptr;
}

Transform* Transform::parent() const { return _object->parent() ? &_object->parent()->transform() : nullptr; }

void Transform::Write(Vector3& field, Vector3 value) {
  if (SameBits(field, value)) return;
  // x and y turns are the screens' 3D turns: the world pose in the plane does not depend on them.
  const bool poseChanges = &field != &_localEulerAngles || std::memcmp(&field.z, &value.z, sizeof value.z) != 0;
  field = value;
  if (!poseChanges) return;
  const bool scale = &field == &_localScale;
  MarkStale(scale);
  if (scale) return;  // the scale's watchers heard it from the walk, if they were armed
  for (PoseWatch* w = _placeWatches; w; w = w->_next)
    if (w->_watcher) w->_watcher->OnPoseStale();
}

void Transform::MarkStale(bool scale) {
  const bool pose = _fresh;
  scale = scale && _scaleFresh;
  if (!pose && !scale) return;
  const GameObject* up = _object->parent();
  if (pose) {
    _fresh = false;
    _poseVersion = ++lastPoseVersion;
    if (up) --up->_transform._freshChildren;
  }
  if (scale) {
    _scaleFresh = false;
    if (up) --up->_transform._scaleFreshChildren;
  }
  // The watches of the whole pose and those of the scale are kept apart, so that the moves of a
  // body, every step, pass by the watches of the shapes riding on it without touching them.
  if (pose)
    for (PoseWatch* w = _watches; w; w = w->_next)
      if (w->_watcher) w->_watcher->OnPoseStale();
  if (scale)
    for (PoseWatch* list : {_scaleWatches, _placeWatches})
      for (PoseWatch* w = list; w; w = w->_next)
        if (w->_watcher) w->_watcher->OnPoseStale();
  // Only fresh children need the walk, and there are often none (the sprite under a moving circle
  // that nobody draws or reads): then it does not touch them at all.
  auto walkDone = [&] { return _freshChildren == 0 && (!scale || _scaleFreshChildren == 0); };
  if (walkDone()) return;
  for (GameObject* child : _object->children()) {
    child->_transform.MarkStale(scale);
    if (walkDone()) break;
  }
}

// Each value is built from the parent's kept pose with the very expression the walk up the parents
// evaluates at that level, so the result is the same to the bit, -0 and NaN included.
void Transform::WorkOutPose() const {
  WorldPose& pose = _pose;
  if (const Transform* up = Up()) {
    up->Freshen();
    const WorldPose& above = up->_pose;
    // The turn walk skips unturned parents, the scale walk parents of unit scale.
    pose.parentTurn = up->_localEulerAngles.z == 0 ? above.parentTurn : above.rotationZ;
    const bool unit = UnitScale(*up);
    pose.scaledParent = unit ? above.scaledParent : true;
    pose.parentScale = unit ? above.parentScale : above.scale;
    pose.position = up->TransformPoint(_localPosition);
    pose.identityChain = above.identityChain && IsPlainContainer(*this);
    ++up->_freshChildren;
    if (!_scaleFresh) ++up->_scaleFreshChildren;
  } else {
    pose.parentTurn = 0.0f;
    pose.scaledParent = false;
    pose.position = _localPosition;
    pose.identityChain = IsPlainContainer(*this);
  }
  pose.rotationZ = _localEulerAngles.z + pose.parentTurn;
  pose.scale = pose.scaledParent ? Vector3::Scale(pose.parentScale, _localScale) : _localScale;
  _fresh = true;
  _scaleFresh = true;
}

// A loop up the parents doing, level by level, what the recursive definition does (own level
// first), so the point is the same to the bit.
Vector3 Transform::TransformPoint(Vector3 p) const {
  for (const Transform* t = this; t; t = t->Up()) {
    if (t->IdentityChain() && Finite(p)) return {p.x + 0.0f, p.y + 0.0f, p.z + 0.0f};
    p = ToParent(*t, p);
  }
  return p;
}

Vector3 Transform::PointInParent(Vector3 local) const { return ToParent(*this, local); }

Vector3 Transform::InverseTransformPoint(Vector3 w) const {
  // Back through plain containers a finite point with nonzero x and y comes out exactly as it went
  // in (w - 0, turned by -0, divided by 1); a zero there may change sign, so it takes the levels.
  if (IdentityChain() && Finite(w) && w.x != 0 && w.y != 0) return w;
  const Transform* up = Up();
  if (up) w = up->InverseTransformPoint(w);
  Vector2 xy = Rotate({w.x - _localPosition.x, w.y - _localPosition.y}, -_localEulerAngles.z);
  auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-8f ? a / b : 0.0f; };
  return {safeDiv(xy.x, _localScale.x), safeDiv(xy.y, _localScale.y), safeDiv(w.z - _localPosition.z, _localScale.z)};
}

void Transform::SetPosition(Vector3 world) {
  const Transform* up = Up();
  SetLocalPosition(up ? up->InverseTransformPoint(world) : world);
}

void Transform::SetRotationZ(float worldDegrees) {
  const Transform* up = Up();
  SetLocalEulerAngles({_localEulerAngles.x, _localEulerAngles.y, worldDegrees - (up ? up->rotationZ() : 0.0f)});
}

Vector3 Transform::TransformDirection(Vector3 d) const {
  Vector2 xy = Rotate({d.x, d.y}, rotationZ());
  return {xy.x, xy.y, d.z};
}

Vector3 Transform::right() const { return TransformDirection({1, 0, 0}); }
Vector3 Transform::up() const { return TransformDirection({0, 1, 0}); }

}  // namespace eng
