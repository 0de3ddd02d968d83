#include "platform/physics/physics_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/rigidbody2d.h"

namespace {

using eng::CircleCollider2D;
using eng::Collider2D;
using eng::GameObject;
using eng::Rigidbody2D;
using eng::Vector2;
using BodyType = eng::Rigidbody2D::BodyType;

// Records the contacts its object hears, as "+Tag" and "-Tag", and whether the world was still
// stepping when it heard them.
struct ContactLog : eng::ComponentOf<ContactLog> {
  std::vector<std::string> events;
  bool heardDuringStep = false;
  void OnTriggerEnter(Collider2D& other) override { Record("+", other); }
  void OnTriggerLeave(Collider2D& other) override { Record("-", other); }
  void Record(const char* sign, Collider2D& other) {
    events.push_back(sign + other.gameObject().tag);
    heardDuringStep |= eng::Engine::Get().System<eng::PhysicsWorld>().stepping();
  }
};

using Log = std::vector<std::string>;

struct Circle {
  GameObject* object;
  CircleCollider2D* collider;
  Rigidbody2D* body;
  ContactLog* log;
};

// A circle with a trigger collider and a contact log; with a body type, also a rigid body.
Circle MakeCircle(const std::string& tag, Vector2 at, float radius, std::optional<BodyType> body,
                  GameObject* parent = nullptr) {
  GameObject* o = GameObject::Create(tag, parent);
  o->tag = tag;
  o->transform().SetLocalPosition(at);
  Rigidbody2D* rb = body ? &o->AddComponent<Rigidbody2D>(*body) : nullptr;
  auto& collider = o->AddComponent<CircleCollider2D>(radius);
  auto& log = o->AddComponent<ContactLog>();
  return {o, &collider, rb, &log};
}

class PhysicsWorldTest : public ::testing::Test {
 protected:
  eng::Engine engine;
  // 1/60 s frames over 0.02 s steps: three frames hold two or three steps.
  void Steps(int frames = 3) { engine.RunFrames(frames); }
};

TEST_F(PhysicsWorldTest, EnterAndLeaveReachBothObjectsAfterTheStepWithTheOtherTag) {
  Circle player = MakeCircle("Player", {0, 0}, 0.5f, BodyType::Dynamic);
  Circle dot = MakeCircle("Pickup", {3, 0}, 0.25f, std::nullopt);
  Steps();
  EXPECT_TRUE(player.log->events.empty());

  player.body->velocity = {10, 0};  // crosses the dot in well under half a second
  engine.RunFrames(15);
  EXPECT_EQ(player.log->events, (Log{"+Pickup"}));
  EXPECT_EQ(dot.log->events, (Log{"+Player"}));
  EXPECT_TRUE(player.collider->IsTouching(*dot.collider));

  engine.RunFrames(15);
  EXPECT_EQ(player.log->events, (Log{"+Pickup", "-Pickup"}));
  EXPECT_EQ(dot.log->events, (Log{"+Player", "-Player"}));
  EXPECT_FALSE(player.log->heardDuringStep || dot.log->heardDuringStep);
}

TEST(PhysicsWorldCases, ContactsNeedADynamicBodyOnOneSide) {
  struct Case {
    std::optional<BodyType> first, second;
    bool firstTrigger, secondTrigger;
    bool meets;
  };
  const Case cases[] = {
      {BodyType::Dynamic, std::nullopt, true, true, true},            // player and dot
      {BodyType::Dynamic, BodyType::Dynamic, true, true, true},       // sensor with sensor
      {BodyType::Dynamic, BodyType::Kinematic, true, true, true},     // enemy and bullet
      {BodyType::Dynamic, BodyType::Static, false, true, true},       // solid with sensor
      {BodyType::Kinematic, std::nullopt, true, true, false},         // bullet and dot
      {BodyType::Kinematic, BodyType::Kinematic, true, true, false},  // bullet and bullet
      {std::nullopt, std::nullopt, true, true, false},                // dot and dot
  };
  for (const Case& c : cases) {
    eng::Engine local;
    Circle a = MakeCircle("A", {0, 0}, 0.5f, c.first);
    Circle b = MakeCircle("B", {0.6f, 0}, 0.5f, c.second);
    a.collider->SetTrigger(c.firstTrigger);
    b.collider->SetTrigger(c.secondTrigger);
    local.RunFrames(3);
    EXPECT_EQ(a.log->events, c.meets ? Log{"+B"} : Log{}) << "case " << (&c - cases);
    EXPECT_EQ(b.log->events, c.meets ? Log{"+A"} : Log{}) << "case " << (&c - cases);
  }
}

TEST(PhysicsWorldCases, SwitchingOffWhileTouchingReportsTheLeaveAtOnce) {
  enum class How { DisableCollider, DeactivateObject, DestroyObject };
  for (How how : {How::DisableCollider, How::DeactivateObject, How::DestroyObject}) {
    eng::Engine local;
    Circle player = MakeCircle("Player", {0, 0}, 0.5f, BodyType::Dynamic);
    Circle enemy = MakeCircle("Enemy", {0.5f, 0}, 0.5f, BodyType::Dynamic);
    local.RunFrames(3);
    ASSERT_EQ(player.log->events, (Log{"+Enemy"}));

    switch (how) {
      case How::DisableCollider: enemy.collider->SetEnabled(false); break;
      case How::DeactivateObject: enemy.object->SetActive(false); break;
      case How::DestroyObject: GameObject::Destroy(enemy.object); local.RunFrames(1); break;
    }
    const int h = static_cast<int>(how);
    EXPECT_EQ(player.log->events, (Log{"+Enemy", "-Enemy"})) << h;
    EXPECT_FALSE(player.collider->IsTouching(*enemy.collider)) << h;
    if (how == How::DestroyObject) continue;
    // The switched-off side hears it only through components that are still running.
    const Log enemyHeard = how == How::DisableCollider ? Log{"+Player", "-Player"} : Log{"+Player"};
    EXPECT_EQ(enemy.log->events, enemyHeard) << h;

    local.RunFrames(3);  // nothing more while off
    EXPECT_EQ(player.log->events.size(), 2u) << h;

    if (how == How::DisableCollider)
      enemy.collider->SetEnabled(true);
    else
      enemy.object->SetActive(true);
    EXPECT_EQ(player.log->events.size(), 2u) << h;  // the enter waits for the step
    local.RunFrames(3);
    EXPECT_EQ(player.log->events, (Log{"+Enemy", "-Enemy", "+Enemy"})) << h;
  }
}

// Deactivates its own object on the first enter, as an eaten dot goes back to its pool.
struct EatenOnTouch : eng::ComponentOf<EatenOnTouch> {
  int* eaten = nullptr;
  void OnTriggerEnter(Collider2D&) override {
    ++*eaten;
    gameObject().SetActive(false);
  }
};

TEST_F(PhysicsWorldTest, ADotTouchedByTwoCirclesInOneStepIsEatenOnce) {
  int eaten = 0;
  Circle dot = MakeCircle("Pickup", {0, 0}, 0.25f, std::nullopt);
  dot.object->AddComponent<EatenOnTouch>().eaten = &eaten;
  Circle first = MakeCircle("Enemy", {-0.4f, 0}, 0.5f, BodyType::Dynamic);
  Circle second = MakeCircle("Enemy", {0.4f, 0}, 0.5f, BodyType::Dynamic);
  Steps();
  EXPECT_EQ(eaten, 1);
  EXPECT_FALSE(dot.object->activeSelf());
  // Whichever eater heard of the dot also heard it go; none holds on to a contact.
  for (const Circle* eater : {&first, &second}) {
    Log events;
    for (const std::string& e : eater->log->events)
      if (e != "+Enemy") events.push_back(e);
    EXPECT_TRUE(events.empty() || events == (Log{"+Pickup", "-Pickup"}));
    EXPECT_EQ(eater->collider->touchingCount(), 1u);  // only the other eater
  }
}

TEST_F(PhysicsWorldTest, ChildCollidersBelongToTheParentBodyAndReportToTheirOwnObject) {
  // An enemy: a body collider on the root and a wider detection zone on a child.
  Circle enemy = MakeCircle("Enemy", {0, 0}, 0.5f, BodyType::Dynamic);
  Circle zone = MakeCircle("", {0, 0}, 3.0f, std::nullopt, enemy.object);
  EXPECT_EQ(zone.collider->attachedRigidbody(), enemy.body);
  Circle player = MakeCircle("Player", {4, 0}, 0.5f, BodyType::Dynamic);
  Steps();
  EXPECT_TRUE(zone.log->events.empty());

  enemy.body->velocity = {5, 0};  // carries the zone along
  engine.RunFrames(12);           // 1 unit: only the zone reaches the player
  EXPECT_EQ(zone.log->events, (Log{"+Player"}));
  EXPECT_TRUE(enemy.log->events.empty());
  EXPECT_EQ(player.log->events, (Log{"+"}));

  engine.RunFrames(30);  // 3.5 units: the body touches too
  EXPECT_EQ(enemy.log->events, (Log{"+Player"}));
  EXPECT_EQ(zone.log->events, (Log{"+Player"}));
  EXPECT_NEAR(zone.object->transform().position().x, enemy.object->transform().position().x, 1e-5f);
}

TEST_F(PhysicsWorldTest, VelocitiesMoveBodiesAndCodeTeleportsThem) {
  Circle circle = MakeCircle("Player", {0, 0}, 0.5f, BodyType::Dynamic);
  circle.body->velocity = {3, -2};
  circle.body->angularVelocity = 90;
  engine.RunFrames(60);  // one second
  const eng::Transform& t = circle.object->transform();
  EXPECT_NEAR(t.position().x, 3, 1e-3f);
  EXPECT_NEAR(t.position().y, -2, 1e-3f);
  EXPECT_NEAR(t.rotationZ(), 90, 1e-2f);
  EXPECT_EQ(circle.body->velocity, (Vector2{3, -2}));
  EXPECT_FLOAT_EQ(circle.body->angularVelocity, 90);

  // Moved by code onto a dot: the body goes there and meets it.
  GameObject* dot = MakeCircle("Pickup", {-8, 8}, 0.25f, std::nullopt).object;
  circle.body->velocity = {};
  circle.body->angularVelocity = 0;
  circle.object->transform().SetPosition({-8, 8, 0});
  Steps(2);
  EXPECT_EQ(circle.log->events, (Log{"+Pickup"}));
  EXPECT_NEAR(circle.body->body()->GetPosition().x, -8, 1e-5f);

  // And a dot moved by code moves away.
  dot->transform().SetPosition({10, 10, 0});
  Steps(2);
  EXPECT_EQ(circle.log->events, (Log{"+Pickup", "-Pickup"}));
}

TEST(PhysicsWorldCases, BoundedBodiesKeepTheirCentreInsideTheField) {
  struct Case {
    BodyType type;
    std::optional<bool> keepInBounds;
    Vector2 start, velocity;
    Vector2 expectedPosition, expectedVelocity;
  };
  const Case cases[] = {
      {BodyType::Dynamic, {}, {15, 0}, {50, 3}, {16, 3}, {0, 3}},       // slides along the right edge
      {BodyType::Dynamic, {}, {0, -19}, {0, -50}, {0, -20}, {0, 0}},    // bottom
      {BodyType::Dynamic, {}, {-15, 19}, {-50, 50}, {-16, 20}, {0, 0}}, // corner
      {BodyType::Dynamic, {}, {0, 0}, {-3, 0}, {-3, 0}, {-3, 0}},       // inside: untouched
      {BodyType::Dynamic, false, {15, 0}, {50, 0}, {65, 0}, {50, 0}},   // opted out
      {BodyType::Kinematic, {}, {15, 0}, {50, 0}, {65, 0}, {50, 0}},    // bullets fly out
      {BodyType::Kinematic, true, {15, 0}, {50, 0}, {16, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    eng::Engine local;
    Circle circle = MakeCircle("Player", c.start, 0.5f, c.type);
    circle.body->keepInBounds = c.keepInBounds;
    circle.body->velocity = c.velocity;
    local.RunFrames(60);
    const Vector2 at = circle.object->transform().position();
    const int i = static_cast<int>(&c - cases);
    EXPECT_NEAR(at.x, c.expectedPosition.x, 1e-3f) << "case " << i;
    EXPECT_NEAR(at.y, c.expectedPosition.y, 1e-3f) << "case " << i;
    EXPECT_NEAR(circle.body->velocity.x, c.expectedVelocity.x, 1e-4f) << "case " << i;
    EXPECT_NEAR(circle.body->velocity.y, c.expectedVelocity.y, 1e-4f) << "case " << i;
  }
}

TEST_F(PhysicsWorldTest, BoundsAreASettingOfTheWorld) {
  auto& physics = engine.System<eng::PhysicsWorld>();
  Circle circle = MakeCircle("Player", {0, 0}, 0.5f, BodyType::Dynamic);
  physics.settings.bounds = {-2, -2, 4, 4};
  circle.body->velocity = {10, 0};
  engine.RunFrames(60);
  EXPECT_NEAR(circle.object->transform().position().x, 2, 1e-4f);
  physics.settings.boundsEnabled = false;
  circle.body->velocity = {10, 0};
  engine.RunFrames(60);
  EXPECT_NEAR(circle.object->transform().position().x, 12, 1e-3f);
}

TEST_F(PhysicsWorldTest, NothingMovesOrMeetsWhileTimeIsStopped) {
  Circle player = MakeCircle("Player", {0, 0}, 0.5f, BodyType::Dynamic);
  Circle dot = MakeCircle("Pickup", {2, 0}, 0.25f, std::nullopt);
  player.body->velocity = {10, 0};
  eng::Time::timeScale = 0;
  engine.RunFrames(60);
  EXPECT_EQ(player.object->transform().position().x, 0);
  EXPECT_TRUE(player.log->events.empty());
  eng::Time::timeScale = 1;
  engine.RunFrames(12);
  EXPECT_EQ(player.log->events, (Log{"+Pickup"}));
  EXPECT_EQ(dot.log->events, (Log{"+Player"}));
}

TEST_F(PhysicsWorldTest, TheColliderFollowsTheObjectsScale) {
  Circle player = MakeCircle("Player", {0, 0}, 0.5f, BodyType::Dynamic);
  MakeCircle("Pickup", {1.5f, 0}, 0.25f, std::nullopt);
  Steps();
  EXPECT_TRUE(player.log->events.empty());

  player.object->transform().SetLocalScale({1, 2.6f, 1});  // the larger axis counts
  EXPECT_FLOAT_EQ(player.collider->worldRadius(), 1.3f);
  Steps();
  EXPECT_EQ(player.log->events, (Log{"+Pickup"}));

  player.object->transform().SetLocalScale({1, 1, 1});
  Steps();
  EXPECT_EQ(player.log->events, (Log{"+Pickup", "-Pickup"}));

  // A child zone scales with its parent, and so does its offset.
  Circle zone = MakeCircle("Zone", {0, 0}, 0.25f, std::nullopt, player.object);
  zone.collider->SetOffset({0.5f, 0});
  Steps();
  EXPECT_TRUE(zone.log->events.empty());
  player.object->transform().SetLocalScale({2, 2, 1});  // zone centre at 1, radius 0.5: reaches 1.5
  Steps();
  EXPECT_EQ(zone.log->events, (Log{"+Pickup"}));
}

TEST_F(PhysicsWorldTest, BrokenValuesFromCodeLeaveTheWorldWorking) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  Circle player = MakeCircle("Player", {0, 0}, 0.5f, BodyType::Dynamic);
  Circle dot = MakeCircle("Pickup", {3, 0}, 0.25f, std::nullopt);
  Steps();
  player.object->transform().SetLocalPosition({nan, 0, 0});
  player.body->velocity = {inf, nan};
  player.body->angularVelocity = nan;
  dot.object->transform().SetLocalScale({nan, 1, 1});
  dot.collider->SetRadius(inf);
  Steps();
  const b2Vec2 at = player.body->body()->GetPosition();
  EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
  EXPECT_EQ(player.body->velocity, (Vector2{}));

  player.object->transform().SetLocalPosition({3, 0, 0});
  dot.object->transform().SetLocalScale({1, 1, 1});
  dot.collider->SetRadius(0.25f);
  Steps();
  EXPECT_EQ(player.log->events, (Log{"+Pickup"}));
  EXPECT_NEAR(player.object->transform().position().x, 3, 1e-5f);
}

TEST_F(PhysicsWorldTest, ClonedTemplatesGetBodiesOfTheirOwn) {
  GameObject* pool = GameObject::Create("Pool");
  pool->SetActive(false);
  Circle enemy = MakeCircle("Enemy", {0, 0}, 0.5f, BodyType::Dynamic, pool);
  MakeCircle("Zone", {0, 0}, 2.0f, std::nullopt, enemy.object);
  Circle player = MakeCircle("Player", {10, 0}, 0.5f, BodyType::Dynamic);

  GameObject* a = GameObject::Clone(*enemy.object);
  GameObject* b = GameObject::Clone(*enemy.object);
  a->transform().SetLocalPosition({9.5f, 0});
  b->transform().SetLocalPosition({-9, 0});
  a->GetComponent<Rigidbody2D>()->velocity = {0, 1};
  Steps();
  EXPECT_NE(a->GetComponent<Rigidbody2D>()->body(), b->GetComponent<Rigidbody2D>()->body());
  EXPECT_EQ(a->child(0)->GetComponent<Collider2D>()->attachedRigidbody(), a->GetComponent<Rigidbody2D>());
  EXPECT_EQ(player.log->events, (Log{"+Zone", "+Enemy"}));  // a's zone and body, not b's
  EXPECT_EQ(b->transform().position().y, 0);
  EXPECT_EQ(enemy.collider->inWorld(), false);  // the inactive template stays out
}

TEST_F(PhysicsWorldTest, AddingOrRemovingABodyMovesItsColliders) {
  Circle dot = MakeCircle("Pickup", {0, 0}, 0.25f, std::nullopt);
  GameObject* root = GameObject::Create("Root");
  Circle child = MakeCircle("Child", {0.3f, 0}, 0.25f, std::nullopt, root);
  EXPECT_EQ(child.collider->attachedRigidbody(), nullptr);
  Steps();
  EXPECT_TRUE(child.log->events.empty());  // two static colliders do not meet

  auto& body = root->AddComponent<Rigidbody2D>();
  EXPECT_EQ(child.collider->attachedRigidbody(), &body);
  Steps();
  EXPECT_EQ(child.log->events, (Log{"+Pickup"}));

  body.SetEnabled(false);  // static again: the contact ends
  EXPECT_EQ(child.collider->attachedRigidbody(), nullptr);
  Steps();
  EXPECT_EQ(child.log->events, (Log{"+Pickup", "-Pickup"}));
  EXPECT_EQ(dot.log->events, (Log{"+Child", "-Child"}));
}

}  // namespace

namespace {

// Systems that count the steps they see: one runs before every other and is first needed inside
// a trigger hook, one runs after the physics.
template <int order>
struct CountingSystem : eng::EngineSystem {
  int Order() const override { return order; }
  void Simulate(float) override { ++steps; }
  int steps = 0;
};
using EarlySystem = CountingSystem<-1000>;
using LateSystem = CountingSystem<1000>;

struct StartsASystemOnEnter : eng::ComponentOf<StartsASystemOnEnter> {
  void OnTriggerEnter(Collider2D&) override { eng::Engine::Get().System<EarlySystem>(); }
};

TEST_F(PhysicsWorldTest, AHookMayStartAnotherEngineSystemMidStep) {
  Circle player = MakeCircle("Player", {0, 0}, 0.5f, BodyType::Dynamic);
  MakeCircle("Pickup", {0.5f, 0}, 0.25f, std::nullopt).object->AddComponent<StartsASystemOnEnter>();
  player.body->velocity = {1, 0};
  auto& late = engine.System<LateSystem>();
  engine.RunFrames(3);  // 0.05 s: two steps, the first of which starts the system
  ASSERT_NE(engine.FindSystem<EarlySystem>(), nullptr);
  EXPECT_EQ(engine.FindSystem<EarlySystem>()->steps, 1);  // joined from the next step on
  EXPECT_EQ(late.steps, 2);
  EXPECT_NEAR(player.object->transform().position().x, 0.04f, 1e-5f);  // the world stepped twice, not more
}

}  // namespace

// The world skips a collider whose pose, offset and shape are as at the step before; each way a
// pose can change without the collider's own object being touched must still move it, and each
// change of its own shape must still reach the world.
TEST(PhysicsWorldCases, CollidersFollowEveryChangeOfTheirPose) {
  // The dot lies at the origin in a container under a holder; another root, the spare, is there too.
  struct Tree {
    GameObject *holder, *container, *dot, *spare, *player;
  };
  struct Case {
    const char* name;
    std::function<void(const Tree&)> moveOntoThePlayer;  // who rests at (5, 0)
    bool zoneOfABody = false;  // the container carries a kinematic body: the dot is one of its zones
    float dotX = 5;            // where the dot's centre ends up
  };
  const Case cases[] = {
      {"the container moves", [](const Tree& t) { t.container->transform().SetLocalPosition({5, 0, 0}); }},
      {"the container grows", [](const Tree& t) { t.container->transform().SetLocalScale({22, 22, 1}); }, false, 0},
      {"the container turns",
       [](const Tree& t) {
         t.dot->transform().SetLocalPosition({-5, 0, 0});
         t.container->transform().SetLocalEulerAngles({0, 0, 180});
       }},
      {"the holder moves", [](const Tree& t) { t.holder->transform().SetLocalPosition({5, 0, 0}); }},
      {"the dot changes parent",
       [](const Tree& t) {
         t.spare->transform().SetLocalPosition({5, 0, 0});
         t.dot->SetParent(t.spare, false);
       }},
      {"the dot moves while switched off",
       [](const Tree& t) {
         t.dot->SetActive(false);
         t.dot->transform().SetLocalPosition({5, 0, 0});
         t.dot->SetActive(true);
       }},
      {"a zone moves on its body", [](const Tree& t) { t.dot->transform().SetLocalPosition({5, 0, 0}); }, true},
      {"the body of a zone is moved by code", [](const Tree& t) { t.container->transform().SetLocalPosition({5, 0, 0}); },
       true},
      // Unmoved colliders are skipped by the sync; a change of the shape itself must still count.
      {"the dot's radius grows", [](const Tree& t) { t.dot->GetComponent<CircleCollider2D>()->SetRadius(6); }, false, 0},
      {"the dot's centre is offset", [](const Tree& t) { t.dot->GetComponent<CircleCollider2D>()->SetOffset({5, 0}); },
       false, 0},
      {"a zone's radius grows", [](const Tree& t) { t.dot->GetComponent<CircleCollider2D>()->SetRadius(6); }, true, 0},
      {"a zone's centre is offset", [](const Tree& t) { t.dot->GetComponent<CircleCollider2D>()->SetOffset({5, 0}); },
       true, 0},
      // The player's collider sits on its body's own object: placed by its scale and radius alone.
      {"the player grows", [](const Tree& t) { t.player->transform().SetLocalScale({12, 12, 1}); }, false, 0},
      {"the player's radius grows", [](const Tree& t) { t.player->GetComponent<CircleCollider2D>()->SetRadius(6); }, false, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    eng::Engine engine;
    Tree tree;
    tree.holder = GameObject::Create("Holder");
    tree.container = GameObject::Create("Container", tree.holder);
    tree.spare = GameObject::Create("Spare");
    if (test.zoneOfABody) tree.container->AddComponent<Rigidbody2D>(BodyType::Kinematic);
    tree.dot = MakeCircle("Dot", {0, 0}, 0.25f, std::nullopt, tree.container).object;
    Circle player = MakeCircle("Player", {5, 0}, 0.5f, BodyType::Dynamic);
    tree.player = player.object;
    engine.RunFrames(6);
    ASSERT_TRUE(player.log->events.empty());
    test.moveOntoThePlayer(tree);
    engine.RunFrames(3);
    EXPECT_EQ(player.log->events, (Log{"+Dot"}));
    EXPECT_NEAR(tree.dot->transform().position().x, test.dotX, 1e-5f);
  }
}

// A zone moved out from under its body while active keeps that body, but stays where its own
// object is when the body moves on (its shape is placed against the body again at each move).
TEST(PhysicsWorldCases, AZoneMovedOutFromUnderItsBodyStaysWithItsObject) {
  eng::Engine engine;
  GameObject* carrier = GameObject::Create("Carrier");
  auto& body = carrier->AddComponent<Rigidbody2D>(BodyType::Kinematic);
  Circle zone = MakeCircle("Zone", {0, 0}, 0.25f, std::nullopt, carrier);
  Circle player = MakeCircle("Player", {5, 0}, 0.5f, BodyType::Dynamic);
  GameObject* spare = GameObject::Create("Spare");
  engine.RunFrames(3);
  zone.object->SetParent(spare, true);
  body.velocity = {10, 0};  // the carrier passes the player in well under a second
  engine.RunFrames(60);
  EXPECT_GT(carrier->transform().position().x, 6);
  EXPECT_EQ(zone.collider->attachedRigidbody(), &body);
  EXPECT_TRUE(player.log->events.empty()) << "the zone rode along with the carrier";
}

// Colliders moved and then switched off or destroyed before the step leave nothing behind, and a
// moved collider that takes the place of a removed one in the world's list is still synced.
TEST(PhysicsWorldCases, CollidersRemovedAfterAChangeLeaveTheRestSynced) {
  eng::Engine engine;
  Circle player = MakeCircle("Player", {5, 0}, 0.5f, BodyType::Dynamic);
  Circle gone = MakeCircle("Gone", {-5, 0}, 0.25f, std::nullopt);
  Circle off = MakeCircle("Off", {-5, 3}, 0.25f, std::nullopt);
  Circle last = MakeCircle("Last", {-5, -3}, 0.25f, std::nullopt);  // last in the list
  engine.RunFrames(3);
  for (const Circle* c : {&gone, &off, &last}) c->object->transform().SetPosition({5, 0, 0});
  gone.collider->SetEnabled(false);  // "Last" takes its place in the list
  GameObject::Destroy(gone.object);
  off.object->SetActive(false);  // last in the list by now
  engine.RunFrames(3);
  EXPECT_EQ(player.log->events, (Log{"+Last"}));
}

namespace {

// Where Box2D has the collider's circle: its centre in the world and its radius.
struct WorldCircle {
  b2Vec2 centre;
  float radius;
};
std::optional<WorldCircle> ShapeInBox2D(const CircleCollider2D& collider) {
  const Rigidbody2D* host = collider.attachedRigidbody();
  if (!host || !host->body()) return std::nullopt;
  for (b2Fixture* f = host->body()->GetFixtureList(); f; f = f->GetNext())
    if (f->GetUserData().pointer == reinterpret_cast<std::uintptr_t>(static_cast<const Collider2D*>(&collider))) {
      const auto* circle = static_cast<const b2CircleShape*>(f->GetShape());
      return WorldCircle{host->body()->GetWorldPoint(circle->m_p), circle->m_radius};
    }
  return std::nullopt;
}

}  // namespace

// The shapes of a body ride on it through the steps without being synced again, so after every
// step each of them must still sit where its own transform puts it: on the body's own object, on a
// child of it, whatever code changed on either, and under parents scaled unevenly (where a turn of
// the body moves a child's shape on it).
TEST(PhysicsWorldCases, ShapesOfABodySitWhereTheirTransformsPutThemAfterEveryStep) {
  eng::Engine engine;
  GameObject* holder = GameObject::Create("Holder");
  GameObject* carrier = GameObject::Create("Carrier", holder);
  auto& body = carrier->AddComponent<Rigidbody2D>(BodyType::Kinematic);
  auto& own = carrier->AddComponent<CircleCollider2D>(0.5f);
  own.SetOffset({0.25f, 0});
  Circle zone = MakeCircle("Zone", {1, 0}, 0.25f, std::nullopt, carrier);
  zone.collider->SetOffset({0, 0.5f});
  auto moving = [&](bool on) {
    body.velocity = on ? Vector2{1, 0.5f} : Vector2{};
    body.angularVelocity = on ? 40.0f : 0.0f;
  };
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  const Change changes[] = {
      {"the body moves and turns", [&] { moving(true); }},
      {"the zone moves on it", [&] { zone.object->transform().SetLocalPosition({-1, 2, 0}); }},
      {"the zone turns on it", [&] { zone.object->transform().SetLocalEulerAngles({0, 0, 60}); }},
      {"the zone is scaled", [&] { zone.object->transform().SetLocalScale({1.5f, 1.5f, 1}); }},
      {"the body's object is scaled unevenly", [&] { carrier->transform().SetLocalScale({2, 1, 1}); }},
      {"the own offset changes", [&] { own.SetOffset({-0.5f, 1}); }},
      {"the body is teleported by code", [&] { carrier->transform().SetPosition({-3, 4, 0}); }},
      {"the holder grows evenly", [&] { holder->transform().SetLocalScale({1.5f, 1.5f, 1}); }},
      // A turn under an uneven scale skews the children: placed from the world poses at each move,
      // which code makes here (a step would turn the body rigidly).
      {"the holder is scaled unevenly", [&] {
         moving(false);
         holder->transform().SetLocalScale({2, 0.5f, 1});
       }},
      {"the body is turned by code under it", [&] { carrier->transform().SetLocalEulerAngles({0, 0, -90}); }},
      {"the holder is even again", [&] {
         holder->transform().SetLocalScale({1, 1, 1});
         moving(true);
       }},
      {"the zone moves on the moving body", [&] { zone.object->transform().SetLocalPosition({0.5f, -0.5f, 0}); }},
  };
  engine.RunFrames(3);
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    change.apply();
    for (int frame = 0; frame < 6; ++frame) {
      engine.RunFrames(2);  // at least one step
      for (const CircleCollider2D* c : {&own, zone.collider}) {
        SCOPED_TRACE(c->gameObject().name);
        const std::optional<WorldCircle> shape = ShapeInBox2D(*c);
        ASSERT_TRUE(shape);
        const eng::Vector3 centre = c->transform().TransformPoint({c->offset().x, c->offset().y, 0});
        EXPECT_NEAR(shape->centre.x, centre.x, 1e-4f);
        EXPECT_NEAR(shape->centre.y, centre.y, 1e-4f);
        EXPECT_NEAR(shape->radius, c->worldRadius(), 1e-5f);
      }
    }
  }
}
