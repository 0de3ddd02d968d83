// The game played without a mouse: a gamepad alone, then the keyboard alone, through the real
// screens, driven headless by input scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>
#include <string>

#include "gameplay/player/player_controller.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/input/input_script_player.h"
#include "platform/ui/focus_navigator.h"
#include "settings/scene_settings.h"
#include "scene/scenes.h"
#include "ui/ui_controller.h"

namespace game {
namespace {

using UIType = UIController::UIType;

// Owns an engine that runs the game scene headless on a temporary data folder. The data path and
// the scene settings are shared by the whole process, so TearDown puts the path back and empties
// the settings.
class DesktopControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _oldDataPath = eng::Application::persistentDataPath;
    _dataDir = std::filesystem::temp_directory_path() /
               ("desktop_controls_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // Clears what an earlier run may have left under the same name, so the game starts without a
    // save.
    std::filesystem::remove_all(_dataDir);
    std::filesystem::create_directories(_dataDir);
    eng::Application::persistentDataPath = _dataDir.string();
    std::string error;
    // If this fails, the test body is skipped but TearDown still runs, with _engine still null.
    ASSERT_TRUE(SceneSettings::Load(SceneSettings::AssetsDir(), "", error)) << error;
    eng::Random::Seed(5);
    _engine = std::make_unique<eng::Engine>(eng::EngineSettings{.headless = true});
    RegisterScenes(*_engine);
    _engine->scenes().LoadScene(kGameScene);
  }
  void TearDown() override {
    // The engine goes first, while the data path still points at the temporary folder, so a write
    // made during shutdown cannot land in the real one.
    _engine.reset();
    // Each settings file's name without its extension is the key whose values are replaced by an
    // empty object, so loaded values do not leak into later tests.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SceneSettings::AssetsDir()) / "settings"))
      SceneSettings::Set(entry.path().stem().string(), nlohmann::json::object());
    eng::Application::persistentDataPath = _oldDataPath;
    std::filesystem::remove_all(_dataDir);
  }

  UIType Active() const { return UIController::Instance ? UIController::Instance->ActiveUI() : UIType::Display; }
  // Runs frames until the screen is on top (and its entrance is over), or gives up.
  bool RunUntil(UIType screen, int limit = 600) {
    // The screen is checked before each frame, so with a limit of 10 it has to be on top after at
    // most 9 frames. The 30 frames for the entrance come on top of the limit.
    for (int i = 0; i < limit; ++i) {
      if (Active() == screen) {
        _engine->RunFrames(30);
        return true;
      }
      _engine->RunFrames(1);
    }
    return false;
  }
  // Plays script lines whose frame 0 is the next frame, and the frames they span.
  void Play(const std::string& lines, int frames) {
    std::string error;
    auto script = eng::InputScript::Parse(lines, error);
    // A fatal assertion leaves only this helper; the calling test carries on and fails at its next
    // check.
    ASSERT_TRUE(script) << error;
    eng::InputScriptPlayer::Get().Play(*script);
    _engine->RunFrames(frames);
  }
  std::string Focused() const {
    auto* focused = eng::FocusNavigator::Get().focused();
    // A focused object counts only while the focus is visible; otherwise the answer is "none".
    return focused && eng::FocusNavigator::Get().focusVisible() ? focused->name : "none";
  }

  std::unique_ptr<eng::Engine> _engine;
  std::filesystem::path _dataDir;
  std::string _oldDataPath;
};

TEST_F(DesktopControlsTest, AGamepadAloneStartsARunSteersPausesAndResumes) {
  ASSERT_TRUE(RunUntil(UIType::MainMenu));
  Play("0 pad DPadDown", 2);
  EXPECT_EQ(Focused(), "Play Button") << "the first press shows the focus on the first button";
  Play("0 pad A", 2);
  if (RunUntil(UIType::Tutorial, 60)) Play("0 pad A", 2);  // the first run explains the controls
  ASSERT_TRUE(RunUntil(UIType::Game));

  ASSERT_TRUE(PlayerController::Instance && PlayerController::Instance->PlayerTransform());
  _engine->RunFrames(120);  // the run's start phase
  const float startX = PlayerController::Instance->PlayerTransform()->position().x;
  // The stick is pushed right on frame 0 and centred on frame 90, so 91 frames are needed for the
  // release to be played as well.
  Play("0 stick 1 0\n90 stick 0 0", 91);
  EXPECT_GT(PlayerController::Instance->PlayerTransform()->position().x, startX + 1) << "the left stick steers";

  Play("0 pad B", 2);
  ASSERT_TRUE(RunUntil(UIType::Pause, 10)) << "B is the back action: it pauses a run";
  Play("0 pad A", 2);
  EXPECT_TRUE(RunUntil(UIType::Game, 10)) << "A presses the focused Resume";
}

TEST_F(DesktopControlsTest, TheKeyboardAloneReachesEveryMainMenuButton) {
  ASSERT_TRUE(RunUntil(UIType::MainMenu));
  std::vector<std::string> seen;
  // More presses than the three buttons looked for, which leaves room for other focus stops in
  // between.
  for (int i = 0; i < 8; ++i) {
    Play("0 key Tab", 2);
    seen.push_back(Focused());
  }
  for (const char* name : {"Play Button", "Shop Button", "Options Button"})
    EXPECT_NE(std::find(seen.begin(), seen.end(), name), seen.end()) << name;

  // To the options and back with Enter and Escape.
  while (Focused() != "Options Button" && seen.size() < 20) {
    Play("0 key Tab", 2);
    seen.push_back(Focused());
  }
  Play("0 key Return", 2);
  ASSERT_TRUE(RunUntil(UIType::Options, 30));
  Play("0 key Escape", 2);
  EXPECT_TRUE(RunUntil(UIType::MainMenu, 30));
}

}  // namespace
}  // namespace game
