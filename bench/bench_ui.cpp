// The UI's frame costs on the real game scene at launch (the main menu up, every other screen
// hidden): the pointer raycast a press pays each frame, and the UI's drawing into the draw list.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/render/render_system.h"
#include "platform/ui/event_system.h"
#include "platform/window/screen.h"
#include "scene/scenes.h"
#include "settings/scene_settings.h"

namespace {

struct LaunchedGame {
  eng::Engine engine{eng::EngineSettings{.headless = true}};

  LaunchedGame() {
    const auto data = std::filesystem::temp_directory_path() / "bench_ui_data";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    eng::Application::persistentDataPath = data.string();
    std::string error;
    game::SceneSettings::Load(game::SceneSettings::AssetsDir(), "", error);
    game::SceneSettings::Set("privacy", {{"debugAgeRangeEnabled", true}, {"debugAgeRangeType", "EighteenAndOlder"}});
    eng::Random::Seed(1);
    game::RegisterScenes(engine);
    engine.scenes().LoadScene(game::kGameScene);
    engine.RunFrames(120);  // loaded, the main menu has come in and the others are put away
  }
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

}  // namespace

BENCHMARK_MAIN();
