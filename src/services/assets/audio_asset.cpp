/*
 * Turns the audio JSON into an AudioAsset through nested key tables: the mixer's groups first,
 * then the music and effect dictionaries, whose entries share one record table. Checks after the
 * members are read repair the pitch range and the group parents, while wrong group names and gaps
 * in the music numbering are reported and left in place. Enumeration names are parsed here as
 * dictionary keys and formatted again for the reports. The tables refer to one another, so they
 * must stay defined in this order: groups, mixer, whole file.
 */
#include "services/assets/audio_asset.h"

#include <vector>

#include "platform/audio/synth/score.h"
#include "services/audio/synth_recipe.h"
#include "settings/key_table.h"

namespace game {
namespace {
// The position in this list is the enumeration value: "Shoot" stands at index 7, which is
// SoundEffectType::Shoot. A new effect must take the same place here as in the enumeration,
// otherwise file entries load under the wrong effect.
const std::vector<std::string_view>& EffectNames() {
  static const std::vector<std::string_view> names = {
      "ButtonClick", "MissionComplete", "MissionClaim", "CollectPickup", "Grow",        "Shrink",
      "CollectCoin", "Shoot",           "EnemyShoot",   "EnemyShrink",   "EnemyGrow", "NextLevel"};
  return names;
}

}  // namespace

// A value outside the list gives an empty name. A negative one is covered by the same test,
// because the cast to size_t turns it into a very large index.
std::string_view SoundEffectName(SoundEffectType type) {
  auto i = static_cast<std::size_t>(type);
  return i < EffectNames().size() ? EffectNames()[i] : std::string_view{};
}

// The match is exact and case-sensitive, so "shoot" gives nullopt.
std::optional<SoundEffectType> ParseSoundEffectType(std::string_view name) {
  return records::ParseNamedValue<SoundEffectType>(name, EffectNames());
}

// With two tracks, "BackgroundMusic2" gives value 1 and "BackgroundMusic3" gives nullopt. A new
// track needs kBackgroundMusicCount raised as well.
std::optional<BackgroundMusicType> ParseBackgroundMusicType(std::string_view name) {
  return records::ParseNumberedName<BackgroundMusicType>(name, "BackgroundMusic", kBackgroundMusicCount);
}

// The pointer leads into the dictionary itself, null when the track has no record.
// AssetController::Load replaces the whole asset, so a pointer must not be kept across a reload.
const BackgroundMusicData* AudioAsset::FindBackgroundMusic(BackgroundMusicType type) const {
  return records::FindRecord(BackgroundMusicDictionary, type);
}

const SoundEffectData* AudioAsset::FindSoundEffect(SoundEffectType type) const {
  return records::FindRecord(SoundEffectDictionary, type);
}

// "Master" comes first because both other groups name it as their parent, the same order that is
// asked of a file's own list.
std::vector<AudioMixerGroupData> AudioAsset::DefaultAudioMixerGroups() {
  return {{"Master", "", ""}, {"BGM", "Master", "BGMControllerVolume"}, {"SFX", "Master", "SFXControllerVolume"}};
}

namespace {
namespace s = settings;

// An effect's or a track's record. A sound's own parameters are read here as well, so that a fault
// in them is reported with the file when the game loads, not when the sound is first played.
template <class Record>
const s::Table<Record>& RecordKeys() {
  // One table per record type, built at first use. It has to be local to the function because
  // kAudioKeys asks for it while the namespace-scope tables are still being initialised.
  static const s::Table<Record> keys{
      {
          s::Required(records::Content("audioClip", &Record::AudioClip)),
          s::Number("volume", &Record::Volume, s::Between(0, 1)),
          s::Vector2("pitchRange", &Record::PitchRange, s::Above(0)),
          s::Required(s::Text("audioMixerGroup", &Record::AudioMixerGroup)),
      },
      [](Record& record, const s::Report& report) {
        // A range of [1.2, 0.8] is replaced by [1, 1]; equal ends such as [0.9, 0.9] pass and give
        // a fixed pitch.
        if (record.PitchRange.y < record.PitchRange.x) {
          report.Add("pitchRange", "the lowest pitch is above the highest; [1, 1] is used");
          record.PitchRange = {1, 1};
        }
        // The decoded sound is thrown away, since the read serves the reports alone and the record
        // keeps its JSON parameters. Recipes of other generators, such as "score", are not looked
        // into here.
        if (record.AudioClip.Generator == "sound") {
          eng::synth::Sound sound;
          std::string error;
          if (!synth_recipe::ReadSound(record.AudioClip.Parameters, sound, error,
                                       report.Nested("audioClip").Nested("parameters")))
            report.Add("audioClip.parameters", error + "; the sound stays silent");
        }
      }};
  return keys;
}

// The mixer's groups, parents before children: a group whose parent is not listed before it hangs
// under the output, and a group without a name is left out.
const s::Table<AudioMixerGroupData> kGroupKeys{{
    s::Required(s::Text("name", &AudioMixerGroupData::Name)),
    s::Text("parent", &AudioMixerGroupData::Parent, true),
    s::Text("exposedParameter", &AudioMixerGroupData::ExposedParameter, true),
}};
using Groups = std::vector<AudioMixerGroupData>;
// The object this table fills is the group list itself, so the accessor hands back its own
// argument.
const s::Table<Groups> kMixerKeys{
    {s::Required(s::List("groups", [](Groups& groups) -> Groups& { return groups; }, kGroupKeys))},
    [](Groups& groups, const s::Report& report) {
      Groups kept;
      for (std::size_t i = 0; i < groups.size(); ++i) {
        auto& group = groups[i];
        if (group.Name.empty()) continue;  // reported as missing
        bool parentKnown = group.Parent.empty();
        // The search covers the groups kept so far, so a group can be neither its own parent nor
        // the child of a later one, and the parent links cannot form a loop. With "SFX" under
        // "Master" listed ahead of "Master", "SFX" loses its parent.
        for (auto& earlier : kept) parentKnown = parentKnown || earlier.Name == group.Parent;
        if (!parentKnown) {
          // The index counts the entries as the file lists them, nameless ones included, so it
          // points at the right place for the author.
          report.Add("groups[" + std::to_string(i) + "].parent",
                     "\"" + group.Parent + "\" is not listed before it; the group plays straight to the output");
          group.Parent.clear();
        }
        kept.push_back(std::move(group));
      }
      groups = std::move(kept);
    }};

std::string EntryName(SoundEffectType type) { return std::string(SoundEffectName(type)); }
// The inverse of ParseBackgroundMusicType: value 0 becomes "BackgroundMusic1".
std::string EntryName(BackgroundMusicType type) { return "BackgroundMusic" + std::to_string(static_cast<int>(type) + 1); }

// Reports records that name an unlisted group and changes nothing in them. An empty group name is
// passed over here, as the record's table already marks that member as required.
template <class Key, class Record>
void CheckGroups(const std::map<Key, Record>& records, const char* dictionary, const Groups& groups,
                 const s::Report& report) {
  for (const auto& [type, record] : records) {
    bool known = false;
    for (const auto& g : groups) known = known || g.Name == record.AudioMixerGroup;
    if (!known && !record.AudioMixerGroup.empty())
      report.Nested(dictionary).Add(EntryName(type) + ".audioMixerGroup",
                                    "no mixer group \"" + record.AudioMixerGroup + "\"; it plays straight to the output");
  }
}

const s::Table<AudioAsset> kAudioKeys{
    {
        s::Nested("audioMixer", &AudioAsset::AudioMixerGroups, kMixerKeys),
        s::Required(s::Dictionary("backgroundMusicDictionary", &AudioAsset::BackgroundMusicDictionary,
                                  "BackgroundMusic1 to BackgroundMusic" + std::to_string(kBackgroundMusicCount),
                                  ParseBackgroundMusicType, RecordKeys<BackgroundMusicData>())),
        s::Required(s::Dictionary("soundEffectDictionary", &AudioAsset::SoundEffectDictionary,
                                  "a sound effect such as \"ButtonClick\" or \"Shoot\"", ParseSoundEffectType,
                                  RecordKeys<SoundEffectData>())),
    },
    [](AudioAsset& asset, const s::Report& report) {
      // The playlist walks the music keys 0, 1, ... and wraps at the first gap, so the keys must run on.
      int expected = 0;
      // The map iterates in key order, so a gap shows as the first key that differs from its
      // position: with BackgroundMusic2 alone, key 1 meets expected 0. One report is enough, hence
      // the break, and the tracks stay in the dictionary.
      for (auto& [type, data] : asset.BackgroundMusicDictionary) {
        if (static_cast<int>(type) != expected) {
          report.Add("backgroundMusicDictionary", "tracks must be numbered from BackgroundMusic1 on");
          break;
        }
        ++expected;
      }
      CheckGroups(asset.BackgroundMusicDictionary, "backgroundMusicDictionary", asset.AudioMixerGroups, report);
      CheckGroups(asset.SoundEffectDictionary, "soundEffectDictionary", asset.AudioMixerGroups, report);
    }};
}  // namespace

// Works on the asset as handed in, so the caller resets it first, as AssetController::Load does;
// otherwise values of an earlier load could remain.
void LoadAudioAsset(const nlohmann::json& root, AudioAsset& asset, const settings::Report& report) {
  kAudioKeys.Apply(root, asset, report);
}

std::vector<std::string> AudioKeyNames() { return kAudioKeys.KeyNames(); }

}  // namespace game
