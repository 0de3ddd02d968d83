// What eating costs a frame of play: a frame in which the player's circle eats one plain dot (which
// feeds the current dot mission), one coin (which also pays a coin), or ten dots at once, beside a
// frame in which nothing is eaten. The run is the real game scene in play, headless and undrawn,
// the current mission one of eating dots with a target far away, so that every dot changes the save
// record. The dots are put on the circle outside the timing; the frame that eats them is timed.
//
// For instruction counts, run one benchmark under callgrind and count the frame alone, e.g.
//   valgrind --tool=callgrind --toggle-collect='*PlayOneFrame*' build/bench/bench_pickups
//   --benchmark_filter=BM_FrameEatingACoin
// (one command line), and divide the frame's total by its calls.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "gameplay/pickups/pickup.h"
#include "gameplay/player/player_controller.h"
#include "gameplay/world/world_controller.h"
#include "headless_game.h"
#include "platform/core/random.h"
#include "progression/mission_controller.h"
#include "services/save/save_game_controller.h"
#include "ui/ui_controller.h"

namespace {

using game::WorldController;

// One physics step a frame, so that every measured frame steps the world once.
constexpr float kFrame = 0.02f;

// A run in play on the game scene. Enemies that neither chase nor fire keep the run going however
// long a benchmark plays.
struct RunInPlay {
  bench::HeadlessGame game{"bench_pickups", 1,
                           {.gate = bench::BenchData::AgeGate::AnsweredAsAdult,
                            .settings = {{"tutorial", {{"tutorialEnabled", false}}},
                                         {"enemies", {{"minFireRate", 1000}, {"maxFireRate", 1000},
                                                      {"followZoneRadius", 0.01}, {"attackZoneRadius", 0.01}}}}}};

  RunInPlay() {
    auto ui = [] { return game::UIController::Instance; };
    for (int i = 0; i < 900 && (!ui() || ui()->ActiveUI() != game::UIController::UIType::MainMenu); ++i)
      game.engine.Frame(kFrame);
    // Eating dots, 5000 of them: every dot eaten moves the counter on.
    if (auto* missions = game::MissionController::Instance) missions->SetMission(game::MissionType::Mission50);
    if (ui()) ui()->DisplayUIGame();
    for (int i = 0; i < 600 && !InPlay(); ++i) game.engine.Frame(kFrame);
    if (!InPlay()) std::fprintf(stderr, "bench_pickups: the run did not start; the frames measured are not of play\n");
    if (auto* player = game::PlayerController::Instance) player->StartAttackTimer(false);
    // Warm up: the first dots eaten fill the pools' and the texts' caches.
    for (int i = 0; i < 30; ++i) {
      PutDotsOnTheCircle(1, i % 4 == 0);
      game.engine.Frame(kFrame);
    }
    for (int i = 0; i < 60; ++i) game.engine.Frame(kFrame);
  }

  static bool InPlay() {
    return WorldController::Instance && WorldController::Instance->GameState() == WorldController::GameStateType::GamePlaying;
  }

  // Dots of one kind right on the player's circle: the next frame's physics step eats them.
  static void PutDotsOnTheCircle(int count, bool coins) {
    auto* player = game::PlayerController::Instance;
    auto* world = WorldController::Instance;
    if (!player || !world) return;
    const eng::Vector3 at = player->PlayerTransform()->position();
    for (int i = 0; i < count; ++i) {
      // The colour draw: 0.5 is the coin's colour, 0 a plain dot's.
      eng::Random::QueueUnitDraws({coins ? 0.5f : 0.0f});
      world->SpawnPickup({at.x + 0.01f * static_cast<float>(i), at.y});
    }
  }
};

// The measured frame, out of line so that callgrind can count it alone.
__attribute__((noinline)) void PlayOneFrame(eng::Engine& engine) { engine.Frame(kFrame); }

void EatingFrames(benchmark::State& state, int dots, bool coins) {
  RunInPlay run;
  const int eatenBefore = game::PlayerController::Instance ? game::PlayerController::Instance->DotsEaten() : 0;
  for (auto _ : state) {
    state.PauseTiming();
    RunInPlay::PutDotsOnTheCircle(dots, coins);
    state.ResumeTiming();
    PlayOneFrame(run.game.engine);
  }
  const int eaten = game::PlayerController::Instance ? game::PlayerController::Instance->DotsEaten() - eatenBefore : 0;
  state.counters["eaten_per_frame"] = static_cast<double>(eaten) / static_cast<double>(state.iterations());
  if (eaten != dots * static_cast<int>(state.iterations())) state.SkipWithError("not every dot put down was eaten");
  if (!RunInPlay::InPlay()) state.SkipWithError("the run ended");
}

void BM_FrameEatingNothing(benchmark::State& state) { EatingFrames(state, 0, false); }
void BM_FrameEatingADot(benchmark::State& state) { EatingFrames(state, 1, false); }
void BM_FrameEatingACoin(benchmark::State& state) { EatingFrames(state, 1, true); }
void BM_FrameEatingTenDots(benchmark::State& state) { EatingFrames(state, 10, false); }
BENCHMARK(BM_FrameEatingNothing)->Unit(benchmark::kMicrosecond)->Iterations(400);
BENCHMARK(BM_FrameEatingADot)->Unit(benchmark::kMicrosecond)->Iterations(400);
BENCHMARK(BM_FrameEatingACoin)->Unit(benchmark::kMicrosecond)->Iterations(400);
BENCHMARK(BM_FrameEatingTenDots)->Unit(benchmark::kMicrosecond)->Iterations(400);

}  // namespace

BENCHMARK_MAIN();
