#include "platform/physics/physics_world.h"

#include <bit>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace eng {
namespace {

Collider2D* ColliderOf(b2Fixture* fixture) { return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer); }

}  // namespace

void PhysicsWorld::ContactCollector::BeginContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (a && b) _owner._events.push_back({a, b, true});
}

void PhysicsWorld::ContactCollector::EndContact(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b || a->_live.switchingOff || b->_live.switchingOff) return;
  _owner._events.push_back({a, b, false});
}

PhysicsWorld::PhysicsWorld() : _world(b2Vec2(0, 0)), _collector(*this) {
  _world.SetContactListener(&_collector);
  _world.SetAllowSleeping(false);
  _events.reserve(512);
  _bodies.reserve(256);
  _colliders.reserve(1024);
  _changedColliders.reserve(1024 / 64);
}

PhysicsWorld::~PhysicsWorld() {
  // The Box2D world frees every body; leave no component pointing into it.
  for (Rigidbody2D* body : _bodies) {
    body->_live.body = nullptr;
    body->_live.colliders.clear();
    body->_live.placedFromWorld = 0;
    body->_live.index = -1;
  }
  for (Collider2D* c : _colliders) {
    c->_live.fixture = nullptr;
    c->_live.host = nullptr;
    c->_live.ownBody = nullptr;
    c->_live.touches.clear();
    c->_live.index = -1;
    c->_live.world = nullptr;
    c->_live.poseWatch.Stop();
  }
  _world.SetContactListener(nullptr);
}

void PhysicsWorld::AddBody(Rigidbody2D& body) {
  body._live.index = static_cast<int>(_bodies.size());
  _bodies.push_back(&body);
}

void PhysicsWorld::RemoveBody(Rigidbody2D& body) {
  int& index = body._live.index;
  if (index < 0) return;
  _bodies[static_cast<std::size_t>(index)] = _bodies.back();
  _bodies[static_cast<std::size_t>(index)]->_live.index = index;
  _bodies.pop_back();
  index = -1;
}

void PhysicsWorld::AddCollider(Collider2D& collider) {
  collider._live.index = static_cast<int>(_colliders.size());
  collider._live.world = this;
  _colliders.push_back(&collider);
  if (_changedColliders.size() * 64 < _colliders.size()) _changedColliders.push_back(0);
}

void PhysicsWorld::RemoveCollider(Collider2D& collider) {
  int& index = collider._live.index;
  if (index < 0) return;
  // The last collider takes the place, and its mark comes along.
  const int last = static_cast<int>(_colliders.size()) - 1;
  auto marked = [this](int i) { return (_changedColliders[static_cast<std::size_t>(i) >> 6] >> (i & 63)) & 1; };
  auto unmark = [this](int i) { _changedColliders[static_cast<std::size_t>(i) >> 6] &= ~(std::uint64_t{1} << (i & 63)); };
  const bool lastMarked = marked(last);
  unmark(index);
  unmark(last);
  if (lastMarked && last != index) MarkColliderChanged(index);
  _colliders[static_cast<std::size_t>(index)] = _colliders.back();
  _colliders[static_cast<std::size_t>(index)]->_live.index = index;
  _colliders.pop_back();
  index = -1;
  collider._live.world = nullptr;
}

void PhysicsWorld::ForgetEvents(const Collider2D& collider) {
  for (ContactEvent& e : _events)
    if (e.a == &collider || e.b == &collider) e.a = e.b = nullptr;
}

Vector2 PhysicsWorld::ClampToBounds(Vector2 p) const {
  const Rect& r = settings.bounds;
  return {mathf::Clamp(p.x, r.x, r.x + r.width), mathf::Clamp(p.y, r.y, r.y + r.height)};
}

void PhysicsWorld::HoldBodiesOfUnstartedScene() {
  const bool building = Engine::Get().scenes().buildingInSteps();
  if (!building && !_holding) return;
  _holding = building;
  auto hold = [](b2Body* b, bool held) {
    if (b && b->IsEnabled() == held) b->SetEnabled(!held);
  };
  for (Rigidbody2D* body : _bodies) hold(body->_live.body, building && !body->started());
  for (Collider2D* collider : _colliders) hold(collider->_live.ownBody, building && !collider->started());
}

