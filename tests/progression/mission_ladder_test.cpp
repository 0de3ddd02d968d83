// The authored ladder in assets/missions.json: checks that keep it playable from the first minute to
// its end.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "progression/mission_asset.h"
#include "settings/json_file.h"

namespace game {
namespace {

using M = MissionType;

class MissionLadderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    nlohmann::json root;
    std::string error;
    ASSERT_TRUE(settings::ReadJsonObject(GAME_SOURCE_DIR "/assets/missions.json", root, error)) << error;
    LoadMissionAsset(root, asset, ladder, settings::Report("assets", found));
    for (const auto& p : found) problems.push_back(p.Text());
  }
  const MissionData& At(M m) { return asset.MissionDictionary.at(m); }
  static bool In(const std::vector<M>& list, M m) { return std::find(list.begin(), list.end(), m) != list.end(); }

  MissionAsset asset;
  MissionLadderSettings ladder;
  std::vector<settings::Problem> found;
  std::vector<std::string> problems;
};

TEST_F(MissionLadderTest, FiftyMissionsWithTextsTargetsAndRisingCoinRewards) {
  EXPECT_TRUE(problems.empty()) << problems.front();
  EXPECT_EQ(ladder.LastMissionType, M::Mission50);
  ASSERT_EQ(asset.MissionDictionary.size(), 50u);
  int previousReward = 0;
  std::set<std::string> texts;
  for (auto& [type, mission] : asset.MissionDictionary) {
    SCOPED_TRACE(MissionName(type));
    EXPECT_FALSE(mission.Content.empty());
    EXPECT_GT(mission.MaxCounter, 0);
    EXPECT_EQ(mission.CurrentCounter, 0);
    EXPECT_EQ(mission.RewardType, MissionData::MissionRewardType::Coin);
    EXPECT_GT(mission.RewardAmount, previousReward);
    previousReward = mission.RewardAmount;
    texts.insert(mission.Content);
  }
  EXPECT_GE(previousReward, 1000) << "the last rewards pay for the dearest shop items";
}

TEST_F(MissionLadderTest, LevelAndUndamagedMissionsAreTheOnesTheLevelCodeFeeds) {
  // The level code reports the level group only while Mission3 or Mission7 is current, and the
  // undamaged group only while Mission4 is.
  EXPECT_EQ(ladder.LevelMissionTypeGroupList, (std::vector<M>{M::Mission3, M::Mission7}));
  EXPECT_EQ(ladder.UndamagedMissionTypeGroupList, std::vector<M>{M::Mission4});
  EXPECT_EQ(At(M::Mission3).Content, "Reach level 4");
  EXPECT_EQ(At(M::Mission7).Content, "Reach level 8");
  for (M m : {M::Mission3, M::Mission4, M::Mission7}) EXPECT_EQ(At(m).MaxCounter, 1) << MissionName(m);
}

TEST_F(MissionLadderTest, EveryMissionIsFedByExactlyOneGroupThatCanReachItsTarget) {
  // Nothing in play reports the score or one-hit groups: a mission there could never be finished.
  EXPECT_TRUE(ladder.ScoreMissionTypeGroupList.empty());
  EXPECT_TRUE(ladder.OneHitMissionTypeGroupList.empty());
  const std::map<std::string, const std::vector<M>*> fed = {
      {"dots", &ladder.DotsMissionTypeGroupList},           {"size", &ladder.SizeMissionTypeGroupList},
      {"all dots", &ladder.AllDotsMissionTypeGroupList},    {"level", &ladder.LevelMissionTypeGroupList},
      {"undamaged", &ladder.UndamagedMissionTypeGroupList}};
  for (int i = 0; i < kMissionCount; ++i) {
    M m = static_cast<M>(i);
    int groups = 0;
    for (auto& [name, list] : fed) groups += static_cast<int>(std::count(list->begin(), list->end(), m));
    EXPECT_EQ(groups, 1) << MissionName(m);
  }
  // These groups are always set to 1, so a larger target could never be met.
  for (M m : ladder.AllDotsMissionTypeGroupList) EXPECT_EQ(At(m).MaxCounter, 1) << MissionName(m);
  // The single-run missions are dot counts; the size missions follow the size of the moment anyway.
  for (M m : ladder.ResetMissionGroupOnGameplayList) {
    EXPECT_TRUE(In(ladder.DotsMissionTypeGroupList, m)) << MissionName(m);
    EXPECT_NE(At(m).Content.find("single game"), std::string::npos) << MissionName(m);
  }
}

TEST_F(MissionLadderTest, TargetsClimbFromTheFirstLevelToManyHoursOfPlay) {
  // The first mission is done within level 1 (35 dots); each kind of mission asks for more than the
  // one before it.
  EXPECT_TRUE(In(ladder.DotsMissionTypeGroupList, M::Mission1));
  EXPECT_LE(At(M::Mission1).MaxCounter, 35);
  int previousTotal = 0, previousSingleRun = 0, previousSize = 0, totalDots = 0;
  for (M m : ladder.DotsMissionTypeGroupList) {
    int target = At(m).MaxCounter;
    int& previous = In(ladder.ResetMissionGroupOnGameplayList, m) ? previousSingleRun : previousTotal;
    EXPECT_GT(target, previous) << MissionName(m);
    previous = target;
    totalDots += target;
  }
  for (M m : ladder.SizeMissionTypeGroupList) {
    EXPECT_GT(At(m).MaxCounter, previousSize) << MissionName(m);
    previousSize = At(m).MaxCounter;
  }
  EXPECT_GE(totalDots, 20000) << "the ladder should take many hours";
}

}  // namespace
}  // namespace game
