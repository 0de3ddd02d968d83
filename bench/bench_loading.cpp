// The frames of start-up and of opening the shop, as a window pays them: the engine runs as on a
// desktop (the background load spends its per-frame budget instead of one step a frame) and the
// offscreen renderer draws every frame at the window's size. It times every frame from launch to
// the first playable frame (the first frame of the main menu on top of the game scene, or of the
// age gate on a first launch), the first second of that screen, then every frame of the shop opened at once and paged
// through (the next page every quarter second, eight pages), and reports the longest of each.
// A frame has 16.7 ms at 60 Hz. Its work is the frame without the renderer's drawing (done in
// software here, where a window's graphics card would do it); the UI's layout and glyphs are work.
//   build/bench/bench_loading [--first-launch] [--headless] [--frame-log=FILE]
// --first-launch: no age answered yet, so the age gate comes first (and no shop).
// --headless: as the game's --headless runs: one load step a frame, no renderer, nothing drawn.
// One start-up a process: the game's generated content is made once per process, as in the game.
// FILE gets one line per frame: "loading|screen|shop N total_ms work_ms".
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "headless_game.h"
#include "platform/core/engine.h"
#include "ui/pager/ui_scroll_rect_snap_scroll.h"
#include "ui/screens/ui_shop.h"
#include "ui/ui_controller.h"

namespace {

using Clock = std::chrono::steady_clock;
using game::UIController;
using game::UIScrollRectSnapScroll;

std::string g_frameLog;
bool g_firstLaunch = false;
bool g_headless = false;

// Stamp the renderer's part of the frame from either side of it (the render system runs at 1000).
struct DrawingStarts : eng::EngineSystem {
  Clock::time_point at;
  int Order() const override { return 999; }
  void Render() override { at = Clock::now(); }
};
struct DrawingEnds : eng::EngineSystem {
  Clock::time_point at;
  int Order() const override { return 1001; }
  void Render() override { at = Clock::now(); }
};

struct Phase {
  std::vector<double> total, work;
  double Longest(const std::vector<double>& frames) const {
    return frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
  }
  double Over(const std::vector<double>& frames) const {
    return static_cast<double>(std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 1000.0 / 60.0; }));
  }
};

struct FrameLog {
  Phase loading;  // launch up to and with the first playable frame
  Phase screen;   // the first second of the first screen, from the first playable frame
  Phase shop;
};

void TimedFrame(eng::Engine& engine, Phase& phase) {
  const auto start = Clock::now();
  engine.Frame(1.0f / 60.0f);
  const auto end = Clock::now();
  auto ms = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
  const auto& starts = engine.System<DrawingStarts>().at;
  const auto& ends = engine.System<DrawingEnds>().at;
  const double drawing = starts >= start && ends >= starts ? ms(starts, ends) : 0;
  phase.total.push_back(ms(start, end));
  phase.work.push_back(ms(start, end) - drawing);
}

UIScrollRectSnapScroll* ShopPager() {
  auto* shop = UIController::Instance ? UIController::Instance->UIShop() : nullptr;
  return shop ? shop->gameObject().GetComponentInChildren<UIScrollRectSnapScroll>() : nullptr;
}

bool Playable() {
  const auto first = g_firstLaunch ? UIController::UIType::Privacy : UIController::UIType::MainMenu;
  return UIController::Instance && UIController::Instance->ActiveUI() == first;
}

FrameLog RunStartUpAndShop() {
  FrameLog log;
  // Past the age gate, as an adult who answered it before; a first launch meets the gate.
  bench::HeadlessGame launch("bench_loading", 7,
                           {.gate = g_firstLaunch ? bench::BenchData::AgeGate::Asked : bench::BenchData::AgeGate::AnsweredAsAdult,
                            .scene = game::kLoadingScene,
                            .headless = g_headless,
                            .drawn = !g_headless,
                            .soundDevice = true});
  eng::Engine& engine = launch.engine;
  engine.System<DrawingStarts>();
  engine.System<DrawingEnds>();
  for (int i = 0; i < 60 * 20 && !Playable(); ++i) TimedFrame(engine, log.loading);
  if (Playable()) {
    // The frame that started the game scene drew its first screen: the first playable frame,
    // the last of loading and the first of the screen's second.
    log.screen.total.push_back(log.loading.total.back());
    log.screen.work.push_back(log.loading.work.back());
    for (int i = 1; i < 60; ++i) TimedFrame(engine, log.screen);
    // Straight into the shop, and through its first pages a quarter of a second apart: each
    // card comes into view as soon as the pager allows.
    if (!g_firstLaunch) {
      UIController::Instance->DisplayUIShop();
      for (int i = 0; i < 150; ++i) {
        if (i >= 30 && i % 15 == 0)
          if (auto* pager = ShopPager()) pager->NextPage();
        TimedFrame(engine, log.shop);
      }
    }
  }
  return log;
}

void WriteFrameLog(const FrameLog& log) {
  FILE* f = std::fopen(g_frameLog.c_str(), "w");
  if (!f) return;
  auto write = [f](const char* name, const Phase& phase) {
    for (std::size_t i = 0; i < phase.total.size(); ++i)
      std::fprintf(f, "%s %zu %.3f %.3f\n", name, i + 1, phase.total[i], phase.work[i]);
  };
  write("loading", log.loading);
  write("screen", log.screen);
  write("shop", log.shop);
  std::fclose(f);
}

void BM_StartUpFrames(benchmark::State& state) {
  FrameLog log;
  for (auto _ : state) log = RunStartUpAndShop();
  state.counters["loading_frames"] = static_cast<double>(log.loading.total.size());
  state.counters["longest_loading_work_ms"] = log.loading.Longest(log.loading.work);
  state.counters["loading_work_over_16.7"] = log.loading.Over(log.loading.work);
  state.counters["first_screen_work_ms"] = log.screen.work.empty() ? 0 : log.screen.work.front();
  state.counters["longest_screen_work_ms"] = log.screen.Longest(log.screen.work);
  if (!g_headless) {
    state.counters["longest_loading_ms"] = log.loading.Longest(log.loading.total);
    state.counters["loading_over_16.7"] = log.loading.Over(log.loading.total);
    state.counters["first_screen_ms"] = log.screen.total.empty() ? 0 : log.screen.total.front();
  }
  if (!g_firstLaunch) {
    state.counters["longest_shop_work_ms"] = log.shop.Longest(log.shop.work);
    if (!g_headless) state.counters["longest_shop_ms"] = log.shop.Longest(log.shop.total);
  }
  if (log.screen.total.empty()) state.SkipWithError("the first screen never came up");
  if (!g_frameLog.empty()) WriteFrameLog(log);
}
BENCHMARK(BM_StartUpFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--frame-log=", 12) == 0) g_frameLog = argv[i] + 12;
    else if (std::strcmp(argv[i], "--first-launch") == 0) g_firstLaunch = true;
    else if (std::strcmp(argv[i], "--headless") == 0) g_headless = true;
    else args.push_back(argv[i]);
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
