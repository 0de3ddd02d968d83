#include "platform/physics/rigidbody2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_world.h"

namespace eng {
namespace {

b2BodyType ToBox2D(Rigidbody2D::BodyType type) {
  switch (type) {
    case Rigidbody2D::BodyType::Kinematic: return b2_kinematicBody;
    case Rigidbody2D::BodyType::Static: return b2_staticBody;
    case Rigidbody2D::BodyType::Dynamic: break;
  }
  return b2_dynamicBody;
}

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

Rigidbody2D::~Rigidbody2D() {
  // Normally released by OnDisable; this covers a component freed while still in the world.
  _live.disabling = true;
  if (_live.body && Engine::Exists())
    if (Engine::Get().FindSystem<PhysicsWorld>()) ReleaseBody();
}

void Rigidbody2D::OnEnable() {
  _live.disabling = false;
  if (!EnsureBody()) return;
  // Colliders already in the world below this object may now belong to this body. The list is a
  // kept one (a pooled bullet is enabled at every shot); a nested enable takes a fresh one.
  thread_local std::vector<Collider2D*> kept;
  std::vector<Collider2D*> found;
  found.swap(kept);
  found.clear();
  gameObject().GetComponentsInChildren(found);
  for (Collider2D* c : found)
    if (c->inWorld() && c->_live.host != this && c->FindHost() == this) c->Reattach();
  kept.swap(found);
}

void Rigidbody2D::OnDisable() {
  _live.disabling = true;
  ReleaseBody();
}

b2Body* Rigidbody2D::EnsureBody() {
  if (_live.body) return _live.body;
  if (!CanHost() || !Engine::Exists()) return nullptr;
  PhysicsWorld& world = Engine::Get().System<PhysicsWorld>();
  Transform& t = transform();
  b2BodyDef def;
  def.type = ToBox2D(bodyType);
  _live.syncedPosition = t.position();
  _live.syncedRotation = t.rotationZ();
  _live.syncedPoseVersion = 0;
  if (!Finite(_live.syncedPosition)) _live.syncedPosition = {};
  if (!std::isfinite(_live.syncedRotation)) _live.syncedRotation = 0;
  if (!Finite(velocity)) velocity = {};
  if (!std::isfinite(angularVelocity)) angularVelocity = 0;
  _live.syncedAngularVelocity = angularVelocity * kDeg2Rad;
  def.position.Set(_live.syncedPosition.x, _live.syncedPosition.y);
  def.angle = _live.syncedRotation * kDeg2Rad;
  if (def.type != b2_staticBody) {
    def.linearVelocity.Set(velocity.x, velocity.y);
    def.angularVelocity = _live.syncedAngularVelocity;
  }
  def.allowSleep = false;  // a resting body must still notice what moves onto it
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  _live.body = world._world.CreateBody(&def);
  world.AddBody(*this);
  return _live.body;
}

void Rigidbody2D::ReleaseBody() {
  if (!_live.body) return;
  // Colliders of deactivated objects leave the world; the others move to the next body up or
  // become static. Either step may run game hooks, so take one collider at a time.
  while (!_live.colliders.empty()) {
    Collider2D* c = _live.colliders.back();
    if (c->isActiveAndEnabled() && !c->_live.switchingOff)
      c->Reattach();
    else
      c->SwitchOff();
    if (!_live.colliders.empty() && _live.colliders.back() == c) Detach(*c);  // never loop forever
  }
  if (!_live.body) return;  // a hook released it meanwhile
  PhysicsWorld& world = Engine::Get().System<PhysicsWorld>();
  world._world.DestroyBody(_live.body);
  _live.body = nullptr;
  world.RemoveBody(*this);
}

void Rigidbody2D::MovedColliders() {
  if (_live.placedFromWorld == 0) return;
  for (Collider2D* c : _live.colliders)
    if (c->_live.placing == Collider2D::Placing::FromWorld) c->MarkChanged();
}

void Rigidbody2D::Detach(Collider2D& collider) {
  if (std::erase(_live.colliders, &collider) && collider._live.placing == Collider2D::Placing::FromWorld)
    --_live.placedFromWorld;
}

void Rigidbody2D::SyncIn() {
  b2Body* b = _live.body;
  const b2BodyType type = ToBox2D(bodyType);
  if (b->GetType() != type) b->SetType(type);
  // Code moved the object only if its pose changed since it was last the synced one.
  const Transform& t = transform();
  if (const std::uint64_t version = t.poseVersion(); version != _live.syncedPoseVersion) {
    const Vector2 position = t.position();
    const float rotation = t.rotationZ();
    // A broken transform (NaN, infinity) would corrupt the broad phase: the body stays put.
    const bool usable = Finite(position) && std::isfinite(rotation);
    if (usable && (position != _live.syncedPosition || rotation != _live.syncedRotation)) {
      b->SetTransform({position.x, position.y}, rotation * kDeg2Rad);
      _live.syncedPosition = position;
      _live.syncedRotation = rotation;
      MovedColliders();
    }
    // A broken or unequal pose is looked at again next step, as before.
    if (usable && position == _live.syncedPosition && rotation == _live.syncedRotation) _live.syncedPoseVersion = version;
  }
  if (type == b2_staticBody) return;
  if (!Finite(velocity)) velocity = {};
  if (!std::isfinite(angularVelocity)) angularVelocity = 0;
  b->SetLinearVelocity({velocity.x, velocity.y});
  _live.syncedAngularVelocity = angularVelocity * kDeg2Rad;
  b->SetAngularVelocity(_live.syncedAngularVelocity);
}

void Rigidbody2D::WriteBack() {
  b2Body* b = _live.body;
  if (b->GetType() == b2_staticBody) return;
  const b2Vec2 p = b->GetPosition();
  const float rotation = b->GetAngle() * kRad2Deg;
  Transform& t = transform();
  // Unmoved since the sync, the transform still is the synced pose; it stays so below.
  const bool wasSynced = t.poseVersion() == _live.syncedPoseVersion;
  bool moved = false;
  if (p.x != _live.syncedPosition.x || p.y != _live.syncedPosition.y) {
    t.SetPosition({p.x, p.y, t.position().z});
    _live.syncedPosition = t.position();
    moved = true;
  }
  if (rotation != _live.syncedRotation) {
    t.SetRotationZ(rotation);
    _live.syncedRotation = t.rotationZ();
    moved = true;
  }
  if (wasSynced) _live.syncedPoseVersion = t.poseVersion();
  if (moved) MovedColliders();
  const b2Vec2 v = b->GetLinearVelocity();
  velocity = {v.x, v.y};
  // Read back only what Box2D changed, so that the degree/radian round trip never drifts.
  if (b->GetAngularVelocity() != _live.syncedAngularVelocity) angularVelocity = b->GetAngularVelocity() * kRad2Deg;
}

}  // namespace eng
