#include "platform/physics/collider2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"

namespace eng {
namespace {

bool Finite(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

Collider2D::~Collider2D() {
  // Normally switched off by OnDisable; this covers a component freed while still in the world.
  if (_live.fixture && Engine::Exists() && Engine::Get().FindSystem<PhysicsWorld>()) SwitchOff();
}

void Collider2D::OnEnable() { SwitchOn(); }
void Collider2D::OnDisable() { SwitchOff(); }

void Collider2D::SetTrigger(bool trigger) {
  _isTrigger = trigger;
  MarkChanged();
}

void Collider2D::SetOffset(Vector2 offset) {
  _offset = offset;
  MarkChanged();
}

void Collider2D::MarkChanged() {
  if (_live.index >= 0) _live.world->MarkColliderChanged(_live.index);
}

bool Collider2D::IsTouching(const Collider2D& other) const { return FindTouch(other) >= 0; }

void Collider2D::SetCollisionFilter(std::uint16_t categoryBits, std::uint16_t maskBits) {
  _categoryBits = categoryBits;
  _maskBits = maskBits;
  if (!_live.fixture) return;
  b2Filter filter;
  filter.categoryBits = categoryBits;
  filter.maskBits = maskBits;
  _live.fixture->SetFilterData(filter);
}

Rigidbody2D* Collider2D::FindHost() const {
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* body = o->GetComponent<Rigidbody2D>(); body && body->CanHost()) return body;
  return nullptr;
}

Collider2D::Placing Collider2D::PlacingOn(const Rigidbody2D& host) const {
  const GameObject& body = host.gameObject();
  if (!body.transform().parentsScaleEvenly()) return Placing::FromWorld;
  if (&body == &gameObject()) return Placing::OnBody;
  if (gameObject().parent() == &body) return Placing::OnChildOfBody;
  return Placing::FromWorld;
}

Collider2D::Placement Collider2D::PlacementOnBody(const Rigidbody2D& host) const {
  const Transform& t = transform();
  const Vector3 scale = t.lossyScale();
  // The centre in the body object's own space, before that object's world scale.
  Vector2 centre = _offset;
  Vector3 bodyScale = scale;
  if (_live.placing == Placing::OnChildOfBody) {
    // Through the child's own level: its scale, its turn, its position on the body's object.
    const Vector3 p = t.PointInParent({_offset.x, _offset.y, 0});
    centre = {p.x, p.y};
    bodyScale = host.transform().lossyScale();
  }
  Placement placement{b2Vec2(centre.x * bodyScale.x, centre.y * bodyScale.y), {scale.x, scale.y}};
  if (!Finite(placement.centre)) placement.centre = b2Vec2_zero;  // a broken transform
  return placement;
}

void Collider2D::SetPlacing(Placing placing) {
  if (placing == _live.placing) return;
  if (Rigidbody2D* host = _live.host) {
    if (_live.placing == Placing::FromWorld) --host->_live.placedFromWorld;
    if (placing == Placing::FromWorld) ++host->_live.placedFromWorld;
  }
  _live.placing = placing;
  using Reach = PoseWatch::Reach;
  _live.poseWatch.SetReach(placing == Placing::OnBody          ? Reach::WorldScale
                           : placing == Placing::OnChildOfBody ? Reach::PlaceOnParent
                                                               : Reach::WorldPose);
}

Collider2D::Placement Collider2D::ComputePlacement(Vector2 bodyPosition, float bodyRotationDegrees) const {
  const Transform& t = transform();
  const Vector3 scale = t.lossyScale();
  Placement placement{b2Vec2_zero, {scale.x, scale.y}};
  if (_live.host && &_live.host->gameObject() == &gameObject() && _offset == Vector2{}) return placement;
  const Vector3 centre = t.TransformPoint({_offset.x, _offset.y, 0});
  const b2Rot bodyRotation(bodyRotationDegrees * kDeg2Rad);
  placement.centre = b2MulT(bodyRotation, b2Vec2(centre.x - bodyPosition.x, centre.y - bodyPosition.y));
  if (!Finite(placement.centre)) placement.centre = b2Vec2_zero;  // a broken transform
  return placement;
}

void Collider2D::SwitchOn() {
  if (_live.fixture || !isActiveAndEnabled() || !Engine::Exists()) return;
  PhysicsWorld& world = Engine::Get().System<PhysicsWorld>();
  if (world._world.IsLocked()) return;
  // Room for a few contacts when it enters the world, not at its first contact in the middle of play.
  if (_live.touches.capacity() < 4) _live.touches.reserve(4);
  Rigidbody2D* host = FindHost();
  b2Body* body = host ? host->EnsureBody() : nullptr;
  if (!body) host = nullptr;
  _live.host = host;
  Placement placement;
  if (host) {
    // Relative to where the body's transform is now; the next step brings the body there.
    const Transform& ht = host->transform();
    placement = ComputePlacement(ht.position(), ht.rotationZ());
  } else {
    const Transform& t = transform();
    const Vector3 centre = t.TransformPoint({_offset.x, _offset.y, 0});
    const Vector3 scale = t.lossyScale();
    b2BodyDef def;
    def.type = b2_staticBody;
    if (Finite({centre.x, centre.y})) def.position.Set(centre.x, centre.y);
    _live.ownBody = body = world._world.CreateBody(&def);
    _live.ownBodyAt = def.position;
    placement = {b2Vec2_zero, {scale.x, scale.y}};
  }
  b2FixtureDef def;
  def.isSensor = _isTrigger;
  def.density = 0;  // every dynamic body gets Box2D's unit mass; velocities are set by code
  def.friction = 0;
  def.filter.categoryBits = _categoryBits;
  def.filter.maskBits = _maskBits;
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
  _live.fixture = CreateFixture(*body, def, placement);
  _live.sensor = _isTrigger;
  _live.syncedPoseVersion = 0;  // a hosted placement was taken against the transform, not the body
  // Placed from world poses until the first sync looks at where it sits.
  _live.placing = Placing::FromWorld;
  _live.poseWatch.SetReach(PoseWatch::Reach::WorldPose);
  if (host) {
    host->_live.colliders.push_back(this);
    ++host->_live.placedFromWorld;
  }
  if (_live.index < 0) world.AddCollider(*this);
  if (!_live.poseWatch.watched()) _live.poseWatch.Start(transform(), *this);
  MarkChanged();  // synced in full at the next step
}

void Collider2D::SwitchOff() {
  if (!_live.fixture || !Engine::Exists()) return;
  PhysicsWorld& world = Engine::Get().System<PhysicsWorld>();
  // Box2D reports the end of every touching contact while the fixture goes; those are reported
  // below, at once, so the collector skips them.
  _live.switchingOff = true;
  if (_live.ownBody) {
    world._world.DestroyBody(_live.ownBody);
  } else if (_live.host) {
    _live.host->_live.body->DestroyFixture(_live.fixture);
    _live.host->Detach(*this);
  }
  _live.ownBody = nullptr;
  _live.host = nullptr;
  _live.fixture = nullptr;
  _live.switchingOff = false;
  world.RemoveCollider(*this);
  _live.poseWatch.Stop();
  world.ForgetEvents(*this);
  // One contact at a time: the hooks may switch more colliders off, this one included.
  while (!_live.touches.empty()) {
    const Touch touch = _live.touches.back();
    _live.touches.pop_back();
    const bool otherTold = touch.other->RemoveTouch(*this);
    if (touch.told) PhysicsWorld::Notify(*this, *touch.other, false);
    if (otherTold) PhysicsWorld::Notify(*touch.other, *this, false);
  }
}

void Collider2D::Reattach() {
  if (!_live.fixture) {
    SwitchOn();
    return;
  }
  Rigidbody2D* host = FindHost();
  if (host == _live.host && (host || _live.ownBody)) return;
  PhysicsWorld& world = Engine::Get().System<PhysicsWorld>();
  // The fixture moves; Box2D ends its contacts and begins them again after the next step, so the
  // other side hears a leave and, still overlapping, an enter.
  if (_live.ownBody)
    world._world.DestroyBody(_live.ownBody);
  else if (_live.host) {
    _live.host->_live.body->DestroyFixture(_live.fixture);
    _live.host->Detach(*this);
  }
  _live.ownBody = nullptr;
  _live.host = nullptr;
  _live.fixture = nullptr;
  SwitchOn();
}

bool Collider2D::HostHolds() const {
  const Rigidbody2D& host = *_live.host;
  return host._live.syncedPosition == _live.syncedHostAt && host._live.syncedRotation == _live.syncedHostTurn;
}

void Collider2D::SyncIn() {
  b2Fixture* fixture = _live.fixture;
  if (_live.sensor != _isTrigger) {
    fixture->SetSensor(_isTrigger);
    _live.sensor = _isTrigger;
  }
  // Called when SyncHolds() does not: what it checks is taken down here for the next step.
  _live.syncedPoseVersion = transform().poseVersion();
  _live.syncedOffset = _offset;
  _live.syncedShapeSize = shapeSize();
  if (Rigidbody2D* host = _live.host) {
    // The host has already taken its transform this step.
    _live.syncedHostAt = host->_live.syncedPosition;
    _live.syncedHostTurn = host->_live.syncedRotation;
    SetPlacing(PlacingOn(*host));
    _live.syncedScale = transform().lossyScale();
    const Placement placement = _live.placing == Placing::FromWorld
                                    ? ComputePlacement(host->_live.syncedPosition, host->_live.syncedRotation)
                                    : PlacementOnBody(*host);
    // A changed shape needs the broad phase refreshed, once per body after all its colliders.
    if (UpdateShape(*fixture, placement)) host->_live.reshaped = true;
    return;
  }
  // A collider of its own: its object's place and scale, walked up the parents once.
  const Transform& t = transform();
  const Transform::WorldPlacement world = _offset == Vector2{}
                                              ? t.worldPlacement()
                                              : Transform::WorldPlacement{t.TransformPoint({_offset.x, _offset.y, 0}), t.lossyScale()};
  const Vector3 centre = world.position, scale = world.scale;
  const bool reshaped = UpdateShape(*fixture, {b2Vec2_zero, {scale.x, scale.y}});
  const b2Vec2 at = _live.ownBodyAt;  // nothing else moves a static body
  const b2Vec2 wanted = Finite({centre.x, centre.y}) ? b2Vec2(centre.x, centre.y) : at;  // broken: stays put
  if (reshaped || wanted != at) {
    _live.ownBody->SetTransform(wanted, 0);
    _live.ownBodyAt = wanted;
  }
}

int Collider2D::FindTouch(const Collider2D& other) const {
  for (std::size_t i = 0; i < _live.touches.size(); ++i)
    if (_live.touches[i].other == &other) return static_cast<int>(i);
  return -1;
}

bool Collider2D::RemoveTouch(const Collider2D& other) {
  const int i = FindTouch(other);
  if (i < 0) return false;
  const bool told = _live.touches[static_cast<std::size_t>(i)].told;
  _live.touches[static_cast<std::size_t>(i)] = _live.touches.back();
  _live.touches.pop_back();
  return told;
}

}  // namespace eng
