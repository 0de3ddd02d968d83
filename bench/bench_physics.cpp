// One physics step of a busy level: 20 enemies (a body and two detection zones each), the player,
// 500 dots and 100 bullets, stepped through PhysicsWorld (transform sync, shape checks, bounds,
// contact delivery to components) and, for comparison, through a bare b2World holding the same
// bodies and world settings, with a listener that only collects. Prints both and their ratio.
// A third run filters the detection zones down to the player, as the game can with
// Collider2D::SetCollisionFilter, to show what that saves.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/circle_collider2d.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "ratio_reporter.h"

namespace {

// The counts and radii are shared by both benchmarks, so changing one here alters the two worlds
// alike and their ratio still compares equal loads.
constexpr int kEnemies = 20, kDots = 500, kBullets = 100;
constexpr float kStep = 0.02f;
constexpr float kEnemyRadius = 0.6f, kChaseRadius = 6.0f, kAttackRadius = 3.0f;
constexpr float kPlayerRadius = 0.5f, kDotRadius = 0.25f, kBulletRadius = 0.15f;

struct Motion {
  float x, y, vx, vy;
};

// The same starting layout for both worlds.
struct Layout {
  std::vector<Motion> enemies, dots, bullets;
  // Both benchmarks pass seed 7, and all three loops draw from one generator, so adding or
  // reordering a draw shifts everything placed after it.
  explicit Layout(unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> fx(-16, 16), fy(-20, 20), dir(-1, 1), speed(0.25f, 2);
    for (int i = 0; i < kEnemies; ++i) {
      const float s = speed(rng);
      // Braces evaluate left to right, which fixes the order of the draws. Each velocity component
      // is a direction scaled by s: 1.5 with -0.4 gives -0.6, and neither axis exceeds 2.
      enemies.push_back({fx(rng), fy(rng), dir(rng) * s, dir(rng) * s});
    }
    for (int i = 0; i < kDots; ++i) dots.push_back({fx(rng), fy(rng), 0, 0});
    for (int i = 0; i < kBullets; ++i) bullets.push_back({fx(rng), fy(rng), dir(rng) * 5, dir(rng) * 5});
  }
};

// Enemies turn back at the edges; bullets leaving the field re-enter on the other side.
void Bounce(float& v, float at, float lo, float hi) {
  // The turn starts half a unit inside the edge and only for outward motion. At 15.6 with v = 1
  // the limit 15.5 is passed and v becomes -1; on the next step the enemy is still past 15.5 but
  // heading inward, so it is left alone. Without the sign test it would flip every step and stay
  // stuck there.
  if ((at <= lo + 0.5f && v < 0) || (at >= hi - 0.5f && v > 0)) v = -v;
}
// Only positions strictly outside move: 16.1 becomes -16, and -16 itself stays, so a wrapped
// bullet isn't sent straight back.
float Wrap(float at, float lo, float hi) { return at < lo ? hi : at > hi ? lo : at; }

// Gives each contact a component to be delivered to. Entering reads the other object's tag, so the
// delivered collider is really used. The total mixes tag lengths with leaves and carries over
// between runs, so it is a sink for the optimizer and no count of contacts.
struct Counter : eng::ComponentOf<Counter> {
  static inline long contacts = 0;
  void OnTriggerEnter(eng::Collider2D& other) override { contacts += static_cast<long>(other.gameObject().tag.size()); }
  void OnTriggerLeave(eng::Collider2D&) override { ++contacts; }
};

// Collision categories for the filtered run.
constexpr std::uint16_t kPlayerBit = 1, kEnemyBit = 2, kDotBit = 4, kBulletBit = 8, kZoneBit = 16;

void BM_PhysicsWorldStep(benchmark::State& state) {
  using eng::GameObject;
  const bool filtered = state.range(0) != 0;
  using BodyType = eng::Rigidbody2D::BodyType;
  eng::Engine engine;
  auto& physics = engine.System<eng::PhysicsWorld>();
  const Layout layout(7);
  // In the unfiltered run the category and mask arguments are ignored and the collider keeps its
  // default filter.
  auto circle = [filtered](const char* tag, float x, float y, float r, GameObject* parent = nullptr,
                           std::uint16_t category = 1, std::uint16_t mask = 0xFFFF) {
    GameObject* o = GameObject::Create(tag, parent);
    o->tag = tag;
    o->transform().SetLocalPosition({x, y, 0});
    auto& collider = o->AddComponent<eng::CircleCollider2D>(r);
    if (filtered) collider.SetCollisionFilter(category, mask);
    o->AddComponent<Counter>();
    return o;
  };
  GameObject* dots = GameObject::Create("Dots");
  for (const Motion& m : layout.dots) circle("Pickup", m.x, m.y, kDotRadius, dots, kDotBit, kPlayerBit | kEnemyBit);
  std::vector<eng::Rigidbody2D*> enemies, bullets;
  for (const Motion& m : layout.enemies) {
    // Box2D pairs two shapes only if each one's mask holds the other's category. The enemy mask
    // has no enemy bit, so the filtered run drops enemy-to-enemy pairs as well as those of the
    // zones.
    GameObject* e = circle("Enemy", m.x, m.y, kEnemyRadius, nullptr, kEnemyBit, kPlayerBit | kDotBit | kBulletBit);
    auto& rb = e->AddComponent<eng::Rigidbody2D>();
    rb.velocity = {m.vx, m.vy};
    // Local (0, 0) centres the zone on its parent enemy.
    circle("EnemyFollow", 0, 0, kChaseRadius, e, kZoneBit, kPlayerBit);
    circle("EnemyAttack", 0, 0, kAttackRadius, e, kZoneBit, kPlayerBit);
    enemies.push_back(&rb);
  }
  circle("Player", 0, 0, kPlayerRadius, nullptr, kPlayerBit, 0xFFFF)->AddComponent<eng::Rigidbody2D>();
  for (const Motion& m : layout.bullets) {
    GameObject* b = circle("PlayerProjectile", m.x, m.y, kBulletRadius, nullptr, kBulletBit, kPlayerBit | kEnemyBit);
    auto& rb = b->AddComponent<eng::Rigidbody2D>(BodyType::Kinematic);
    rb.velocity = {m.vx, m.vy};
    bullets.push_back(&rb);
  }
  // Fifty steps of 0.02 are one simulated second, which keeps the burst of first contacts out of
  // the timing. Nothing is steered meanwhile, so bodies may drift past the edges; the first timed
  // iteration turns or wraps them.
  for (int i = 0; i < 50; ++i) physics.Simulate(kStep);  // settle the contacts

  for (auto _ : state) {
    for (eng::Rigidbody2D* rb : enemies) {
      const eng::Vector3 p = rb->transform().position();
      Bounce(rb->velocity.x, p.x, -16, 16);
      Bounce(rb->velocity.y, p.y, -20, 20);
    }
    for (eng::Rigidbody2D* rb : bullets) {
      eng::Transform& t = rb->transform();
      const eng::Vector3 p = t.position();
      const eng::Vector3 wrapped{Wrap(p.x, -16, 16), Wrap(p.y, -20, 20), 0};
      // Wrap returns an in-range value unchanged, so the exact comparison holds and only bullets
      // that crossed an edge have their transform written.
      if (wrapped.x != p.x || wrapped.y != p.y) t.SetPosition(wrapped);
    }
    physics.Simulate(kStep);
  }
  benchmark::DoNotOptimize(Counter::contacts);
}

class CountingListener : public b2ContactListener {
 public:
  std::vector<std::pair<b2Fixture*, b2Fixture*>> events;
  long total = 0;
  void BeginContact(b2Contact* c) override { events.emplace_back(c->GetFixtureA(), c->GetFixtureB()); }
  void EndContact(b2Contact* c) override { events.emplace_back(c->GetFixtureA(), c->GetFixtureB()); }
};

void BM_BareBox2DStep(benchmark::State& state) {
  b2World world(b2Vec2(0, 0));
  // Sleeping bodies would be skipped by the solver, making later steps cheaper than earlier ones.
  world.SetAllowSleeping(false);
  // Read from the engine's default settings so the two worlds can't drift apart.
  world.SetContinuousPhysics(eng::PhysicsSettings{}.continuousPhysics);
  CountingListener listener;
  // Clearing a vector keeps its capacity, so timed steps rarely, if ever, pay for growth.
  listener.events.reserve(512);
  world.SetContactListener(&listener);
  const Layout layout(7);
  auto body = [&](b2BodyType type, const Motion& m) {
    b2BodyDef def;
    def.type = type;
    def.position.Set(m.x, m.y);
    def.linearVelocity.Set(m.vx, m.vy);
    def.allowSleep = false;
    return world.CreateBody(&def);
  };
  // CreateFixture clones the shape, so the local one may go out of scope. Sensors report overlaps
  // but never push bodies apart, which leaves the velocities to the steering code.
  auto sensor = [](b2Body* b, float r) {
    b2CircleShape shape;
    shape.m_radius = r;
    b2FixtureDef def;
    def.shape = &shape;
    def.isSensor = true;
    def.density = 0;
    b->CreateFixture(&def);
  };
  for (const Motion& m : layout.dots) sensor(body(b2_staticBody, m), kDotRadius);
  std::vector<b2Body*> enemies, bullets;
  for (const Motion& m : layout.enemies) {
    b2Body* e = body(b2_dynamicBody, m);
    // One body carries all three circles, so the zones move with the enemy.
    sensor(e, kEnemyRadius);
    sensor(e, kChaseRadius);
    sensor(e, kAttackRadius);
    enemies.push_back(e);
  }
  sensor(body(b2_dynamicBody, {0, 0, 0, 0}), kPlayerRadius);
  for (const Motion& m : layout.bullets) {
    b2Body* b = body(b2_kinematicBody, m);
    sensor(b, kBulletRadius);
    bullets.push_back(b);
  }
  for (int i = 0; i < 50; ++i) world.Step(kStep, 8, 3);

  for (auto _ : state) {
    for (b2Body* e : enemies) {
      // The getter returns a const reference, so Bounce works on a copy that must be written back.
      b2Vec2 v = e->GetLinearVelocity();
      const b2Vec2 p = e->GetPosition();
      Bounce(v.x, p.x, -16, 16);
      Bounce(v.y, p.y, -20, 20);
      e->SetLinearVelocity(v);
    }
    for (b2Body* b : bullets) {
      const b2Vec2 p = b->GetPosition();
      const b2Vec2 wrapped{Wrap(p.x, -16, 16), Wrap(p.y, -20, 20)};
      if (wrapped.x != p.x || wrapped.y != p.y) b->SetTransform(wrapped, 0);
    }
    // Clearing first leaves just this step's begins and ends, so the settling steps don't enter
    // the total.
    listener.events.clear();
    world.Step(kStep, 8, 3);
    listener.total += static_cast<long>(listener.events.size());
  }
  benchmark::DoNotOptimize(listener.total);
}

// The argument name becomes part of the run's name, "BM_PhysicsWorldStep/filtered:0", which main
// looks up as text; rename both together.
BENCHMARK(BM_PhysicsWorldStep)->ArgName("filtered")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBox2DStep)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The ratio needs results the reporter gathered, so it comes after the runs, and it uses the
  // unfiltered one because the bare world sets no filters.
  reporter.PrintRatio("BM_PhysicsWorldStep/filtered:0", "PhysicsWorld step", "BM_BareBox2DStep", "bare b2World step");
  benchmark::Shutdown();
  return 0;
}
