// The game binary: parses the tooling flags, then runs the game in a window or headless.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "scene/launch_options.h"
#include "scene/scene_settings.h"
#include "scene/scenes.h"

namespace {

std::string DefaultDataDir() {
  char* pref = SDL_GetPrefPath("CircleGame", "CircleGame");
  std::string dir = pref ? pref : ".";
  SDL_free(pref);
  while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
  return dir;
}

int RunHeadless(eng::Engine& engine, const game::LaunchOptions& options) {
  const long frames = options.frames.value_or(600);
  for (long i = 0; i < frames && !engine.quitRequested(); ++i) engine.Frame(1.0f / 60.0f);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = game::ParseLaunchOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "game: %s\nRun with --help to see the options.\n", parsed.error.c_str());
    return 2;
  }
  const auto& options = parsed.options;
  if (options.help) {
    std::fputs(game::LaunchUsage(), stdout);
    return 0;
  }

  std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (!std::filesystem::is_directory(dataDir)) {
    std::fprintf(stderr, "game: cannot use the data folder \"%s\"\n", dataDir.c_str());
    return 2;
  }
  eng::Application::persistentDataPath = dataDir;

  std::string settingsError;
  if (!game::SceneSettings::Load(game::SceneSettings::AssetsDir(), options.settingsFile, settingsError)) {
    std::fprintf(stderr, "game: %s\n", settingsError.c_str());
    return 2;
  }

  eng::Random::Seed(options.seed.value_or(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())));

  eng::Engine engine(eng::EngineSettings{.headless = options.headless});
  game::RegisterScenes(engine);
  engine.scenes().LoadScene(game::kLoadingScene);
  return RunHeadless(engine, options);
}
