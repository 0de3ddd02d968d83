/*
 * Fills a record with values unlike a new one's, calls ResetGame on it and compares the whole
 * outcome with a record built by hand. The two hooks are static, so they outlive a test. The
 * functions put in them refer to that test's locals, which is why the fixture empties both hooks
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/save/save_game_data.h"

namespace {

using game::SaveGameData;
using game::SaveGameResetHooks;

class SaveGameDataReset : public ::testing::Test {
 protected:
  void TearDown() override {
    SaveGameResetHooks::ResetAllMissionsAndStartAtFirstMission = nullptr;
    SaveGameResetHooks::EquipShopItem = nullptr;
  }
};

TEST_F(SaveGameDataReset, RestartsProgressButKeepsPrivacyRateAndAdDelayFields) {
  SaveGameData d;
  d.Version = "3.0";
  d.Score = 9;
  d.HighScore = 20;
  d.GamePlayCounter = 4;
  d.GameOverScoreList = {9, 20};
  d.AlphaModifier = 0.5f;
  d.BackgroundMusicEnabled = d.SoundEffectsEnabled = d.VibrateEnabled = d.TutorialEnabled = false;
  d.BackgroundMusicVolume = d.SoundEffectsVolume = 0.2f;
  d.CrossPromotionUsedPidList = {3};
  d.AgeRangeType = game::AgeRangeType::EighteenAndOlder;
  d.CCPAComplianceEnabled = true;
  d.UIRateGameEnabled = false;
  d.UIRateGameNextShowTime = 123;
  d.Coin = 500;
  d.CurrentEquippedShopItem = 7;
  d.OwnShopItemArray.fill(true);
  d.CurrentMissionType = game::MissionType::Mission12;
  d.MissionCounterArray.fill(3);
  d.MissionClaimedCounterArray.fill(1);
  d.AdsDelayCounter = 0;
  d.AdsTemporarilyDisabled = true;
  d.AdsTemporarilyDisabledTimeLeft = "01/01/2024 01:00:00 AM";
  d.HashOfContents = "h";

  // The mission reset runs right after the mission arrays are replaced, the shop item is applied last.
  std::vector<std::string> calls;
  SaveGameResetHooks::ResetAllMissionsAndStartAtFirstMission = [&] {
    EXPECT_EQ(d.MissionClaimedCounterArray, decltype(d.MissionClaimedCounterArray){});
    EXPECT_TRUE(d.AdsTemporarilyDisabled) << "fields after the mission arrays are not reset yet";
    calls.push_back("missions");
  };
  SaveGameResetHooks::EquipShopItem = [&] {
    EXPECT_FALSE(d.AdsTemporarilyDisabled);
    EXPECT_EQ(d.CurrentEquippedShopItem, 0);
    calls.push_back("equip");
  };
  d.ResetGame();
  EXPECT_EQ(calls, (std::vector<std::string>{"missions", "equip"}));

  SaveGameData expected;  // the defaults, except what the reset sets differently or keeps
  // HighScore becomes 1 here, neither the 20 held before nor the 0 a new record has.
  expected.HighScore = 1;
  expected.Version = "3.0";
  expected.CCPAComplianceEnabled = true;
  expected.UIRateGameEnabled = false;
  expected.UIRateGameNextShowTime = 123;
  expected.AdsDelayCounter = 0;
  expected.HashOfContents = "h";
  // Comparing whole records also covers the fields not named above: Coin must fall from 500 to its
  // default, for example, and HashOfContents must stay "h".
  EXPECT_EQ(d, expected);
}

// Both hooks are null here, so ResetGame has to check them before calling.
TEST_F(SaveGameDataReset, WorksWithoutTheMissionAndShopHooks) {
  SaveGameData d;
  d.Coin = 8;
  d.ResetGame();
  EXPECT_EQ(d.Coin, 0);
  // Item 0 is still owned after a reset, which matches the equipped item going back to 0.
  EXPECT_TRUE(d.OwnShopItemArray[0]);
}

}  // namespace
