/*
 * Runs the mission controller in a live engine against a five-mission ladder written to a
 * temporary folder. A test starts the save controller, edits its record, then starts the missions,
 * so the edits stand in for progress from an earlier session. Progress reports then go in by group
 * or by single mission, and the results are read back from the registry's counters, from the
 * flushed and reparsed save file, and from a listener that counts refreshes. Reports are held back
 * once a mission completes, until the completion flag is reset, so tests that go on past a
 * completion have to clear it.
 */
#include "progression/mission_controller.h"

#include <gtest/gtest.h>

#include <limits>

#include <fstream>

#include "services/assets/asset_controller.h"
#include "services/save/save_game_json.h"
#include "services/save/save_test_folder.h"

namespace game {
namespace {

using M = MissionType;
using Counter = MissionController::MissionCounterType;

// A short ladder: dots, dots, size, dots within one run, and a last mission on clearing the field.
constexpr const char* kLadder = R"({
  "lastMissionType": "Mission5",
  "missionDictionary": {
    "Mission1": {"content": "Eat 3 dots", "group": "Dots", "maxCounter": 3, "rewardAmount": 10},
    "Mission2": {"content": "Eat 50 dots", "group": "Dots", "maxCounter": 50, "rewardAmount": 20},
    "Mission3": {"content": "Grow to size 10", "group": "Size", "maxCounter": 10, "rewardAmount": 30},
    "Mission4": {"content": "Eat 5 dots in a single game", "group": "Dots", "singleRun": true, "maxCounter": 5, "rewardAmount": 40},
    "Mission5": {"content": "Leave no dot on the field", "group": "AllDots", "singleRun": true, "maxCounter": 1, "rewardAmount": 50}
  }})";

class MissionControllerTest : public save_test::SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    std::filesystem::create_directories(dir / "assets");
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // registry reads it.
    std::ofstream(dir / "assets" / "missions.json") << kLadder;
  }

  // Starts the game with the save controller; the record can be prepared before BeginMissions.
  SaveGameData& StartSave() {
    save = &Start();
    // Returned by reference: a test's edits land in the controller's live record, not in a copy.
    return save->SaveGameData();
  }
  // Creates the registry and the mission controller and lets the scene start.
  MissionController& BeginMissions(std::optional<MissionLadderSettings> settings = std::nullopt) {
    // Pointing the registry at the test folder makes it read kLadder instead of the authored
    // missions.
    registry = &eng::GameObject::Create("Assets")->AddComponent<AssetController>((dir / "assets").string());
    auto* object = eng::GameObject::Create("Missions");
    missions = settings ? &object->AddComponent<MissionController>(*settings) : &object->AddComponent<MissionController>();
    // Added before the first frame, so a refresh sent while the scene starts would be counted too.
    missions->AddMissionInfoListener([this] {
      ++refreshes;
      // Read inside the callback, which shows whether the completion flag is already set when
      // listeners are told.
      lastRefreshComplete = missions->MissionCompleteDuringGameplay();
    });
    engine->RunFrames(1);
    return *missions;
  }

  // The record as the save file holds it.
  SaveGameData OnDisk() {
    // Without the flush the file could lag behind the record in memory. Parsing into a fresh
    // record keeps memory out of the comparison.
    save->FlushSaveFile();
    SaveGameData d;
    std::string error;
    EXPECT_TRUE(ParseSaveGame(ReadText(SavePath()), d, error)) << error;
    return d;
  }
  int Shown(M m) { return registry->MissionAsset.Find(m)->CurrentCounter; }
  void Dots(int count) {
    // Sends one report per dot, not one report of the whole count, so each dot that counts brings
    // its own refresh.
    for (int i = 0; i < count; ++i) missions->UpdateMissionGroupCounter(missions->DotsMissionTypeGroupList(), 1, Counter::AddToCounter);
  }
  // Replaces the counter rather than adding to it: Size(9) then Size(7) leaves 7, not 16.
  void Size(int size) { missions->UpdateMissionGroupCounter(missions->SizeMissionTypeGroupList(), size, Counter::SetToCounter); }

  // Borrowed pointers, null until StartSave and BeginMissions set them. Calling both again, as the
  // restart test does, points them at the new objects.
  SaveGameController* save = nullptr;
  AssetController* registry = nullptr;
  MissionController* missions = nullptr;
  int refreshes = 0;
  bool lastRefreshComplete = false;
};

