// One simulated frame of a heavy level, built through the real game scene: 20 enemies, at least 500
// dots and at least 100 bullets in flight, the player big enough to take the hits. A frame here is
// one physics step (0.02 s) plus every component's updates, the routines and the tweens, without
// rendering. Beside it, a bare b2World holding a copy of the same bodies (same count, same circles,
// same sensors and filters) steps on its own; the two times and their ratio are printed. A third
// benchmark draws that heavy frame offscreen.
//
// Between timed frames the field is topped up again (dots eaten, bullets expired, enemies drained),
// outside the timing, so that the counts hold. The sizes do not: the enemies keep eating the
// topped-up dots and grow, and bigger circles meet more. So every repetition measures the same
// stretch of play, a fixed number of frames from a fresh level (not as many as the machine's speed
// allows), and the bare world copies the bodies as they stand halfway through that stretch.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "gameplay/enemies/enemy.h"
#include "gameplay/player/player_controller.h"
#include "gameplay/projectiles/projectile.h"
#include "gameplay/world/world_controller.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/render/render_system.h"
#include "settings/scene_settings.h"
#include "scene/scenes.h"
#include "ui/ui_controller.h"
#include "ratio_reporter.h"

namespace {

using game::WorldController;

constexpr float kStep = 0.02f;  // one physics step per frame
constexpr int kEnemies = 20, kDots = 500, kBullets = 100;
constexpr float kBulletSpeed = 5;
constexpr int kMeasuredFrames = 300;  // 6 s of play

struct HeavyLevel {
  eng::Engine engine{eng::EngineSettings{.headless = true}};
  std::uint64_t draws = 0;

  HeavyLevel() {
    const auto data = std::filesystem::temp_directory_path() / "bench_frame_data";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    eng::Application::persistentDataPath = data.string();
    std::string error;
    game::SceneSettings::Load(game::SceneSettings::AssetsDir(), "", error);
    // A returning adult player who has seen the tutorial: the menu comes up, Play starts the run.
    game::SceneSettings::Set("privacy", {{"debugAgeRangeEnabled", true}, {"debugAgeRangeType", "EighteenAndOlder"}});
    game::SceneSettings::Set("tutorial", {{"tutorialEnabled", false}});
    eng::Random::Seed(1);
    game::RegisterScenes(engine);
    engine.scenes().LoadScene(game::kGameScene);
    // Wait for the menu, start a run as Play does, and wait until play begins.
    auto ui = [] { return game::UIController::Instance; };
    for (int i = 0; i < 600 && (!ui() || ui()->ActiveUI() != game::UIController::UIType::MainMenu); ++i) engine.Frame(kStep);
    if (ui()) ui()->DisplayUIGame();
    for (int i = 0; i < 300 && (!WorldController::Instance ||
                                WorldController::Instance->GameState() != WorldController::GameStateType::GamePlaying);
         ++i)
      engine.Frame(kStep);
    if (!WorldController::Instance || WorldController::Instance->GameState() != WorldController::GameStateType::GamePlaying)
      std::fprintf(stderr, "bench_frame: the run did not start; the frames measured are not of play\n");
    if (auto* player = game::PlayerController::Instance) {
      // Big enough to outlast the enemies' bullets, and holding its own fire so the level stays full.
      for (int i = 0; i < 400; ++i) player->Grow();
      player->StartAttackTimer(false);
    }
    TopUp();
    Play(30);  // let the enemies set off and the contacts settle
  }

  void Play(int frames) {
    for (int i = 0; i < frames; ++i) {
      engine.Frame(kStep);
      TopUp();
    }
  }

