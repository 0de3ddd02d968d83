#pragma once
// The 2D physics of the play field: a zero-gravity Box2D world stepped at the fixed physics step.
//
// Each Simulate(step):
//   1. bodies take their transforms (an object moved by code is teleported), their body type and
//      the velocities set by code; colliders take their radius, offset, scale and trigger flag
//      (only those that may have changed: each is marked by its pose watch, its setters or its
//      body's move, and the marked ones are synced in the order of the collider list);
//   2. the world steps; a contact listener only collects the begin and end of contacts;
//   3. dynamic and kinematic bodies write their position and rotation back to their transforms;
//      bounded bodies are kept inside the field;
//   4. the collected contacts are delivered as OnTriggerEnter / OnTriggerLeave to every
//      active-and-enabled component on the collider's own object, each side with the other
//      collider.
// A contact needs a dynamic body on at least one side (static and kinematic colliders do not meet
// each other), and colliders on the same body never meet. Contacts are found before the world
// moves the bodies: a collider placed by code is met in the same step, one carried by its
// velocity one step later.
//
// While a scene is built a step a frame its components wait to start, and so do its bodies: they
// are held out of the world's step (disabled in Box2D: they neither move nor meet anything) until
// their components have started.
//
// Switching a collider off (disabling it, deactivating or destroying its object) while it
// touches others reports the leave at once, before the call that switched it off returns, to both
// sides; the side that was switched off hears it only through its components that are still
// active and enabled. Switching it on again reports the enter after the next step if it overlaps.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace eng {

class Collider2D;
class Rigidbody2D;

struct PhysicsSettings {
  // The play field. Bounded bodies keep their centre inside it, so that a circle of any size can
  // still reach a dot lying on the edge or in a corner.
  Rect bounds{-16, -20, 32, 40};
  bool boundsEnabled = true;
  int velocityIterations = 8;
  int positionIterations = 3;
  // Sweeps fast bodies against solid ones between steps. Triggers never need it, and it costs a
  // pass over every contact each step.
  bool continuousPhysics = false;
};

class PhysicsWorld : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  PhysicsSettings settings;

  void Simulate(float fixedStep) override;

  b2World& world() { return _world; }
  std::size_t bodyCount() const { return _bodies.size(); }
  std::size_t colliderCount() const { return _colliders.size(); }
  bool stepping() const { return _stepping; }

  // Keeps a position inside the bounds, as bounded bodies are kept after each step.
  Vector2 ClampToBounds(Vector2 position) const;

 private:
  friend class Collider2D;
  friend class Rigidbody2D;

  class ContactCollector : public b2ContactListener {
   public:
    explicit ContactCollector(PhysicsWorld& world) : _owner(world) {}
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

   private:
    PhysicsWorld& _owner;
  };

  struct ContactEvent {
    Collider2D* a;
    Collider2D* b;
    bool begin;
  };

  void AddBody(Rigidbody2D& body);
  void RemoveBody(Rigidbody2D& body);
  void AddCollider(Collider2D& collider);
  void RemoveCollider(Collider2D& collider);
  // Drops queued contacts of a collider that leaves the world; their leave is reported at once.
  void ForgetEvents(const Collider2D& collider);
  void HoldBodiesOfUnstartedScene();
  void MarkColliderChanged(int index) {
    _changedColliders[static_cast<std::size_t>(index) >> 6] |= std::uint64_t{1} << (index & 63);
  }
  void SyncChangedColliders();
  void KeepInBounds(Rigidbody2D& body);
  void DeliverContacts();
  static void Begin(Collider2D& a, Collider2D& b);
  static void End(Collider2D& a, Collider2D& b);
  // Tells every active-and-enabled component of self's object that other entered or left.
  static void Notify(Collider2D& self, Collider2D& other, bool enter);

  b2World _world;
  ContactCollector _collector;
  std::vector<Rigidbody2D*> _bodies;
  std::vector<Collider2D*> _colliders;
  // One bit a place in the collider list: to sync at the next step (see Collider2D::MarkChanged).
  // Walked in the list's order, as a walk over every collider would go.
  std::vector<std::uint64_t> _changedColliders;
  std::vector<ContactEvent> _events;
  bool _stepping = false;
  bool _holding = false;  // bodies of a scene being built are held out of the step
};

}  // namespace eng
