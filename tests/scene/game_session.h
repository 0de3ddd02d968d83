#pragma once
// The real game scene, headless, in a fresh data folder, driven by input scripts: for tests that
// play through the screens as a player would.
//
//   GameSession game;
//   ASSERT_TRUE(game.RunUntil(UIController::UIType::MainMenu));
//   game.Tap(*game.Find("Play Button"));          // a script line aimed at the button's centre
//   game.Play("0 key Escape\n", 2);               // any script; frame 0 is the next frame
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/input/input_script_player.h"
#include "platform/ui/ui_script.h"
#include "scene/scenes.h"
#include "settings/scene_settings.h"
#include "ui/ui_controller.h"

namespace game {

class GameSession {
 public:
  using UIType = UIController::UIType;

  explicit GameSession(std::uint64_t seed = 5) {
    _oldDataPath = eng::Application::persistentDataPath;
    static int sessions = 0;
    _dataDir = std::filesystem::temp_directory_path() /
               ("game_session_" + std::to_string(::getpid()) + "_" + std::to_string(++sessions));
    std::filesystem::remove_all(_dataDir);
    std::filesystem::create_directories(_dataDir);
    eng::Application::persistentDataPath = _dataDir.string();
    std::string error;
    EXPECT_TRUE(SceneSettings::Load(SceneSettings::AssetsDir(), "", error)) << error;
    eng::Random::Seed(seed);
    _engine = std::make_unique<eng::Engine>(eng::EngineSettings{.headless = true});
    RegisterScenes(*_engine);
    _engine->scenes().LoadScene(kGameScene);
  }
  ~GameSession() {
    _engine.reset();
    // Other tests expect the settings they set and nothing else.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SceneSettings::AssetsDir()) / "settings"))
      SceneSettings::Set(entry.path().stem().string(), nlohmann::json::object());
    eng::Application::persistentDataPath = _oldDataPath;
    std::filesystem::remove_all(_dataDir);
  }
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  eng::Engine& engine() { return *_engine; }
  const std::filesystem::path& dataDir() const { return _dataDir; }

  UIType Active() const { return UIController::Instance ? UIController::Instance->ActiveUI() : UIType::Display; }
  // Runs frames until the screen is on top, then half a second more for its entrance; false when
  // it does not come within the limit.
  bool RunUntil(UIType screen, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (Active() == screen) {
        _engine->RunFrames(30);
        return true;
      }
      _engine->RunFrames(1);
    }
    return false;
  }
  void RunFrames(int frames) { _engine->RunFrames(frames); }

  // Plays script lines whose frame 0 is the next frame, then runs the frames given.
  void Play(const std::string& lines, int frames) {
    std::string error;
    auto script = eng::InputScript::Parse(lines, error);
    ASSERT_TRUE(script) << error << "\n" << lines;
    eng::InputScriptPlayer::Get().Play(*script);
    _engine->RunFrames(frames);
  }
  // Taps the centre of a UI object (pressed on the next frame, released on the one after).
  void Tap(const eng::GameObject& uiObject) { Play(eng::TapLine(0, uiObject), 2); }
  // The first active object of that name.
  eng::GameObject* Find(const std::string& name) const { return _engine->FindObject(name); }

 private:
  std::unique_ptr<eng::Engine> _engine;
  std::filesystem::path _dataDir;
  std::string _oldDataPath;
};

}  // namespace game
