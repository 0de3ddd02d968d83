// The frames of start-up and of opening the shop, as a window pays them: the engine runs as on a
// desktop (the background load spends its per-frame budget instead of one step a frame) and the
// offscreen renderer draws every frame. It times every frame from launch to the first playable
// frame (the main menu on top of the game scene), then every frame of the shop opened at once
// and paged through (the next page every quarter second, eight pages), and reports the longest of
// each. A frame has 16.7 ms at 60 Hz.
//   build/bench/bench_loading [--frame-log=FILE]
// FILE gets one line per frame: "loading|shop N total_ms work_ms" (work: the frame without drawing).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/window/screen.h"
#include "scene/scenes.h"
#include "settings/scene_settings.h"
#include "ui/pager/ui_scroll_rect_snap_scroll.h"
#include "ui/screens/ui_shop.h"
#include "ui/ui_controller.h"

namespace {

using game::UIController;
using game::UIScrollRectSnapScroll;

std::string g_frameLog;

// Each frame's whole duration, and the part of it that is not drawing (the drawing is done in
// software here, where a window's renderer would use the graphics card).
struct FrameLog {
  std::vector<double> loading, shop;
  std::vector<double> loadingWork, shopWork;
};

double TimedFrame(eng::Engine& engine, std::vector<double>* frames = nullptr, std::vector<double>* work = nullptr) {
  const auto start = std::chrono::steady_clock::now();
  engine.Frame(1.0f / 60.0f);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (frames) frames->push_back(ms);
  if (work) work->push_back(ms - engine.lastFrameTimings().renderSeconds * 1000);
  return ms;
}

UIScrollRectSnapScroll* ShopPager() {
  auto* shop = UIController::Instance ? UIController::Instance->UIShop() : nullptr;
  return shop ? shop->gameObject().GetComponentInChildren<UIScrollRectSnapScroll>() : nullptr;
}

bool Playable() {
  return UIController::Instance && UIController::Instance->ActiveUI() == UIController::UIType::MainMenu;
}

FrameLog RunStartUpAndShop() {
  FrameLog log;
  const auto data = std::filesystem::temp_directory_path() / ("bench_loading_" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  eng::Application::persistentDataPath = data.string();
  std::string error;
  game::SceneSettings::Load(game::SceneSettings::AssetsDir(), "", error);
  // Past the age gate, as an adult who answered it before.
  game::SceneSettings::Set("privacy", {{"debugAgeRangeEnabled", true}, {"debugAgeRangeType", "EighteenAndOlder"}});
  eng::Random::Seed(7);
  {
    eng::Engine engine(eng::EngineSettings{.headless = false});
    eng::AudioSystem::Get();  // the game opens the sound device before anything moves
    eng::CreateOffscreenRenderer(eng::Screen::kDefaultWidth, eng::Screen::kDefaultHeight, 1);
    eng::Input::Get().SetScreenSize(eng::Screen::width(), eng::Screen::height());
    game::RegisterScenes(engine);
    engine.scenes().LoadScene(game::kLoadingScene);
    for (int i = 0; i < 60 * 20 && !Playable(); ++i) TimedFrame(engine, &log.loading, &log.loadingWork);
    if (Playable()) {
      TimedFrame(engine, &log.loading, &log.loadingWork);  // the first playable frame itself
      // Straight into the shop, and through its first pages a quarter of a second apart: each
      // card comes into view as soon as the pager allows.
      UIController::Instance->DisplayUIShop();
      for (int i = 0; i < 150; ++i) {
        if (i >= 30 && i % 15 == 0)
          if (auto* pager = ShopPager()) pager->NextPage();
        TimedFrame(engine, &log.shop, &log.shopWork);
      }
    }
  }
  std::filesystem::remove_all(data);
  return log;
}

double Longest(const std::vector<double>& frames) {
  return frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
}

void BM_StartUpAndShopFrames(benchmark::State& state) {
  FrameLog log;
  for (auto _ : state) log = RunStartUpAndShop();
  state.counters["loading_frames"] = static_cast<double>(log.loading.size());
  state.counters["longest_loading_ms"] = Longest(log.loading);
  state.counters["longest_shop_ms"] = Longest(log.shop);
  state.counters["longest_loading_work_ms"] = Longest(log.loadingWork);
  state.counters["longest_shop_work_ms"] = Longest(log.shopWork);
  const auto over = [](const std::vector<double>& f) {
    return static_cast<double>(std::count_if(f.begin(), f.end(), [](double ms) { return ms > 1000.0 / 60.0; }));
  };
  state.counters["loading_over_16.7"] = over(log.loading);
  state.counters["shop_over_16.7"] = over(log.shop);
  if (log.loading.empty() || log.shop.empty()) state.SkipWithError("the main menu never came up");
  if (!g_frameLog.empty()) {
    if (FILE* f = std::fopen(g_frameLog.c_str(), "w")) {
      for (std::size_t i = 0; i < log.loading.size(); ++i) std::fprintf(f, "loading %zu %.3f %.3f\n", i + 1, log.loading[i], log.loadingWork[i]);
      for (std::size_t i = 0; i < log.shop.size(); ++i) std::fprintf(f, "shop %zu %.3f %.3f\n", i + 1, log.shop[i], log.shopWork[i]);
      std::fclose(f);
    }
  }
}
// One start-up a run: the game's generated content is made once per process, as in the game.
BENCHMARK(BM_StartUpAndShopFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--frame-log=", 12) == 0) g_frameLog = argv[i] + 12;
    else args.push_back(argv[i]);
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