TEST_F(MissionControllerTest, DotsAdvanceOnlyTheCurrentMissionAndItsCompletionEndsProgressForTheRun) {
  StartSave().CurrentMissionType = M::Mission2;
  BeginMissions();
  ASSERT_EQ(missions->CurrentMissionType(), M::Mission2);

  Dots(1);
  EXPECT_EQ(Shown(M::Mission2), 1);
  // The saved arrays count from zero, so Mission2 is at index 1.
  EXPECT_EQ(OnDisk().MissionCounterArray[1], 1);
  EXPECT_EQ(refreshes, 1);
  Size(7);  // Mission2 is not a size mission
  EXPECT_EQ(Shown(M::Mission2), 1);
  EXPECT_EQ(OnDisk().MissionCounterArray[1], 1);
  EXPECT_EQ(refreshes, 1);

  // 1 + 48 = 49, one short of the target of 50, so the mission must still be open.
  Dots(48);
  EXPECT_FALSE(lastRefreshComplete);
  Dots(1);  // the 50th dot
  EXPECT_EQ(missions->CurrentMissionType(), M::Mission3);
  // Compares pointers: the controller hands out the registry's own entry for the new mission.
  EXPECT_EQ(missions->CurrentMissionData(), registry->MissionAsset.Find(M::Mission3));
  EXPECT_TRUE(missions->MissionCompleteDuringGameplay());
  EXPECT_TRUE(lastRefreshComplete);
  SaveGameData disk = OnDisk();
  EXPECT_EQ(disk.CurrentMissionType, M::Mission3);
  EXPECT_EQ(disk.MissionCounterArray[1], 50);
  EXPECT_EQ(disk.MissionCounterArray[2], 0);

  // The rest of the run counts for nothing, not even for the new mission's own group.
  Size(5);
  EXPECT_EQ(Shown(M::Mission3), 0);
  // The completion flag is what holds progress back. Once it is cleared, the same Size(5) that was
  // dropped above counts.
  missions->ResetMissionCompleteDuringGameplay();  // the next run
  Size(5);
  EXPECT_EQ(Shown(M::Mission3), 5);
}

TEST_F(MissionControllerTest, AHugeReportSaturatesAndCompletesTheMissionAtItsTarget) {
  StartSave().CurrentMissionType = M::Mission2;
  BeginMissions();
  // Starting from 1 matters: 1 plus the largest int no longer fits in an int, so a plain addition
  // would overflow.
  Dots(1);
  missions->UpdateMissionCounter(M::Mission2, std::numeric_limits<int>::max(), Counter::AddToCounter);
  EXPECT_EQ(missions->CurrentMissionType(), M::Mission3);
  EXPECT_EQ(OnDisk().MissionCounterArray[1], 50) << "kept at the target, not wrapped round";
}

TEST_F(MissionControllerTest, SizeMissionFollowsTheCurrentSizeDownAsWellAsUp) {
  StartSave().CurrentMissionType = M::Mission3;
  BeginMissions();
  Size(9);
  EXPECT_EQ(Shown(M::Mission3), 9);
  Size(7);
  EXPECT_EQ(Shown(M::Mission3), 7);
  EXPECT_EQ(OnDisk().MissionCounterArray[2], 7);
  Size(10);
  EXPECT_EQ(missions->CurrentMissionType(), M::Mission4);
  EXPECT_EQ(OnDisk().MissionCounterArray[2], 10);
}

TEST_F(MissionControllerTest, StartUpBringsAnOverTargetCounterDownAndMovesOn) {
  SaveGameData& data = StartSave();
  data.CurrentMissionType = M::Mission3;
  data.MissionCounterArray[2] = 12;  // target 10
  data.MissionCounterArray[3] = 4;   // stale progress of the next mission
  BeginMissions();
  EXPECT_EQ(missions->CurrentMissionType(), M::Mission4);
  // A mission finished at start-up was not finished in a run, so the flag stays clear and the
  // coming run can still make progress.
  EXPECT_FALSE(missions->MissionCompleteDuringGameplay());
  EXPECT_EQ(Shown(M::Mission3), 10);
  SaveGameData disk = OnDisk();
  EXPECT_EQ(disk.MissionCounterArray[2], 10);
  EXPECT_EQ(disk.MissionCounterArray[3], 0);
  EXPECT_EQ(disk.CurrentMissionType, M::Mission4);
}

