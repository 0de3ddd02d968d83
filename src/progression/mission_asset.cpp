/*
 * Turns the mission JSON into the records and settings the controller plays from. The key tables
 * describe the expected shape, and reading through kLadderKeys fills a temporary AuthoredLadder
 * while problems go to the report. LoadMissionAsset then splits each authored mission between the
 * asset's dictionary, the list of its group and, if flagged, the single-run list. Last, it looks
 * for gaps and shortens the ladder to the part that has records.
 */
#include "progression/mission_asset.h"

#include <array>

#include "services/assets/record_json.h"
#include "settings/key_table.h"

namespace game {

// The enum counts from 0 and the names from 1, so value 49 is "Mission50".
std::string MissionName(MissionType type) { return "Mission" + std::to_string(static_cast<int>(type) + 1); }

std::optional<MissionType> ParseMissionType(std::string_view name) {
  return records::ParseNumberedName<MissionType>(name, "Mission", kMissionCount);
}

MissionData* MissionAsset::Find(MissionType type) {
  return records::FindRecord(MissionDictionary, type);
}

const MissionData* MissionAsset::Find(MissionType type) const {
  return records::FindRecord(MissionDictionary, type);
}

namespace {
using Reward = MissionData::MissionRewardType;

// A mission as the file gives it: the record, its group and whether it is a single-run mission.
struct AuthoredMission {
  MissionData data;
  MissionGroupType group = MissionGroupType::None;
  bool singleRun = false;
};
struct AuthoredLadder {
  MissionType lastMissionType = MissionType::Mission1;
  std::map<MissionType, AuthoredMission> missions;
};

// Both name lists follow the order of their enum's values: "Score" stands at position 1 and
// MissionGroupType::Score is 1. A new enum value needs its name at the matching position.
constexpr std::array<std::string_view, 2> kRewardNames{"Coin", "Custom"};
constexpr std::array<std::string_view, 8> kGroupNames{"None",  "Score",  "Dots",      "Size",
                                                      "Level", "OneHit", "Undamaged", "AllDots"};

// Sub reaches into the nested record, so in the file the record's keys sit side by side with
// "group" and "singleRun". A target must be at least 1, because a target of 0 would count as
// reached with no progress.
const settings::Table<AuthoredMission> kMissionKeys{{
    settings::Required(settings::Text("content", settings::Sub(&AuthoredMission::data, &MissionData::Content))),
    // CurrentCounter is never authored: it mirrors the save file.
    settings::Required(settings::Number("maxCounter", settings::Sub(&AuthoredMission::data, &MissionData::MaxCounter),
                                        settings::AtLeast(1))),
    settings::Enum("rewardType", settings::Sub(&AuthoredMission::data, &MissionData::RewardType), kRewardNames),
    settings::Number("rewardAmount", settings::Sub(&AuthoredMission::data, &MissionData::RewardAmount), settings::AtLeast(0)),
    settings::Required(settings::Enum("group", &AuthoredMission::group, kGroupNames)),
    settings::Flag("singleRun", &AuthoredMission::singleRun),
}};

// Refers to kMissionKeys for the dictionary's values, so it has to be defined after that table.
const settings::Table<AuthoredLadder> kLadderKeys{{
    settings::Required(settings::Choice("lastMissionType", &AuthoredLadder::lastMissionType, "a mission \"Mission1\" ... \"Mission50\"",
                     ParseMissionType, MissionName)),
    settings::Required(settings::Dictionary("missionDictionary", &AuthoredLadder::missions,
                                            "a mission \"Mission1\" ... \"Mission50\"", ParseMissionType, kMissionKeys)),
}};

// Returns a pointer into the given settings so that the caller can append to the list. None yields
// null: such a mission still gets its record but joins no group list.
std::vector<MissionType>* GroupList(MissionLadderSettings& settings, MissionGroupType group) {
  switch (group) {
    case MissionGroupType::Score: return &settings.ScoreMissionTypeGroupList;
    case MissionGroupType::Dots: return &settings.DotsMissionTypeGroupList;
    case MissionGroupType::Size: return &settings.SizeMissionTypeGroupList;
    case MissionGroupType::Level: return &settings.LevelMissionTypeGroupList;
    case MissionGroupType::OneHit: return &settings.OneHitMissionTypeGroupList;
    case MissionGroupType::Undamaged: return &settings.UndamagedMissionTypeGroupList;
    case MissionGroupType::AllDots: return &settings.AllDotsMissionTypeGroupList;
    case MissionGroupType::None: break;
  }
  return nullptr;
}
}  // namespace

// The lists are appended to and not cleared first, so the settings should arrive with empty lists.
void LoadMissionAsset(const nlohmann::json& root, MissionAsset& asset, MissionLadderSettings& settings,
                      const settings::Report& report) {
  const AuthoredLadder ladder = kLadderKeys.Read(root, report);
  settings.LastMissionType = ladder.lastMissionType;
  // The map keeps the missions in ladder order, and so do the group lists.
  for (const auto& [type, mission] : ladder.missions) {
    asset.MissionDictionary[type] = mission.data;
    if (auto* list = GroupList(settings, mission.group)) list->push_back(type);
    if (mission.singleRun) settings.ResetMissionGroupOnGameplayList.push_back(type);
  }
  // The ladder ends before the first mission without a record, so play never reaches one.
  if (!asset.Has(MissionType::Mission1)) report.Add("missionDictionary.Mission1", "no record; there is no ladder");
  // Starts at 1 because the first mission was checked just above. With Mission5 as the last
  // mission and no record for Mission4, i stops at 3 and the ladder ends at Mission3. Only this
  // first gap is reported, since later missions are out of reach anyway.
  for (int i = 1; i <= static_cast<int>(settings.LastMissionType); ++i) {
    auto type = static_cast<MissionType>(i);
    if (asset.Has(type)) continue;
    auto last = static_cast<MissionType>(i - 1);
    report.Add("missionDictionary." + MissionName(type), "no record; the ladder ends at " + MissionName(last));
    settings.LastMissionType = last;
    break;
  }
}

}  // namespace game
