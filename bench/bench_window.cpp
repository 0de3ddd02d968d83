// The game drawn in a real window, by each window renderer: what a frame costs with its drawing and
// presenting, and what the process then keeps resident. Play: the bot plays from the main menu on;
// after 20 game seconds (loading, the menu, the run's first level) each iteration is one frame at a
// fixed 1/60 s, unpaced. AgeGate: the first launch's age gate (a fresh data folder, nobody taps),
// in a phone-sized and a full-HD portrait window. process_cpu_ms is the CPU time of every thread per frame (a GL
// rasteriser draws on threads of its own). Needs a display (run it under xvfb-run); without one
// it says so. The libraries a renderer loads stay for the whole process, so compare the memory of
// one renderer per run:
//   xvfb-run -a build/bench/bench_window --benchmark_filter=Software
//   xvfb-run -a build/bench/bench_window --benchmark_filter=Accelerated
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "gameplay/autoplay/autoplay_session.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/window/screen.h"
#include "platform/window/window.h"
#include "settings/scene_settings.h"
#include "scene/scenes.h"

namespace {

// CPU time of every thread of the process (a GL rasteriser draws on threads of its own).
double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double ResidentMB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

enum class Shown { Play, AgeGate };

void BM_WindowFrame(benchmark::State& state, eng::WindowRenderer choice, Shown shown, int width, int height) {
  const auto data = std::filesystem::temp_directory_path() / ("bench_window_" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  eng::Application::persistentDataPath = data.string();
  std::string error;
  if (!game::SceneSettings::Load(game::SceneSettings::AssetsDir(), "", error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  eng::Random::Seed(12345);
  eng::Engine engine(eng::EngineSettings{.headless = false});
  eng::WindowSettings windowSettings;
  windowSettings.vsync = false;  // the frame's own cost, not the display's pace
  windowSettings.width = width;
  windowSettings.height = height;
  auto window = eng::Window::Open(windowSettings, &error);
  if (!window) {
    state.SkipWithError(error.c_str());
    return;
  }
  eng::RenderSystem* render = eng::CreateWindowRenderer(*window, choice, &error);
  if (!render) {
    state.SkipWithError(error.c_str());
    return;
  }
  eng::Input::Get().SetScreenSize(window->drawableWidth(), window->drawableHeight());
  game::RegisterScenes(engine);
  engine.scenes().LoadScene(game::kLoadingScene);
  std::optional<game::AutoplaySession> bot;
  if (shown == Shown::Play) bot.emplace(nullptr);
  auto frame = [&] {
    window->PollEvents();
    engine.Frame(1.0f / 60.0f);
    if (bot) bot->AfterFrame();
  };
  for (int i = 0; i < (shown == Shown::Play ? 20 : 6) * 60; ++i) frame();
  double renderSeconds = 0;
  const double cpuBefore = ProcessCpuSeconds();
  for (auto _ : state) {
    frame();
    renderSeconds += engine.lastFrameTimings().renderSeconds;
  }
  const double cpuSeconds = ProcessCpuSeconds() - cpuBefore;
  if (bot) bot->Finish(0);
  state.counters["process_cpu_ms"] = benchmark::Counter(cpuSeconds * 1000 / static_cast<double>(state.iterations()));
  state.counters["render_ms"] = benchmark::Counter(renderSeconds * 1000 / static_cast<double>(state.iterations()));
  state.counters["resident_MB"] = ResidentMB();
  state.SetLabel(render->rendererName());
  render->OnWindowClosing(*window);
  window.reset();
  std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK_CAPTURE(BM_WindowFrame, Accelerated, eng::WindowRenderer::Accelerated, Shown::Play, 540, 960)
    ->Unit(benchmark::kMillisecond)->Iterations(60 * 60);
BENCHMARK_CAPTURE(BM_WindowFrame, Software, eng::WindowRenderer::Software, Shown::Play, 540, 960)
    ->Unit(benchmark::kMillisecond)->Iterations(60 * 60);
// A full-HD window needs a display that large: xvfb-run -s "-screen 0 1200x2000x24".
BENCHMARK_CAPTURE(BM_WindowFrame, SoftwareFullHd, eng::WindowRenderer::Software, Shown::Play, 1080, 1920)
    ->Unit(benchmark::kMillisecond)->Iterations(60 * 60);
BENCHMARK_CAPTURE(BM_WindowFrame, AcceleratedAgeGate, eng::WindowRenderer::Accelerated, Shown::AgeGate, 540, 960)
    ->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_WindowFrame, SoftwareAgeGate, eng::WindowRenderer::Software, Shown::AgeGate, 540, 960)
    ->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_WindowFrame, AcceleratedAgeGateFullHd, eng::WindowRenderer::Accelerated, Shown::AgeGate, 1080, 1920)
    ->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK_CAPTURE(BM_WindowFrame, SoftwareAgeGateFullHd, eng::WindowRenderer::Software, Shown::AgeGate, 1080, 1920)
    ->Unit(benchmark::kMillisecond)->Iterations(600);

BENCHMARK_MAIN();
