// The autoplay bot's own cost: one decision of its brain, per frame of play.
//   BM_AutoplayDecidePlayed: over play fields the bot saw in a real seeded session of the game
//     scene (fresh data folder, seed 1, the first three game minutes, every 10th frame of play).
//   BM_AutoplayDecideCrowded: a crowded field made up for the worst case: 20 enemies, 500 dots,
//     100 bullets in flight (a fifth of them the player's).
// Each iteration decides one field; the fields are taken in turn, so the brain keeps its target
// and its dot from one to the next as it does in play.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "gameplay/autoplay/autoplay_bot.h"
#include "gameplay/autoplay/autoplay_brain.h"
#include "gameplay/autoplay/autoplay_session.h"
#include "headless_game.h"

namespace {

using game::autoplay::AutoplayBrain;
using game::autoplay::WorldView;

// The fields the bot saw while it played.
const std::vector<WorldView>& PlayedFields() {
  static const std::vector<WorldView> fields = [] {
    std::vector<WorldView> seen;
    bench::HeadlessGame headless("bench_autoplay", 1);
    game::AutoplaySession session(nullptr);
    long playing = 0;
    for (long frame = 0; frame < 3 * 60 * 60; ++frame) {
      headless.engine.Frame(1.0f / 60.0f);
      session.AfterFrame();
      const game::AutoplayBot* bot = session.Bot();
      if (bot && bot->LastView().playing && playing++ % 10 == 0) seen.push_back(bot->LastView());
    }
    session.Finish(0);
    return seen;
  }();
  return fields;
}

WorldView CrowdedField() {
  std::mt19937 random(7);
  auto uniform = [&random](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  WorldView view;
  view.playing = true;
  view.player.position = {0.5f, -1};
  view.player.size = 12;
  view.player.radius = 0.5f * 2.2f;
  view.player.timeToNextShot = 0.2f;
  for (int i = 0; i < 500; ++i) view.dots.push_back({uniform(-16, 16), uniform(-20, 20)});
  for (int i = 0; i < 20; ++i) {
    game::autoplay::EnemyView enemy;
    enemy.id = i + 1;
    enemy.size = 1 + i % 16;
    const float scale = static_cast<float>(enemy.size) * 0.1f + 1.0f;
    enemy.position = {uniform(-15, 15), uniform(-19, 19)};
    enemy.velocity = {uniform(-2, 2), uniform(-2, 2)};
    enemy.bodyRadius = 0.5f * scale;
    enemy.followRadius = 6.0f * scale;
    enemy.attackRadius = 3.5f * scale;
    enemy.shooting = i % 5 == 0;
    if (i % 3 == 0) {
      enemy.hasGoal = true;
      enemy.goal = view.dots[static_cast<std::size_t>(i)];
    }
    view.enemies.push_back(enemy);
  }
  for (int i = 0; i < 100; ++i) {
    game::autoplay::BulletView bullet;
    const float angle = uniform(0, 2 * eng::kPi);
    bullet.position = {uniform(-16, 16), uniform(-20, 20)};
    bullet.direction = {std::cos(angle), std::sin(angle)};
    bullet.timeLeft = uniform(0.5f, 5);
    bullet.damage = 1 + i % 4;
    bullet.fromPlayer = i % 5 == 0;
    view.bullets.push_back(bullet);
  }
  return view;
}

void DecideInTurn(benchmark::State& state, const std::vector<WorldView>& fields) {
  if (fields.empty()) {
    state.SkipWithError("no fields to decide");
    return;
  }
  AutoplayBrain brain;
  std::size_t next = 0;
  double enemies = 0, bullets = 0, dots = 0;
  for (auto _ : state) {
    const WorldView& view = fields[next];
    benchmark::DoNotOptimize(brain.Decide(view));
    enemies += static_cast<double>(view.enemies.size());
    bullets += static_cast<double>(view.bullets.size());
    dots += static_cast<double>(view.dots.size());
    next = (next + 1) % fields.size();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["fields"] = static_cast<double>(fields.size());
  state.counters["enemies"] = enemies / n;
  state.counters["bullets"] = bullets / n;
  state.counters["dots"] = dots / n;
}

void BM_AutoplayDecidePlayed(benchmark::State& state) { DecideInTurn(state, PlayedFields()); }
BENCHMARK(BM_AutoplayDecidePlayed)->Unit(benchmark::kMicrosecond);

void BM_AutoplayDecideCrowded(benchmark::State& state) { DecideInTurn(state, {CrowdedField()}); }
BENCHMARK(BM_AutoplayDecideCrowded)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
