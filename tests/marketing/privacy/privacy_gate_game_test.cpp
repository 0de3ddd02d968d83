// The age gate on the real game scene, answered through input scripts as a player would: taps on
// the fields, typed digits, the month picked from the open list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "marketing/privacy/ui_privacy_controller.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/input/input_script.h"
#include "platform/input/input_script_player.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_script.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/canvas.h"
#include "scene/scenes.h"
#include "services/save/save_game_controller.h"
#include "settings/scene_settings.h"
#include "ui/ui_controller.h"

namespace game {
namespace {

constexpr int kThisYear = 2026;

class PrivacyGateGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _oldDataPath = eng::Application::persistentDataPath;
    _dataDir = std::filesystem::temp_directory_path() /
               ("privacy_gate_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(_dataDir);
    std::filesystem::create_directories(_dataDir);
    eng::Application::persistentDataPath = _dataDir.string();
    std::string error;
    ASSERT_TRUE(SceneSettings::Load(SceneSettings::AssetsDir(), "", error)) << error;
    _oldYear = UIPrivacyController::CurrentYear;
    UIPrivacyController::CurrentYear = [] { return kThisYear; };
  }
  void TearDown() override {
    UIPrivacyController::CurrentYear = _oldYear;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SceneSettings::AssetsDir()) / "settings"))
      SceneSettings::Set(entry.path().stem().string(), nlohmann::json::object());
    eng::Application::persistentDataPath = _oldDataPath;
    std::filesystem::remove_all(_dataDir);
  }

  // A launch of the game scene, run until its first screen has settled.
  struct Launch {
    eng::Engine engine{eng::EngineSettings{.headless = true}};
    Launch() {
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
  };

  std::string SaveFile() const {
    std::ifstream in(_dataDir / "GameData.dat");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::filesystem::path _dataDir;
  std::string _oldDataPath;
  int (*_oldYear)() = nullptr;
};

TEST_F(PrivacyGateGameTest, AnAnswerIsStoredAndLaterLaunchesGoStraightToTheMenu) {
  struct Case {
    const char* who;
    int month;
    std::string day, year;
    AgeRangeType range;
  } cases[] = {
      {"an adult", 1, "1", "1990", AgeRangeType::EighteenAndOlder},
      {"a 15-year-old", 3, "12", std::to_string(kThisYear - 15), AgeRangeType::ThirteenToSeventeen},
      {"a child", 5, "30", std::to_string(kThisYear - 8), AgeRangeType::YoungerThanThirteen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    std::filesystem::remove_all(_dataDir);
    std::filesystem::create_directories(_dataDir);
    {
      Launch first;
      ASSERT_EQ(first.Active(), UIController::UIType::Privacy) << "a first launch asks before anything else";
      first.Fill(c.month, c.day, c.year);
      const auto& form = UIPrivacyController::Instance->CurrentLayout();
      EXPECT_TRUE(form.submitButton->IsInteractable());
      EXPECT_EQ(form.problemText->text, "");
      first.Submit();
      EXPECT_EQ(first.Active(), UIController::UIType::MainMenu);
      EXPECT_EQ(UIPrivacyController::Instance->AgeRange(), c.range);
      EXPECT_FALSE(form.container->activeSelf());
    }
    EXPECT_NE(SaveFile().find("\"AgeRangeType\": " + std::to_string(static_cast<int>(c.range))), std::string::npos) << SaveFile();
    Launch again;
    EXPECT_EQ(again.Active(), UIController::UIType::MainMenu) << "the answer is kept";
    EXPECT_EQ(UIPrivacyController::Instance->AgeRange(), c.range);
  }
}

TEST_F(PrivacyGateGameTest, ADateThatDoesNotExistIsExplainedAndNotSubmitted) {
  Launch launch;
  ASSERT_EQ(launch.Active(), UIController::UIType::Privacy);
  // The 31st typed first, February picked after it: nothing corrects the day now.
  launch.Fill(2, "31", "1990", /*dayFirst=*/true);
  const auto& form = UIPrivacyController::Instance->CurrentLayout();
  EXPECT_EQ(form.problemText->text, "February has only 29 days.");
  EXPECT_FALSE(form.submitButton->IsInteractable());
  launch.Submit();
  EXPECT_EQ(launch.Active(), UIController::UIType::Privacy);
  EXPECT_EQ(SaveGameController::Instance->SaveGameData().AgeRangeType, AgeRangeType::None);
  EXPECT_EQ(SaveFile().find("\"AgeRangeType\": 3"), std::string::npos);

  // Mending the day lets it through.
  launch.Tap(form.dayInputField->gameObject());
  launch.Script("0 key Backspace\n1 key Backspace\n");
  launch.Type("28");
  launch.Tap(form.yearInputField->gameObject());  // ends the day's edit
  EXPECT_EQ(form.problemText->text, "");
  launch.Submit();
  EXPECT_EQ(launch.Active(), UIController::UIType::MainMenu);
}

TEST_F(PrivacyGateGameTest, FieldsAreCorrectedWhenTheirEditEndsAndThePersonalDataSwitchIsStored) {
  Launch launch;
  const auto& form = UIPrivacyController::Instance->CurrentLayout();
  launch.Fill(4, "31", "1850");
  launch.Tap(*form.productNameText->gameObject().parent());  // a tap on the card ends the year's edit
  EXPECT_EQ(form.dayInputField->text(), "30");
  EXPECT_EQ(form.yearInputField->text(), "1900");
  launch.Tap(form.personalDataToggle->gameObject());
  EXPECT_FALSE(form.personalDataToggle->isOn());
  launch.Submit();
  EXPECT_EQ(launch.Active(), UIController::UIType::MainMenu);
  EXPECT_NE(SaveFile().find("\"CCPAComplianceEnabled\": true"), std::string::npos);
}

}  // namespace
}  // namespace game
