// The UI's frame costs on the real game scene at launch (the main menu up, every other screen
// hidden): the pointer raycast a press pays each frame, the UI's drawing into the draw list, and
// an undrawn frame of a screen that stands still.
#include <benchmark/benchmark.h>

#include "headless_game.h"
#include "platform/render/render_system.h"
#include "platform/ui/event_system.h"
#include "platform/window/screen.h"
#include "ui/ui_controller.h"

namespace {

// The game scene loaded past the age gate: the main menu has come in and the others are put away.
struct LaunchedGame : bench::HeadlessGame {
  LaunchedGame() : HeadlessGame("bench_ui", 1, {.gate = bench::BenchData::AgeGate::AnsweredAsAdult}) { engine.RunFrames(120); }
};

// One raycast through every canvas at a point over the menu, as each held pointer pays per frame.
void BM_RaycastAtLaunch(benchmark::State& state) {
  LaunchedGame game;
  eng::EventSystem& events = eng::EventSystem::Get();
  const eng::Vector2 at{eng::Screen::kDefaultWidth * 0.5f, eng::Screen::kDefaultHeight * 0.5f};
  for (auto _ : state) benchmark::DoNotOptimize(events.Raycast(at));
}
BENCHMARK(BM_RaycastAtLaunch);

// A whole frame at launch, drawn offscreen.
void BM_DrawnFrameAtLaunch(benchmark::State& state) {
  LaunchedGame game;
  eng::CreateOffscreenRenderer(eng::Screen::kDefaultWidth, eng::Screen::kDefaultHeight, 1);
  game.engine.RunFrames(2);
  for (auto _ : state) game.engine.Frame(1.0f / 60);
}
BENCHMARK(BM_DrawnFrameAtLaunch)->Unit(benchmark::kMicrosecond);

// A frame of a screen that stands still (no drawing): what the UI costs a player who reads the
// missions list or looks at the shop. The layout and the controls have nothing to redo.
template <void (game::UIController::*Show)()>
void BM_SettledScreenFrame(benchmark::State& state) {
  LaunchedGame game;
  if (game::UIController* ui = game::UIController::Instance) (ui->*Show)();
  game.engine.RunFrames(120);  // the screen has come in
  for (auto _ : state) game.engine.Frame(1.0f / 60);
}
BENCHMARK(BM_SettledScreenFrame<&game::UIController::DisplayUIMission>)->Name("BM_SettledFrame/missions")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SettledScreenFrame<&game::UIController::DisplayUIShop>)->Name("BM_SettledFrame/shop")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
