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
#include <fstream>
#include <string>

#include "gameplay/autoplay/autoplay_session.h"
#include "headless_game.h"
#include "platform/core/engine.h"
#include "platform/core/system_info.h"
#include "platform/text/font_library.h"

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
  bench::HeadlessGame launch("bench_soak", 12345, {.scene = game::kLoadingScene, .drawn = true});
  if (!launch.data.loaded()) {
    std::fprintf(stderr, "bench_soak: %s\n", launch.data.error().c_str());
    return 1;
  }
  eng::Engine& engine = launch.engine;
  eng::RenderSystem& render = *launch.render;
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
  return 0;
}
