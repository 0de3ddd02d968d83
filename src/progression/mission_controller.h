#pragma once
// Interface used by the world controller; the mission ladder's behaviour is built in
// mission_controller.cpp. The bodies below are stand-ins until then.
#include <vector>

#include "platform/core/component.h"
#include "progression/mission_type.h"

namespace game {

class MissionController : public eng::ComponentOf<MissionController> {
 public:
  using MissionType = game::MissionType;
  enum class MissionCounterType : int { AddToCounter, SetToCounter };

  static inline MissionController* Instance = nullptr;

  MissionType CurrentMissionType() const { return _currentMissionType; }
  const std::vector<MissionType>& LevelMissionTypeGroupList() const { return _levelMissionTypeGroupList; }
  const std::vector<MissionType>& UndamagedMissionTypeGroupList() const { return _undamagedMissionTypeGroupList; }
  const std::vector<MissionType>& AllDotsMissionTypeGroupList() const { return _allDotsMissionTypeGroupList; }

  void UpdateMissionGroupCounter(const std::vector<MissionType>& /*missionTypeList*/, int /*amount*/,
                                 MissionCounterType /*missionCounterType*/) {}
  void ResetCurrentMissionCheckOnGameplay() {}

  void OnCreate() override { eng::ClaimInstance(Instance, this); }
  void OnDestroy() override { eng::ReleaseInstance(Instance, this); }

 private:
  MissionType _currentMissionType = MissionType::Mission1;
  std::vector<MissionType> _levelMissionTypeGroupList;
  std::vector<MissionType> _undamagedMissionTypeGroupList;
  std::vector<MissionType> _allDotsMissionTypeGroupList;
};

}  // namespace game