void PhysicsWorld::Simulate(float fixedStep) {
  HoldBodiesOfUnstartedScene();
  for (Rigidbody2D* body : _bodies) body->SyncIn();
  SyncChangedColliders();
  for (Rigidbody2D* body : _bodies)
    if (body->_live.reshaped) {
      body->_live.reshaped = false;
      b2Body* b = body->_live.body;
      b->SetTransform(b->GetPosition(), b->GetAngle());  // refreshes the broad phase
    }
  _world.SetContinuousPhysics(settings.continuousPhysics);
  _stepping = true;
  _world.Step(fixedStep, settings.velocityIterations, settings.positionIterations);
  _stepping = false;
  for (Rigidbody2D* body : _bodies) {
    if (!body->_live.body->IsEnabled()) continue;  // held: it has not moved
    if (settings.boundsEnabled && body->isBounded()) KeepInBounds(*body);
    body->WriteBack();
  }
  DeliverContacts();
}

void PhysicsWorld::SyncChangedColliders() {
  // In the order of the collider list, as a walk over all of them would go: a collider of its own
  // moves its static body here, and the order of those moves is the order in which Box2D finds
  // their new contacts (and so reports them). Syncing reads poses and gives Box2D shapes; nothing
  // in it marks a collider changed.
  for (std::size_t word = 0; word < _changedColliders.size(); ++word)
    for (std::uint64_t bits = std::exchange(_changedColliders[word], 0); bits; bits &= bits - 1) {
      Collider2D* collider = _colliders[word * 64 + static_cast<std::size_t>(std::countr_zero(bits))];
      if (!collider->SyncHolds()) collider->SyncIn();
    }
}

void PhysicsWorld::KeepInBounds(Rigidbody2D& rb) {
  b2Body* body = rb._live.body;
  if (body->GetType() == b2_staticBody) return;
  const b2Vec2 p = body->GetPosition();
  const Vector2 c = ClampToBounds({p.x, p.y});
  if (c.x == p.x && c.y == p.y) return;
  // Stop the motion that pushes outwards; sliding along the edge goes on.
  b2Vec2 v = body->GetLinearVelocity();
  if ((c.x < p.x && v.x > 0) || (c.x > p.x && v.x < 0)) v.x = 0;
  if ((c.y < p.y && v.y > 0) || (c.y > p.y && v.y < 0)) v.y = 0;
  body->SetTransform({c.x, c.y}, body->GetAngle());
  body->SetLinearVelocity(v);
}

void PhysicsWorld::DeliverContacts() {
  // Hooks may switch colliders off (dropping their queued contacts) or move fixtures (queueing
  // more ends); walk by index and take each event by value.
  for (std::size_t i = 0; i < _events.size(); ++i) {
    const ContactEvent e = _events[i];
    if (!e.a || !e.b) continue;
    if (e.begin)
      Begin(*e.a, *e.b);
    else
      End(*e.a, *e.b);
  }
  _events.clear();
}

void PhysicsWorld::Begin(Collider2D& a, Collider2D& b) {
  if (!a.inWorld() || !b.inWorld() || a.FindTouch(b) >= 0) return;
  a._live.touches.push_back({&b, true});
  b._live.touches.push_back({&a, false});
  Notify(a, b, true);
  // a's hooks may have ended the contact already; then b never hears of it.
  const int i = b.FindTouch(a);
  if (i < 0) return;
  b._live.touches[static_cast<std::size_t>(i)].told = true;
  Notify(b, a, true);
}

void PhysicsWorld::End(Collider2D& a, Collider2D& b) {
  if (a.FindTouch(b) < 0) return;
  const bool toldA = a.RemoveTouch(b);
  const bool toldB = b.RemoveTouch(a);
  if (toldA) Notify(a, b, false);
  if (toldB) Notify(b, a, false);
}

void PhysicsWorld::Notify(Collider2D& self, Collider2D& other, bool enter) {
  const auto& components = self.gameObject().components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (!c->isActiveAndEnabled()) continue;
    if (enter)
      Guarded(c, "OnTriggerEnter", [c, &other] { c->OnTriggerEnter(other); });
    else
      Guarded(c, "OnTriggerLeave", [c, &other] { c->OnTriggerLeave(other); });
  }
}

}  // namespace eng
