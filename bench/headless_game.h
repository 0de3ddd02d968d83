#pragma once
// What the benches stand on: a data folder of their own with the shipped settings, and the game's
// scenes on a headless engine over it (drawn offscreen, or loading as on a desktop, when asked).
//
//   bench::HeadlessGame game("bench_ui", 1, {.gate = bench::BenchData::AgeGate::AnsweredAsAdult});
//   game.engine.RunFrames(120);  // the main menu is up
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/audio/audio_system.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/window/screen.h"
#include "scene/scenes.h"
#include "settings/scene_settings.h"

namespace bench {

// A fresh data folder under the system's temporary folder (set TMPDIR to measure another disk),
// the game's data folder while it lives and removed when it goes, with the shipped settings loaded
// unless asked otherwise.
class BenchData {
 public:
  enum class AgeGate {
    Asked,            // a first launch asks the player's age
    AnsweredAsAdult,  // the development build's answer: launches go straight to the menu
  };
  enum class Settings {
    Shipped,   // the game's settings files
    Defaults,  // none loaded: every section keeps its built-in values
  };

  explicit BenchData(const std::string& name, AgeGate gate = AgeGate::Asked, Settings settings = Settings::Shipped)
      : _dir(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()))),
        _oldDataPath(eng::Application::persistentDataPath) {
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir);
    eng::Application::persistentDataPath = _dir.string();
    if (settings == Settings::Shipped) _loaded = game::SceneSettings::Load(game::SceneSettings::AssetsDir(), "", _error);
    if (gate == AgeGate::AnsweredAsAdult)
      game::SceneSettings::Set("privacy", {{"debugAgeRangeEnabled", true}, {"debugAgeRangeType", "EighteenAndOlder"}});
  }
  ~BenchData() {
    eng::Application::persistentDataPath = _oldDataPath;
    std::error_code ignored;
    std::filesystem::remove_all(_dir, ignored);
  }
  BenchData(const BenchData&) = delete;
  BenchData& operator=(const BenchData&) = delete;

  const std::filesystem::path& dir() const { return _dir; }
  // Whether the shipped settings loaded, and why not.
  bool loaded() const { return _loaded; }
  const std::string& error() const { return _error; }

 private:
  std::filesystem::path _dir;
  std::string _oldDataPath;
  bool _loaded = false;
  std::string _error;
};

// What a headless game starts with beyond its folder's name and its seed.
struct HeadlessGameOptions {
  BenchData::AgeGate gate = BenchData::AgeGate::Asked;
  // Sections set over the shipped settings before the scene loads: {"tutorial": {...}, ...}.
  nlohmann::json settings = nlohmann::json::object();
  std::string scene = game::kGameScene;  // game::kLoadingScene: from launch, as the game starts
  // false: the engine runs as on a desktop (the background load spends its per-frame budget
  // instead of one step a frame).
  bool headless = true;
  // Draws into an offscreen renderer at the default screen's size, one sample a pixel, as a window
  // draws (HeadlessGame::render; SetEnabled(false) skips frames).
  bool drawn = false;
  bool soundDevice = false;  // opens the sound device before anything moves, as the game does
};

// A scene of the game (the game scene unless named) loaded on a headless engine over a fresh data
// folder, the shared generator seeded before anything is built. The engine goes before the folder,
// so the save made on quitting lands in it.
struct HeadlessGame {
  using Options = HeadlessGameOptions;

  BenchData data;
  eng::Engine engine;
  eng::RenderSystem* render = nullptr;  // with Options::drawn

  HeadlessGame(const std::string& name, std::uint64_t seed, const Options& options = {})
      : data(name, options.gate), engine(Seeded(seed, options.headless)) {
    for (const auto& [section, values] : options.settings.items()) game::SceneSettings::Set(section, values);
    if (options.soundDevice) eng::AudioSystem::Get();
    if (options.drawn) {
      render = &eng::CreateOffscreenRenderer(eng::Screen::kDefaultWidth, eng::Screen::kDefaultHeight, 1);
      eng::Input::Get().SetScreenSize(eng::Screen::kDefaultWidth, eng::Screen::kDefaultHeight);
    }
    game::RegisterScenes(engine);
    engine.scenes().LoadScene(options.scene);
  }

 private:
  static eng::EngineSettings Seeded(std::uint64_t seed, bool headless) {
    eng::Random::Seed(seed);
    return {.headless = headless};
  }
};

}  // namespace bench
