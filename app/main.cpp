// The game binary: parses the tooling flags, then runs the game in a window or headless.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "scene/debug_overlay_setup.h"
#include "gameplay/autoplay/autoplay_session.h"
#include "input_scripting.h"
#include "platform/audio/audio_system.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/net/http_system.h"
#include "platform/render/render_system.h"
#include "platform/window/screen.h"
#include "platform/window/window.h"
#include "scene/launch_options.h"
#include "scene/scenes.h"
#include "settings/json_file.h"
#include "settings/scene_settings.h"

namespace {

std::string DefaultDataDir() {
  char* pref = SDL_GetPrefPath("CircleGame", "CircleGame");
  std::string dir = pref ? pref : ".";
  SDL_free(pref);
  while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
  return dir;
}

bool SaveScreenshot(eng::Engine& engine, const std::string& path) {
  if (path.empty()) return true;
  std::string error;
  auto* render = engine.FindSystem<eng::RenderSystem>();
  if (!render || !render->SaveScreenshot(path, &error)) {
    std::fprintf(stderr, "game: could not write the screenshot %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  return true;
}

// "shots/run.png" and frame 120 give "shots/run-000120.png".
std::string SeriesFile(const std::string& file, long frame) {
  std::filesystem::path path(file);
  char number[32];
  std::snprintf(number, sizeof number, "-%06ld", frame);
  std::string ext = path.has_extension() ? path.extension().string() : ".png";
  return (path.parent_path() / (path.stem().string() + number + ext)).string();
}

// Headless runs use a fixed frame time so that the same seed replays the same run. Rendering is
// only switched on when a screenshot is wanted, and then only for the frames that are saved:
// drawing changes nothing in the game, so the picture is the one every frame drawn would give.
constexpr double kHeadlessNetworkGraceSeconds = 5;

int RunHeadless(eng::Engine& engine, const game::LaunchOptions& options, game::AutoplaySession* autoplay,
                game::InputScripting& scripting) {
  eng::RenderSystem* render = nullptr;
  if (!options.screenshotFile.empty()) {
    const int supersample = game::DebugSettings::Load().screenshotSupersample;
    render = &eng::CreateOffscreenRenderer(eng::Screen::kDefaultWidth, eng::Screen::kDefaultHeight, supersample);
    eng::Input::Get().SetScreenSize(eng::Screen::width(), eng::Screen::height());
  }
  scripting.StartHeadless();
  const long frames = scripting.HeadlessFrames(options);
  const long every = options.screenshotEvery.value_or(0);
  bool ok = true;
  long ran = 0;
  for (; ran < frames && !engine.quitRequested(); ++ran) {
    const long number = ran + 1;
    const bool inSeries = every > 0 && number % every == 0;
    if (render) render->SetEnabled(inSeries || number == frames);
    engine.Frame(1.0f / 60.0f);
    if (autoplay) autoplay->AfterFrame();
    if (inSeries) ok = SaveScreenshot(engine, SeriesFile(options.screenshotFile, number)) && ok;
  }
  if (autoplay) autoplay->Finish(ran);
  // Headless frames outrun any network: let the requests they sent reach the server before the
  // game closes them (bounded, for a server that never answers).
  if (auto* http = engine.FindSystem<eng::HttpSystem>()) http->client().WaitForAnswers(kHeadlessNetworkGraceSeconds);
  if (render && ran < frames) {
    // The game quit before its last frame: draw the state it ended in.
    render->SetEnabled(true);
    render->Render();
  }
  return SaveScreenshot(engine, options.screenshotFile) && ok ? 0 : 1;
}

int RunWindowed(eng::Engine& engine, const game::LaunchOptions& options, game::AutoplaySession* autoplay,
                game::InputScripting& scripting, std::uint64_t seed) {
  std::string error;
  auto window = eng::Window::Open({}, &error);
  if (!window) {
    std::fprintf(stderr, "game: %s\n", error.c_str());
    return 1;
  }
  if (!eng::CreateWindowRenderer(*window, game::DebugSettings::Load().windowRenderer, &error)) {
    std::fprintf(stderr, "game: %s\n", error.c_str());
    return 1;
  }
  auto& input = eng::Input::Get();
  window->AddEventListener([&input](const SDL_Event& e) { input.HandleSdlEvent(e); });
  if (!scripting.StartWindowed(*window, options, seed, error)) {
    std::fprintf(stderr, "game: %s\n", error.c_str());
    return 2;
  }
  long frame = 0;
  while (!engine.quitRequested() && (!options.frames || frame < *options.frames)) {
    if (!window->PollEvents()) break;
    input.SetScreenSize(window->drawableWidth(), window->drawableHeight());
    input.SetWindowToDrawableScale(eng::Screen::pixelRatio(), eng::Screen::pixelRatio());
    if (window->targetFrameRate() != eng::Application::targetFrameRate)
      window->SetTargetFrameRate(eng::Application::targetFrameRate);
    if (window->vsync() != (eng::Application::vSyncCount > 0)) window->SetVSync(eng::Application::vSyncCount > 0);
    const float seconds = window->WaitForNextFrame();
    engine.Frame(scripting.fixedFrameTime() ? 1.0f / 60.0f : seconds);
    ++frame;
    if (autoplay) autoplay->AfterFrame();
  }
  if (autoplay) autoplay->Finish(frame);
  // The window closes: the game goes away as when a phone sends it to the background, so what is
  // kept only then is kept now.
  engine.SetApplicationPaused(true);
  scripting.Finish();
  bool shot = SaveScreenshot(engine, options.screenshotFile);
  if (auto* render = engine.FindSystem<eng::RenderSystem>()) render->OnWindowClosing(*window);
  return shot ? 0 : 1;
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
  const std::string assetsDir = game::settings::FindAssetsDir(options.assetsDir);
  if (!std::filesystem::is_directory(assetsDir)) {
    std::fprintf(stderr, "game: there is no assets folder \"%s\"\n", assetsDir.c_str());
    return 2;
  }
  if (!game::SceneSettings::Load(assetsDir, options.settingsFile, settingsError)) {
    std::fprintf(stderr, "game: %s\n", settingsError.c_str());
    return 2;
  }

  if (options.debugOverlays) {
    nlohmann::json debug = game::SceneSettings::Get("debug");
    debug["overlays"] = true;
    game::SceneSettings::Set("debug", std::move(debug));
  }

  // --input: a bad script stops here. A recorded script's seed replays its run unless --seed says otherwise.
  game::InputScripting scripting;
  std::string scriptError;
  if (!scripting.Load(options, scriptError)) {
    std::fprintf(stderr, "game: %s\n", scriptError.c_str());
    return 2;
  }
  const std::uint64_t seed = options.seed.value_or(scripting.seed().value_or(
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())));
  eng::Random::Seed(seed);

  eng::Engine engine(eng::EngineSettings{.headless = options.headless});
  // The sound device opens now, before anything moves, rather than on the first sound.
  auto& audio = eng::AudioSystem::Get();
  if (!options.audioOutFile.empty()) {
    std::string audioError;
    if (!audio.OpenCaptureFile(options.audioOutFile, audioError)) {
      std::fprintf(stderr, "game: %s\n", audioError.c_str());
      return 2;
    }
  }
  game::RegisterScenes(engine);
  engine.scenes().LoadScene(game::kLoadingScene);
  // --autoplay: the bot plays once the game scene is up; one line per run and the totals go to stdout.
  std::optional<game::AutoplaySession> autoplay;
  if (options.autoplay)
    autoplay.emplace([](const std::string& line) { std::printf("%s\n", line.c_str()); }, options.botSkill);
  game::AutoplaySession* bot = autoplay ? &*autoplay : nullptr;
  return options.headless ? RunHeadless(engine, options, bot, scripting)
                          : RunWindowed(engine, options, bot, scripting, seed);
}
