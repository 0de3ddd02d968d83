#include "services/assets/audio_asset.h"

#include <vector>

namespace game {
namespace {
const std::vector<std::string_view>& EffectNames() {
  static const std::vector<std::string_view> names = {
      "ButtonClick", "MissionComplete", "MissionClaim", "CollectPickup", "Grow",        "Shrink",
      "CollectCoin", "Shoot",           "EnemyShoot",   "EnemyShrink",   "EnemyGrow", "NextLevel"};
  return names;
}

template <class Record>
void ReadAudioRecord(const nlohmann::json& j, Record& record, const std::string& where, records::Problems& problems) {
  records::ReadContent(j, "AudioClip", record.AudioClip, where, problems);
  records::ReadFloat(j, "Volume", record.Volume, where, problems);
  records::ReadVector2(j, "PitchRange", record.PitchRange, where, problems);
  records::ReadString(j, "AudioMixerGroup", record.AudioMixerGroup, where, problems);
  if (record.Volume < 0 || record.Volume > 1) {
    problems.push_back(where + ".Volume: outside 0..1, clamped");
    record.Volume = eng::mathf::Clamp01(record.Volume);
  }
  if (record.PitchRange.x <= 0 || record.PitchRange.y < record.PitchRange.x) {
    problems.push_back(where + ".PitchRange: needs 0 < x <= y, set to [1, 1]");
    record.PitchRange = {1, 1};
  }
  if (record.AudioClip.IsEmpty()) problems.push_back(where + ": no AudioClip, it will be silent");
}
}  // namespace

std::string_view SoundEffectName(SoundEffectType type) {
  auto i = static_cast<std::size_t>(type);
  return i < EffectNames().size() ? EffectNames()[i] : std::string_view{};
}

std::optional<SoundEffectType> ParseSoundEffectType(std::string_view name) {
  auto i = records::ParseNamedValue(name, EffectNames());
  return i ? std::optional(static_cast<SoundEffectType>(*i)) : std::nullopt;
}

std::optional<BackgroundMusicType> ParseBackgroundMusicType(std::string_view name) {
  auto i = records::ParseNumberedName(name, "BackgroundMusic", kBackgroundMusicCount);
  return i ? std::optional(static_cast<BackgroundMusicType>(*i)) : std::nullopt;
}

const BackgroundMusicData* AudioAsset::FindBackgroundMusic(BackgroundMusicType type) const {
  auto it = BackgroundMusicDictionary.find(type);
  return it == BackgroundMusicDictionary.end() ? nullptr : &it->second;
}

const SoundEffectData* AudioAsset::FindSoundEffect(SoundEffectType type) const {
  auto it = SoundEffectDictionary.find(type);
  return it == SoundEffectDictionary.end() ? nullptr : &it->second;
}

std::vector<AudioMixerGroupData> AudioAsset::DefaultAudioMixerGroups() {
  return {{"Master", "", ""}, {"BGM", "Master", "BGMControllerVolume"}, {"SFX", "Master", "SFXControllerVolume"}};
}

namespace {
// "AudioMixer": {"Groups": [{"Name": ..., "Parent": ..., "ExposedParameter": ...}, ...]}; a group
// whose parent is not listed before it hangs under the output, and a record naming a group that
// does not exist plays straight to the output.
void ReadMixer(const nlohmann::json& root, AudioAsset& asset, records::Problems& problems) {
  auto it = root.find("AudioMixer");
  if (it == root.end()) return;
  auto groups = it->is_object() ? it->find("Groups") : it->end();
  if (groups == it->end() || !groups->is_array()) {
    problems.push_back("audio.AudioMixer: expected {\"Groups\": [...]}, the default mixer is used");
    return;
  }
  std::vector<AudioMixerGroupData> read;
  for (std::size_t i = 0; i < groups->size(); ++i) {
    const auto& g = (*groups)[i];
    std::string where = "audio.AudioMixer.Groups[" + std::to_string(i) + "]";
    AudioMixerGroupData group;
    records::ReadString(g, "Name", group.Name, where, problems);
    records::ReadString(g, "Parent", group.Parent, where, problems);
    records::ReadString(g, "ExposedParameter", group.ExposedParameter, where, problems);
    if (group.Name.empty()) {
      problems.push_back(where + ": no Name, skipped");
      continue;
    }
    bool parentKnown = group.Parent.empty();
    for (auto& earlier : read) parentKnown = parentKnown || earlier.Name == group.Parent;
    if (!parentKnown) {
      problems.push_back(where + ".Parent: \"" + group.Parent + "\" is not listed before it, put under the output");
      group.Parent.clear();
    }
    read.push_back(std::move(group));
  }
  asset.AudioMixerGroups = std::move(read);
}
}  // namespace

void LoadAudioAsset(const nlohmann::json& root, AudioAsset& asset, records::Problems& problems) {
  ReadMixer(root, asset, problems);
  records::ReadDictionary(root, "BackgroundMusicDictionary", asset.BackgroundMusicDictionary, "audio", problems,
                          ParseBackgroundMusicType, ReadAudioRecord<BackgroundMusicData>);
  records::ReadDictionary(root, "SoundEffectDictionary", asset.SoundEffectDictionary, "audio", problems,
                          ParseSoundEffectType, ReadAudioRecord<SoundEffectData>);
  // The playlist walks the music keys 0, 1, ... and wraps at the first gap, so the keys must run on.
  int expected = 0;
  for (auto& [type, data] : asset.BackgroundMusicDictionary) {
    if (static_cast<int>(type) != expected) {
      problems.push_back("audio.BackgroundMusicDictionary: tracks must be numbered from BackgroundMusic1 on");
      break;
    }
    ++expected;
  }
}

}  // namespace game
