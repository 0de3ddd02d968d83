// The memory soak: the whole game played by the bot at game speed for a number of game minutes
// (60 unless given), headless with the offscreen renderer drawing every 60th frame as a window
// would draw, printing once a game minute the resident memory, the heap, the texture pixels kept on
// the CPU and the glyph atlases (how many, and the coverage they keep).
//   build/bench/bench_soak [minutes]
// The goals: resident memory under 120 MB after an hour, and less than 5 MB of growth from
// minute 5 to minute 60. It also prints the longest frame of the loading screen, drawn every frame.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "gameplay/autoplay/autoplay_session.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/system_info.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/text/font_library.h"
#include "platform/window/screen.h"
#include "settings/scene_settings.h"
#include "scene/scenes.h"

namespace {

double ResidentMB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
  const long minutes = argc > 1 ? std::max(1L, std::atol(argv[1])) : 60;
  const auto data = std::filesystem::temp_directory_path() / ("bench_soak_" + std::to_string(getpid()));
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  eng::Application::persistentDataPath = data.string();
  std::string error;
  if (!game::SceneSettings::Load(game::SceneSettings::AssetsDir(), "", error)) {
    std::fprintf(stderr, "bench_soak: %s\n", error.c_str());
    return 1;
  }
  eng::Random::Seed(12345);
  eng::Engine engine(eng::EngineSettings{.headless = true});
  eng::RenderSystem& render = eng::CreateOffscreenRenderer(eng::Screen::kDefaultWidth, eng::Screen::kDefaultHeight, 1);
  eng::Input::Get().SetScreenSize(eng::Screen::width(), eng::Screen::height());
  game::RegisterScenes(engine);
  engine.scenes().LoadScene(game::kLoadingScene);
  long runs = 0;
  game::AutoplaySession bot([&runs](const std::string&) { ++runs; });
  std::printf("minute  resident MB  heap MB  textures MB  atlases  atlas MB  objects\n");
  constexpr long kFramesPerMinute = 60 * 60;
  constexpr long kLoadingFrames = 60 * 6;  // the loading screen and the game scene's first second
  double worstLoadingFrame = 0;
  for (long frame = 1; frame <= minutes * kFramesPerMinute; ++frame) {
    render.SetEnabled(frame % 60 == 0 || frame <= kLoadingFrames);
    engine.Frame(1.0f / 60.0f);
    bot.AfterFrame();
    if (frame <= kLoadingFrames)
      worstLoadingFrame = std::max(worstLoadingFrame, engine.lastFrameTimings().totalSeconds);
    if (frame == kLoadingFrames)
      std::printf("loading: the worst of the first %ld frames (drawn) took %.1f ms\n", kLoadingFrames,
                  worstLoadingFrame * 1000);
    if (frame % kFramesPerMinute == 0) {
      const eng::HeapTotals heap = eng::QueryHeapTotals();
      std::printf("%6ld  %11.1f  %7.1f  %11.1f  %7d  %8.1f  %7zu\n", frame / kFramesPerMinute, ResidentMB(),
                  static_cast<double>(heap.allocatedBytes) / (1024.0 * 1024.0),
                  static_cast<double>(eng::Texture::liveCpuBytes()) / (1024.0 * 1024.0), eng::FontLibrary::atlasCount(),
                  static_cast<double>(eng::FontLibrary::atlasBytes()) / (1024.0 * 1024.0), engine.objectCount());
      std::fflush(stdout);
    }
  }
  bot.Finish(minutes * kFramesPerMinute);
  std::printf("runs played: %ld\n", runs);
  std::filesystem::remove_all(data);
  return 0;
}
