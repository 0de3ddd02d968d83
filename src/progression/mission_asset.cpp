#include "progression/mission_asset.h"

#include "services/assets/record_json.h"

namespace game {

std::string MissionName(MissionType type) { return "Mission" + std::to_string(static_cast<int>(type) + 1); }

std::optional<MissionType> ParseMissionType(std::string_view name) {
  auto i = records::ParseNumberedName(name, "Mission", kMissionCount);
  return i ? std::optional(static_cast<MissionType>(*i)) : std::nullopt;
}

MissionData* MissionAsset::Find(MissionType type) {
  auto it = MissionDictionary.find(type);
  return it == MissionDictionary.end() ? nullptr : &it->second;
}

const MissionData* MissionAsset::Find(MissionType type) const {
  auto it = MissionDictionary.find(type);
  return it == MissionDictionary.end() ? nullptr : &it->second;
}

namespace {
void ReadMission(const nlohmann::json& j, MissionData& mission, const std::string& where,
                 records::Problems& problems) {
  records::ReadInt(j, "MaxCounter", mission.MaxCounter, where, problems);
  records::ReadString(j, "Content", mission.Content, where, problems);
  records::ReadInt(j, "RewardAmount", mission.RewardAmount, where, problems);
  std::string reward = "Coin";
  records::ReadString(j, "RewardType", reward, where, problems);
  if (reward == "Coin")
    mission.RewardType = MissionData::MissionRewardType::Coin;
  else if (reward == "Custom")
    mission.RewardType = MissionData::MissionRewardType::Custom;
  else
    problems.push_back(where + ".RewardType: expected \"Coin\" or \"Custom\", Coin is used");
  // CurrentCounter is never authored: it mirrors the save file.
  if (mission.MaxCounter <= 0) problems.push_back(where + ".MaxCounter: not above 0, the mission completes at once");
  if (mission.RewardAmount < 0) {
    problems.push_back(where + ".RewardAmount: below 0, set to 0");
    mission.RewardAmount = 0;
  }
}

void ReadList(const nlohmann::json& section, const char* key, std::vector<MissionType>& out,
              records::Problems& problems) {
  auto it = section.find(key);
  if (it == section.end()) return;
  if (!it->is_array()) {
    problems.push_back(std::string("missions.MissionController.") + key + ": expected a list of mission names");
    return;
  }
  for (auto& item : *it) {
    std::optional<MissionType> m;
    if (item.is_string()) m = ParseMissionType(item.get<std::string>());
    if (m)
      out.push_back(*m);
    else
      problems.push_back(std::string("missions.MissionController.") + key + ": " + item.dump() +
                         " is not a mission, skipped");
  }
}
}  // namespace

void LoadMissionAsset(const nlohmann::json& root, MissionAsset& asset, MissionLadderSettings& settings,
                      records::Problems& problems) {
  auto section = root.find("MissionController");
  if (section == root.end() || !section->is_object()) {
    problems.push_back("missions: no MissionController settings, the ladder stops at Mission1");
  } else {
    std::string last;
    records::ReadString(*section, "LastMissionType", last, "missions.MissionController", problems);
    if (auto m = ParseMissionType(last))
      settings.LastMissionType = *m;
    else
      problems.push_back("missions.MissionController.LastMissionType: \"" + last + "\" is not a mission");
    ReadList(*section, "ResetMissionGroupOnGameplayList", settings.ResetMissionGroupOnGameplayList, problems);
    ReadList(*section, "ScoreMissionTypeGroupList", settings.ScoreMissionTypeGroupList, problems);
    ReadList(*section, "DotsMissionTypeGroupList", settings.DotsMissionTypeGroupList, problems);
    ReadList(*section, "SizeMissionTypeGroupList", settings.SizeMissionTypeGroupList, problems);
    ReadList(*section, "LevelMissionTypeGroupList", settings.LevelMissionTypeGroupList, problems);
    ReadList(*section, "OneHitMissionTypeGroupList", settings.OneHitMissionTypeGroupList, problems);
    ReadList(*section, "UndamagedMissionTypeGroupList", settings.UndamagedMissionTypeGroupList, problems);
    ReadList(*section, "AllDotsMissionTypeGroupList", settings.AllDotsMissionTypeGroupList, problems);
  }
  records::ReadDictionary(root, "MissionDictionary", asset.MissionDictionary, "missions", problems, ParseMissionType,
                          ReadMission);
  // The ladder ends before the first mission without a record, so play never reaches one.
  if (!asset.Has(MissionType::Mission1)) problems.push_back("missions: Mission1 has no record, there is no ladder");
  for (int i = 1; i <= static_cast<int>(settings.LastMissionType); ++i) {
    auto type = static_cast<MissionType>(i);
    if (asset.Has(type)) continue;
    auto last = static_cast<MissionType>(i - 1);
    problems.push_back("missions: " + MissionName(type) + " has no record, the ladder ends at " + MissionName(last));
    settings.LastMissionType = last;
    break;
  }
}

}  // namespace game
