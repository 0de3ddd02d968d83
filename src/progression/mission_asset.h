#pragma once
// The authored mission ladder: one record per mission, and the mission controller's settings (the
// last mission of the ladder and which missions each gameplay group feeds). Both live in
// assets/missions.json, where each mission names its own group, so that texts, targets and groups
// are edited together.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "progression/mission_type.h"
#include "settings/problems.h"

namespace game {

std::string MissionName(MissionType type);                           // "Mission1" ... "Mission50"
std::optional<MissionType> ParseMissionType(std::string_view name);  // and back

struct MissionData {
  enum class MissionRewardType : int { Coin = 0, Custom = 1 };

  int CurrentCounter = 0;   // progress shown on screen; mirrors the saved counter
  int MaxCounter = 0;       // the mission is done when its counter reaches this
  std::string Content;      // the text shown to the player
  MissionRewardType RewardType = MissionRewardType::Coin;
  int RewardAmount = 0;     // coins paid when a Coin reward is claimed
};

struct MissionAsset {
  std::map<MissionType, MissionData> MissionDictionary;

  MissionData* Find(MissionType type);
  const MissionData* Find(MissionType type) const;
  bool Has(MissionType type) const { return MissionDictionary.count(type) != 0; }
};

// The gameplay event that feeds a mission (assets/missions.json names it as "group").
enum class MissionGroupType : int { None, Score, Dots, Size, Level, OneHit, Undamaged, AllDots };

// The mission controller's settings; the group lists hold the missions of each group in ladder order.
struct MissionLadderSettings {
  MissionType LastMissionType = MissionType::Mission1;
  std::vector<MissionType> ResetMissionGroupOnGameplayList;  // progress must be made within one run
  std::vector<MissionType> ScoreMissionTypeGroupList;
  std::vector<MissionType> DotsMissionTypeGroupList;
  std::vector<MissionType> SizeMissionTypeGroupList;
  std::vector<MissionType> LevelMissionTypeGroupList;
  std::vector<MissionType> OneHitMissionTypeGroupList;
  std::vector<MissionType> UndamagedMissionTypeGroupList;
  std::vector<MissionType> AllDotsMissionTypeGroupList;
};

// Reads {"lastMissionType": "Mission50", "missionDictionary": {"Mission1": {...}, ...}}, each mission
// with its group and whether it must be done in a single run. What is wrong is reported and keeps its
// default; LastMissionType is lowered to the mission before the first one that has no record.
void LoadMissionAsset(const nlohmann::json& root, MissionAsset& asset, MissionLadderSettings& settings,
                      const settings::Report& report);

}  // namespace game
