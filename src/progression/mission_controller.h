#pragma once
// The mission ladder: the player works through the missions strictly one after another, and only the
// current one advances. Gameplay reports progress by group (every dot eaten, the player's size now,
// the field emptied of dots, ...) through UpdateMissionGroupCounter; a report that changes the
// current mission's counter saves the record, and reaching the target moves the player on to the
// next mission straight away. At most one mission completes per run: after a completion further reports are ignored
// until the in-game screen clears the flag at the next run start.
//
// The counters live in the save record (SaveGameController); the mission records, whose
// CurrentCounter mirrors the saved counters, live in the asset registry (AssetController).
// Lives in the game scene only.
#include <functional>
#include <map>
#include <span>
#include <vector>

#include "platform/core/component.h"
#include "progression/mission_asset.h"
#include "progression/mission_type.h"

namespace game {

struct SaveGameData;

class MissionController : public eng::ComponentOf<MissionController> {
 public:
  using MissionType = game::MissionType;
  enum class MissionCounterType : int {
    AddToCounter = 0,  // counter += amount
    SetToCounter = 1,  // counter = amount (may lower it)
  };

  static inline MissionController* Instance = nullptr;

  // Without settings the controller takes the ladder authored in missions.json from the asset
  // registry when it is created.
  MissionController() = default;
  explicit MissionController(MissionLadderSettings settings) : _settings(std::move(settings)), _hasSettings(true) {}

  MissionType LastMissionType() const { return _settings.LastMissionType; }
  // Whether the ladder has missions at all: without the first one's record (its file could not be
  // read) there is nothing to show or to advance.
  bool HasMissions() const { return Entry(MissionType::Mission1) != nullptr; }
  MissionType CurrentMissionType() const { return _currentMissionType; }
  // The asset record of the current mission; null only when the ladder has no record for it.
  const MissionData* CurrentMissionData() const { return Entry(_currentMissionType); }
  bool MissionCompleteDuringGameplay() const { return _missionCompleteDuringGameplay; }

  const std::vector<MissionType>& ResetMissionGroupOnGameplayList() const { return _settings.ResetMissionGroupOnGameplayList; }
  const std::vector<MissionType>& ScoreMissionTypeGroupList() const { return _settings.ScoreMissionTypeGroupList; }
  const std::vector<MissionType>& DotsMissionTypeGroupList() const { return _settings.DotsMissionTypeGroupList; }
  const std::vector<MissionType>& SizeMissionTypeGroupList() const { return _settings.SizeMissionTypeGroupList; }
  const std::vector<MissionType>& LevelMissionTypeGroupList() const { return _settings.LevelMissionTypeGroupList; }
  const std::vector<MissionType>& OneHitMissionTypeGroupList() const { return _settings.OneHitMissionTypeGroupList; }
  const std::vector<MissionType>& UndamagedMissionTypeGroupList() const { return _settings.UndamagedMissionTypeGroupList; }
  const std::vector<MissionType>& AllDotsMissionTypeGroupList() const { return _settings.AllDotsMissionTypeGroupList; }

  // Advances one mission: ignored unless it is the current mission, within the ladder, not yet done
  // and no mission has completed during this run.
  void UpdateMissionCounter(MissionType missionType, int amount, MissionCounterType missionCounterType);
  // UpdateMissionCounter for each mission of the list, in order.
  void UpdateMissionGroupCounter(const std::vector<MissionType>& missionTypeList, int amount,
                                 MissionCounterType missionCounterType);
  void UpdateMissionGroupCounter(std::span<const MissionType> missionTypeArray, int amount,
                                 MissionCounterType missionCounterType);

  // Whether the saved counter has reached the target; a counter above the target is brought down to
  // it and saved.
  bool CurrentMissionDone(MissionType missionType);
  // Whether a mission before the current one has not had its reward claimed yet.
  bool IsMissionUnclaimed() const;
  void ResetMissionCompleteDuringGameplay() { _missionCompleteDuringGameplay = false; }
  // Run start: single-run missions start again from 0 (a finished last mission keeps its counter).
  void ResetCurrentMissionCheckOnGameplay();
  void ResetAllMissionsAndStartAtFirstMission();
  void ResetAllMissions();
  void SetMission(MissionType missionType);
  void ResetCurrentMission();
  void SetToNextMission();
  void SetToNextMissionAndResetMission();
  void UpdateAllMissionCounters();

  // The in-game screen's mission line listens here: called after every counter change of the current
  // mission, once the controller has moved on if it completed. The listener refreshes the line
  // (UpdateMissionInfo) and flashes it (FlairMissionInfo), with the completion flourish when
  // MissionCompleteDuringGameplay() is set. Returns an id for RemoveMissionInfoListener.
  int AddMissionInfoListener(std::function<void()> listener);
  void RemoveMissionInfoListener(int id);

  void OnCreate() override;
  void OnSceneStart() override;
  void OnDestroy() override;

 private:
  MissionAsset* Asset() const;
  MissionData* Entry(MissionType missionType) const;
  SaveGameData* Save() const;
  void SaveGame() const;
  void NotifyMissionInfo();

  MissionLadderSettings _settings;
  bool _hasSettings = false;
  MissionType _currentMissionType = MissionType::Mission1;
  bool _missionCompleteDuringGameplay = false;
  struct MissionInfoListener {
    std::function<void()> call;
    bool removed = false;  // removed while listeners were being called
  };
  std::map<int, MissionInfoListener> _missionInfoListeners;  // by id, so in the order added
  int _nextListenerId = 1;
  int _notifying = 0;  // NotifyMissionInfo calls under way (a listener may cause another)
};

}  // namespace game
