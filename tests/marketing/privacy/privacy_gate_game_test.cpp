// The age gate on the real game scene, answered through input scripts as a player would: taps on
// the fields, typed digits, the month picked from the open list.
#include <gtest/gtest.h>

#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "services/save/save_game_controller.h"
#include "support/game_launch.h"

namespace game {
namespace {

constexpr int kThisYear = 2026;

class PrivacyGateGameTest : public testing_support::FreshDataFolderTest {
 protected:
  using Launch = testing_support::GameLaunch;
  void SetUp() override {
    FreshDataFolderTest::SetUp();
    // CurrentYear is a static function pointer shared by the whole process. The old one is kept
    // and put back in TearDown, which runs after a failed ASSERT too; otherwise later tests would
    // stay in 2026. The lambda captures nothing, as it must to convert to a plain function
    // pointer.
    _oldYear = UIPrivacyController::CurrentYear;
    UIPrivacyController::CurrentYear = [] { return kThisYear; };
  }
  void TearDown() override {
    UIPrivacyController::CurrentYear = _oldYear;
    FreshDataFolderTest::TearDown();
  }
  int (*_oldYear)() = nullptr;
};

TEST_F(PrivacyGateGameTest, AnAnswerIsStoredAndLaterLaunchesGoStraightToTheMenu) {
  struct Case {
    const char* who;
    int month;
    // Years are counted back from the pinned year: 2026 - 15 = 2011 for the teenager and 2026 - 8
    // = 2018 for the child.
    std::string day, year;
    AgeRangeType range;
  } cases[] = {
      {"an adult", 1, "1", "1990", AgeRangeType::EighteenAndOlder},
      {"a 15-year-old", 3, "12", std::to_string(kThisYear - 15), AgeRangeType::ThirteenToSeventeen},
      {"a child", 5, "30", std::to_string(kThisYear - 8), AgeRangeType::YoungerThanThirteen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    WipeDataFolder();
    {
      // The block ends the first game before the second is launched, so the later answer has to
      // come from the save file and not from memory. The form reference belongs to that first game
      // and must not be used after the block.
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
    // A text search, so it depends on the save's layout with one space after the colon and on the
    // enum being stored as its number.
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
  // Taps the disabled button on purpose: the gate must stay open, with the answer still None in
  // memory and no adult's value in the file.
  launch.Submit();
  EXPECT_EQ(launch.Active(), UIController::UIType::Privacy);
  EXPECT_EQ(SaveGameController::Instance->SaveGameData().AgeRangeType, AgeRangeType::None);
  EXPECT_EQ(SaveFile().find("\"AgeRangeType\": 3"), std::string::npos);

  // Mending the day lets it through.
  launch.Tap(form.dayInputField->gameObject());
  // Two Backspaces remove the two digits of "31", so that "28" replaces the day instead of being
  // added to it.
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
  // The year is typed last, so its edit is still open after Fill, and the tap on the card is what
  // makes 1850 become 1900. April has 30 days in any year, so the day's correction does not depend
  // on the year.
  launch.Fill(4, "31", "1850");
  launch.Tap(*form.productNameText->gameObject().parent());  // a tap on the card ends the year's edit
  EXPECT_EQ(form.dayInputField->text(), "30");
  EXPECT_EQ(form.yearInputField->text(), "1900");
  launch.Tap(form.personalDataToggle->gameObject());
  EXPECT_FALSE(form.personalDataToggle->isOn());
  launch.Submit();
  EXPECT_EQ(launch.Active(), UIController::UIType::MainMenu);
  // The stored flag has the opposite sense to the switch: switch off is saved as true.
  EXPECT_NE(SaveFile().find("\"CCPAComplianceEnabled\": true"), std::string::npos);
}

}  // namespace
}  // namespace game
