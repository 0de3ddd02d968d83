/*
 * Checks how the fairness modifier in the save data follows streaks of runs that miss or reach a
 * target score. The first two tests call the static base calculation and the settings reader
 * alone. The others put the controller beside a save controller: a test stores a score, calls
 * AdjustFairness and reads the modifier from memory or from the flushed file. The controller keeps
 * its streak between calls, so the order of runs within a test matters.
 */
#include "gameplay/fairness/fairness_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "settings/scene_settings.h"
#include "services/save/save_game_json.h"
#include "services/save/save_test_folder.h"

namespace game {
namespace {

// With steps of 0.001 times base^n for n = 1 to 7, base 2.0 adds up to 0.254 and reaches 0.2,
// while 1.9 stops near 0.187. A zero, negative or NaN input gives base 0.
TEST(FairnessBase, SmallestTenthWhoseFullStreakReachesTheMaximum) {
  struct Row { int games; float maximum; float base; };
  for (Row r : {Row{7, 0.2f, 2.0f}, Row{5, 0.1f, 2.3f}, Row{10, 0.3f, 1.7f}, Row{15, 0.6f, 1.5f}, Row{5, 0.6f, 3.4f},
                Row{0, 0.2f, 0}, Row{-3, 0.2f, 0}, Row{7, 0, 0}, Row{7, -1, 0}, Row{7, std::nanf(""), 0}})
    EXPECT_NEAR(FairnessController::CalculateBase(r.games, r.maximum), r.base, 1e-4f) << r.games << " " << r.maximum;
}

// Each field falls back on its own: 6 is kept while 0.9 and 2 are refused. The old section goes
// back at the end because SceneSettings is static and outlives the test.
TEST(FairnessSettings, ValuesOutsideTheirRangesKeepTheirDefaults) {
  const nlohmann::json before = SceneSettings::Get("fairness");
  SceneSettings::Set("fairness", {{"targetScore", 6}, {"maximumFairnessModifier", 0.9}, {"maximumConsecutiveGames", 2}});
  auto s = FairnessController::Settings::FromSceneSettings();
  EXPECT_EQ(s.targetScore, 6);
  EXPECT_FLOAT_EQ(s.maximumFairnessModifier, 0.2f);
  EXPECT_EQ(s.maximumConsecutiveGames, 7);
  SceneSettings::Set("fairness", {{"targetScore", "five"}});
  s = FairnessController::Settings::FromSceneSettings();
  EXPECT_EQ(s.targetScore, 0);
  EXPECT_FLOAT_EQ(s.maximumFairnessModifier, 0.2f);
  EXPECT_EQ(s.maximumConsecutiveGames, 7);
  SceneSettings::Set("fairness", before);
}

class FairnessControllerTest : public save_test::SaveFolderTest {
 protected:
  FairnessController& Begin(FairnessController::Settings settings) {
    save = &Start();
    auto& fairness = eng::GameObject::Create("Fairness")->AddComponent<FairnessController>(settings);
    engine->RunFrames(1);
    return fairness;
  }
  // One finished run: the game-over screen has stored its score, then adjusts.
  float Run(FairnessController& fairness, int score) {
    save->SaveGameData().Score = score;
    fairness.AdjustFairness();
    return save->SaveGameData().AlphaModifier;
  }
  float OnDisk() {
    save->FlushSaveFile();
    SaveGameData d;
    std::string error;
    EXPECT_TRUE(ParseSaveGame(ReadText(SavePath()), d, error)) << error;
    return d.AlphaModifier;
  }
  SaveGameController* save = nullptr;
};

// The steps double, 0.002, 0.004, 0.008 and so on; the seventh would make 0.254 and is held at
// 0.2. The counter still rises to 8.
TEST_F(FairnessControllerTest, LosingStreakRaisesTheModifierInGrowingStepsUpToTheMaximum) {
  auto& fairness = Begin({.targetScore = 5});
  EXPECT_TRUE(fairness.gameObject().persistent());
  for (float expected : {0.002f, 0.006f, 0.014f, 0.030f, 0.062f, 0.126f, 0.2f, 0.2f}) {
    EXPECT_NEAR(Run(fairness, 3), expected, 1e-5f);
    EXPECT_NEAR(OnDisk(), expected, 1e-5f);
  }
  EXPECT_EQ(fairness.ConsecutiveGamesCounter(), 8);
  EXPECT_EQ(fairness.RecentPerformanceDirection(), 1);
}

TEST_F(FairnessControllerTest, TurningRoundRestartsTheStreakAndTheTargetItselfCountsAsReached) {
  auto& fairness = Begin({.targetScore = 5});
  for (int i = 0; i < 3; ++i) Run(fairness, 3);
  EXPECT_NEAR(Run(fairness, 5), 0.013f, 1e-5f);  // streak back to 0: one smallest step down
  EXPECT_EQ(fairness.ConsecutiveGamesCounter(), 0);
  EXPECT_EQ(fairness.RecentPerformanceDirection(), -1);
  // The counter is at -1 now, so the step is 0.001 x 2^1: 0.013 - 0.002.
  EXPECT_NEAR(Run(fairness, 9), 0.011f, 1e-5f);
  EXPECT_EQ(fairness.ConsecutiveGamesCounter(), -1);
}

TEST_F(FairnessControllerTest, ModifierNeverLeavesItsRangeEvenOnEndlessStreaks) {
  auto& fairness = Begin({.targetScore = 5});
  save->SaveGameData().AlphaModifier = 0.0005f;
  EXPECT_EQ(Run(fairness, 8), 0.0f);
  // Long enough for the step to overflow a float.
  for (int i = 0; i < 300; ++i) Run(fairness, 1);
  EXPECT_FLOAT_EQ(save->SaveGameData().AlphaModifier, 0.2f);
  // However long the losing streak was, the turn costs one smallest step, 0.2 - 0.001.
  EXPECT_NEAR(Run(fairness, 6), 0.199f, 1e-5f);
  for (int i = 0; i < 300; ++i) Run(fairness, 6);
  EXPECT_EQ(save->SaveGameData().AlphaModifier, 0.0f);
}

TEST_F(FairnessControllerTest, WithoutATargetNothingChangesAndNothingIsSaved) {
  auto& fairness = Begin({});
  save->SaveGameData().AlphaModifier = 0.05f;  // not saved
  Run(fairness, 1);
  EXPECT_FLOAT_EQ(save->SaveGameData().AlphaModifier, 0.05f);
  // OnDisk flushes first, so 0 here instead of 0.05 shows that AdjustFairness requested no save.
  EXPECT_EQ(OnDisk(), 0.0f);
  EXPECT_EQ(fairness.ConsecutiveGamesCounter(), 0);
}

}  // namespace
}  // namespace game
