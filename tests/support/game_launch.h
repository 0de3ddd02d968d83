#pragma once
// A launch of the real game scene for end-to-end tests, driven by input scripts aimed at UI
// objects: taps, typed text, the age gate's form filled in as a player would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/application.h"
#include "settings/scene_settings.h"

#include "marketing/privacy/ui_privacy_controller.h"
#include "platform/core/engine.h"
#include "platform/input/input_script.h"
#include "platform/input/input_script_player.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_script.h"
#include "scene/scenes.h"
#include "ui/ui_controller.h"
#include "ui/ui_screen.h"

namespace game::testing_support {

// A launch of the game scene, run until its first screen has settled.
struct GameLaunch {
  eng::Engine engine{eng::EngineSettings{.headless = true}};
  GameLaunch() {
    RegisterScenes(engine);
    engine.scenes().LoadScene(kGameScene);
    engine.RunFrames(90);
  }
  void Script(const std::string& text, int frames = 12) {
    std::string error;
    auto script = eng::InputScript::Parse(text, error);
    ASSERT_TRUE(script) << error;
    eng::InputScriptPlayer::Get().Play(*script);
    engine.RunFrames(frames);
  }
  void Tap(const eng::GameObject& object) { Script(eng::TapLine(0, object)); }
  void Type(const std::string& text) { Script("0 text \"" + text + "\"\n"); }
  // Opens the month list and taps the row of the month (1..7 are on the list without scrolling).
  void PickMonth(const UIPrivacyController::Layout& form, int month) {
    Tap(form.monthDropdown->gameObject());
    eng::Canvas* canvas = eng::RectTransform::Of(form.monthDropdown->gameObject())->rootCanvas();
    eng::GameObject* row = canvas->gameObject().Find("Dropdown List/List/Content/Item " + std::to_string(month - 1));
    ASSERT_NE(row, nullptr);
    Tap(*row);
  }
  void Fill(int month, const std::string& day, const std::string& year, bool dayFirst = false) {
    const auto& form = UIPrivacyController::Instance->CurrentLayout();
    auto typeDay = [&] {
      Tap(form.dayInputField->gameObject());
      Type(day);
    };
    if (dayFirst) typeDay();
    PickMonth(form, month);
    if (!dayFirst) typeDay();
    Tap(form.yearInputField->gameObject());
    Type(year);
  }
  void Submit() {
    Tap(UIPrivacyController::Instance->CurrentLayout().submitButton->gameObject());
    engine.RunFrames(60);
  }
  UIController::UIType Active() const { return UIController::Instance->ActiveUI(); }

  // The button at a path under a screen's root, e.g. "Panel/Play Button".
  eng::GameObject& On(UIController::UIType screen, const std::string& path) const {
    UIScreen* owner = UIController::Instance->ScreenOf(screen);
    eng::GameObject* object = owner->Root().Find(path);
    // Layouts may wrap their controls in more groups: the control's own name still finds it.
    if (!object) object = owner->FindControl(path.substr(path.rfind('/') + 1));
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }
  // Answers the gate as an adult.
  void PassGateAsAdult() {
    Fill(1, "1", "1990");
    Submit();
  }
};

// A test on a fresh data folder of its own, with the shipped settings.
class FreshDataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _oldDataPath = eng::Application::persistentDataPath;
    _dataDir = std::filesystem::temp_directory_path() /
               (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(_dataDir);
    std::filesystem::create_directories(_dataDir);
    eng::Application::persistentDataPath = _dataDir.string();
    std::string error;
    ASSERT_TRUE(SceneSettings::Load(SceneSettings::AssetsDir(), "", error)) << error;
  }
  void TearDown() override {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SceneSettings::AssetsDir()) / "settings"))
      SceneSettings::Set(entry.path().stem().string(), nlohmann::json::object());
    eng::Application::persistentDataPath = _oldDataPath;
    std::filesystem::remove_all(_dataDir);
  }
  std::string SaveFile() const {
    std::ifstream in(_dataDir / "GameData.dat");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path _dataDir;
  std::string _oldDataPath;
};

}  // namespace game::testing_support