TEST_F(MissionControllerTest, SingleRunMissionStartsAgainEachRunExceptAFinishedLastMission) {
  SaveGameData& data = StartSave();
  data.CurrentMissionType = M::Mission4;
  data.MissionCounterArray[3] = 3;
  BeginMissions();
  // Starting the scene keeps a single-run counter; it is the gameplay check below that sets it
  // back to zero.
  EXPECT_EQ(Shown(M::Mission4), 3);
  missions->ResetCurrentMissionCheckOnGameplay();
  EXPECT_EQ(Shown(M::Mission4), 0);
  EXPECT_EQ(OnDisk().MissionCounterArray[3], 0);

  // The end of the ladder: the last mission completes, stays current and keeps its counter.
  missions->SetMission(M::Mission5);
  missions->UpdateMissionGroupCounter(missions->AllDotsMissionTypeGroupList(), 1, Counter::SetToCounter);
  EXPECT_EQ(missions->CurrentMissionType(), M::Mission5);
  EXPECT_TRUE(missions->MissionCompleteDuringGameplay());
  // Cleared first, so that the report further down is refused because the mission is done and not
  // because the flag is up.
  missions->ResetMissionCompleteDuringGameplay();
  missions->ResetCurrentMissionCheckOnGameplay();
  EXPECT_EQ(Shown(M::Mission5), 1);
  missions->UpdateMissionCounter(M::Mission5, 0, Counter::SetToCounter);  // a done mission ignores reports
  EXPECT_EQ(Shown(M::Mission5), 1);
  EXPECT_EQ(OnDisk().MissionCounterArray[4], 1);
}

TEST_F(MissionControllerTest, UnclaimedBadgeFollowsTheClaimedFlagsOfPassedMissions) {
  SaveGameData& data = StartSave();
  BeginMissions();
  EXPECT_FALSE(missions->IsMissionUnclaimed());
  Dots(3);
  EXPECT_EQ(missions->CurrentMissionType(), M::Mission2);
  EXPECT_TRUE(missions->IsMissionUnclaimed());
  // The reference still leads to the live record, so the badge sees the claim at once.
  data.MissionClaimedCounterArray[0] = 1;
  EXPECT_FALSE(missions->IsMissionUnclaimed());
}

TEST_F(MissionControllerTest, MissionsAfterTheLastOneAreIgnoredEvenWhenCurrent) {
  StartSave().CurrentMissionType = M::Mission3;
  MissionLadderSettings settings;
  settings.LastMissionType = M::Mission2;
  // Mission3 is put in the size group so that only its place after the last mission can explain
  // why Size(5) is ignored.
  settings.SizeMissionTypeGroupList = {M::Mission3};
  BeginMissions(settings);
  Size(5);
  EXPECT_EQ(Shown(M::Mission3), 0);
  EXPECT_EQ(refreshes, 0);
}

// The mission line's listeners come and go with the screens, sometimes from inside a notification:
// one that removes itself and adds another while it is called.
TEST_F(MissionControllerTest, ListenersMayRemoveThemselvesAndAddOthersWhileTheyAreCalled) {
  StartSave().CurrentMissionType = M::Mission2;
  BeginMissions();
  int once = 0, added = 0;
  // Captured by reference: the id is assigned when the add call returns, well before the first
  // notification reads it.
  int selfRemoving = 0;
  selfRemoving = missions->AddMissionInfoListener([&] {
    ++once;
    missions->RemoveMissionInfoListener(selfRemoving);
    missions->AddMissionInfoListener([&added] { ++added; });
  });
  Dots(1);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(added, 0) << "a listener added during a notification hears from the next one on";
  EXPECT_EQ(refreshes, 1);
  // Two dots send two notifications. The one added listener hears both, and refreshes goes from 1
  // to 3.
  Dots(2);
  EXPECT_EQ(once, 1);
  EXPECT_EQ(added, 2);
  EXPECT_EQ(refreshes, 3);
}

TEST_F(MissionControllerTest, ProgressSurvivesARestartAndTheGameResetStartsOverAtTheFirstMission) {
  StartSave().CurrentMissionType = M::Mission2;
  BeginMissions();
  Dots(7);
  save->SaveGameData().MissionClaimedCounterArray[0] = 1;
  save->SaveGame();

  StartSave();
  BeginMissions();
  EXPECT_EQ(missions->CurrentMissionType(), M::Mission2);
  EXPECT_EQ(Shown(M::Mission2), 7);

  // Only the record is reset here; the running mission controller and the registry's counters have
  // to follow without a restart.
  save->SaveGameData().ResetGame();
  EXPECT_EQ(missions->CurrentMissionType(), M::Mission1);
  EXPECT_EQ(Shown(M::Mission2), 0);
  SaveGameData disk = OnDisk();
  EXPECT_EQ(disk.CurrentMissionType, M::Mission1);
  EXPECT_EQ(disk.MissionCounterArray[1], 0);
  EXPECT_EQ(disk.MissionClaimedCounterArray[0], 0);
}

}  // namespace
}  // namespace game