  void TopUp() {
    WorldController* world = WorldController::Instance;
    if (!world) return;
    while (world->PickUpObjectList().size() < kDots) world->SpawnRandomPickup();
    int size = 1;
    while (world->EnemyList().size() < kEnemies) world->SpawnEnemy(game::Enemy::EnemyType::Default, 1 + size++ % 12);
    while (world->ProjectileList().size() < kBullets) {
      const float x = eng::Random::Range(-16.0f, 16.0f), y = eng::Random::Range(-20.0f, 20.0f);
      const float angle = eng::Random::Range(0.0f, 2.0f * eng::kPi);
      world->SpawnProjectile(game::Projectile::ProjectileType::Enemy, {x, y}, {std::cos(angle), std::sin(angle)}, 1,
                             "DejaVuSans-Bold", eng::Color::White());
    }
  }
};

double MeanEnemySize() {
  const WorldController* world = WorldController::Instance;
  if (!world || world->EnemyList().empty()) return 0;
  double size = 0;
  for (const game::Enemy* enemy : world->EnemyList()) size += enemy->Size();
  return size / static_cast<double>(world->EnemyList().size());
}

void Report(benchmark::State& state) {
  WorldController* world = WorldController::Instance;
  if (!world) return;
  state.counters["enemySize"] = MeanEnemySize();
  state.counters["enemies"] = static_cast<double>(world->EnemyList().size());
  state.counters["dots"] = static_cast<double>(world->PickUpObjectList().size());
  state.counters["bullets"] = static_cast<double>(world->ProjectileList().size());
}

void BM_HeavyGameFrame(benchmark::State& state) {
  HeavyLevel level;
  int inPlay = 0;  // frames that ended with the run still being played
  for (auto _ : state) {
    level.engine.Frame(kStep);
    state.PauseTiming();
    const WorldController* world = WorldController::Instance;
    inPlay += world && world->GameState() == WorldController::GameStateType::GamePlaying;
    level.TopUp();
    state.ResumeTiming();
  }
  Report(state);
  state.counters["inPlay"] = state.iterations() ? inPlay / static_cast<double>(state.iterations()) : 0;
  auto& physics = level.engine.System<eng::PhysicsWorld>();
  state.counters["bodies"] = static_cast<double>(physics.world().GetBodyCount());
  state.counters["fixtures"] = static_cast<double>(physics.colliderCount());
  state.counters["contacts"] = static_cast<double>(physics.world().GetContactCount());
}
BENCHMARK(BM_HeavyGameFrame)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

// --- the same bodies in a bare b2World ---------------------------------------------------------

class CollectingListener : public b2ContactListener {
 public:
  std::vector<std::pair<b2Fixture*, b2Fixture*>> events;
  void BeginContact(b2Contact* c) override { events.emplace_back(c->GetFixtureA(), c->GetFixtureB()); }
  void EndContact(b2Contact* c) override { events.emplace_back(c->GetFixtureA(), c->GetFixtureB()); }
};

// Copies every body of the game's world with its fixtures, type, pose and velocity. Bullets get
// the velocity they fly at, whatever their body held when the copy was taken.
void CopyBodies(b2World& from, b2World& to) {
  for (b2Body* body = from.GetBodyList(); body; body = body->GetNext()) {
    b2BodyDef def;
    def.type = body->GetType();
    def.position = body->GetPosition();
    def.angle = body->GetAngle();
    def.linearVelocity = body->GetLinearVelocity();
    auto* owner = reinterpret_cast<eng::Rigidbody2D*>(body->GetUserData().pointer);
    if (const auto* bullet = owner ? owner->gameObject().GetComponent<game::Projectile>() : nullptr) {
      const eng::Vector3 d = bullet->Direction();
      def.linearVelocity.Set(d.x * kBulletSpeed, d.y * kBulletSpeed);
    }
    def.angularVelocity = body->GetAngularVelocity();
    def.allowSleep = body->IsSleepingAllowed();
    def.awake = body->IsAwake();
    def.enabled = body->IsEnabled();
    def.fixedRotation = body->IsFixedRotation();
    def.bullet = body->IsBullet();
    b2Body* copy = to.CreateBody(&def);
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
      b2FixtureDef fd;
      fd.shape = fixture->GetShape();
      fd.isSensor = fixture->IsSensor();
      fd.density = fixture->GetDensity();
      fd.friction = fixture->GetFriction();
      fd.restitution = fixture->GetRestitution();
      fd.filter = fixture->GetFilterData();
      copy->CreateFixture(&fd);
    }
  }
}

// Moving bodies turn back at the field's edges, as the game keeps its circles in.
void KeepMoving(b2World& world) {
  for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
    if (body->GetType() == b2_staticBody) continue;
    const b2Vec2 p = body->GetPosition();
    b2Vec2 v = body->GetLinearVelocity();
    if ((p.x < -16 && v.x < 0) || (p.x > 16 && v.x > 0)) v.x = -v.x;
    if ((p.y < -20 && v.y < 0) || (p.y > 20 && v.y > 0)) v.y = -v.y;
    body->SetLinearVelocity(v);
  }
}

void BM_BareBox2DStep(benchmark::State& state) {
  HeavyLevel level;
  level.Play(kMeasuredFrames / 2);
  b2World& game = level.engine.System<eng::PhysicsWorld>().world();
  b2World world(game.GetGravity());
  world.SetAllowSleeping(game.GetAllowSleeping());
  world.SetContinuousPhysics(game.GetContinuousPhysics());
  CollectingListener listener;
  listener.events.reserve(1024);
  world.SetContactListener(&listener);
  CopyBodies(game, world);
  const double enemySize = MeanEnemySize();
  const eng::PhysicsSettings settings = level.engine.System<eng::PhysicsWorld>().settings;
  for (int i = 0; i < 30; ++i) world.Step(kStep, settings.velocityIterations, settings.positionIterations);
  long contacts = 0;
  for (auto _ : state) {
    KeepMoving(world);
    listener.events.clear();
    world.Step(kStep, settings.velocityIterations, settings.positionIterations);
    contacts += static_cast<long>(listener.events.size());
  }
  benchmark::DoNotOptimize(contacts);
  state.counters["bodies"] = static_cast<double>(world.GetBodyCount());
  state.counters["contacts"] = static_cast<double>(world.GetContactCount());
  state.counters["enemySize"] = enemySize;
}
BENCHMARK(BM_BareBox2DStep)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

// --- drawing the heavy frame ---------------------------------------------------------------------

void BM_HeavyFrameRenderOffscreen(benchmark::State& state) {
  HeavyLevel level;
  eng::RenderSystem& render = eng::CreateOffscreenRenderer(540, 960);
  level.engine.Frame(kStep);
  for (auto _ : state) render.Render();
  Report(state);
  state.counters["geometryCalls"] = static_cast<double>(render.stats().geometryCalls);
}
BENCHMARK(BM_HeavyFrameRenderOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The ratio is the median over repetitions that run interleaved, unless asked otherwise. On a
  // shared host a burst of outside load spoils a few repetitions; the median of 21 stays put where
  // that of 9 still wanders.
  std::vector<char*> args(argv, argv + argc);
  std::string repetitions = "--benchmark_repetitions=21", interleave = "--benchmark_enable_random_interleaving=true";
  bool asked = false;
  for (int i = 1; i < argc; ++i) asked = asked || std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0;
  if (!asked) {
    args.push_back(repetitions.data());
    args.push_back(interleave.data());
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const std::string frames = "/iterations:" + std::to_string(kMeasuredFrames);
  reporter.PrintRatio("BM_HeavyGameFrame" + frames, "heavy game frame", "BM_BareBox2DStep" + frames,
                      "bare b2World step of the same bodies");
  benchmark::Shutdown();
  return 0;
}
