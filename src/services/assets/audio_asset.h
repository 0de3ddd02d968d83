#pragma once
// The authored music and sound-effect records and the mixer they play through. Clips are
// synthesised by the game (services/audio/audio_clip_library.h): a record's AudioClip names the
// recipe, either {"Generator": "sound", "Parameters": SOUND} for an effect written inline, or
// {"Generator": "score", "Parameters": {"file": "audio/NAME.json"}} for a tune in its own file
// (both formats are described in platform/audio/synth/score.h). Its AudioMixerGroup names the mixer
// group the sound is routed through: "BGM" (music, attenuated by "BGMControllerVolume") or "SFX"
// (effects, attenuated by "SFXControllerVolume").
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "services/assets/generated_content.h"
#include "services/assets/record_json.h"

namespace game {

// The audio controller uses these as its nested SoundEffectType and BackgroundMusicType.
enum class BackgroundMusicType : int { BackgroundMusic1 = 0, BackgroundMusic2 = 1 };
inline constexpr int kBackgroundMusicCount = 2;

enum class SoundEffectType : int {
  ButtonClick = 0,
  MissionComplete = 1,
  MissionClaim = 2,
  CollectPickup = 3,
  Grow = 4,
  Shrink = 5,
  CollectCoin = 6,
  Shoot = 7,
  EnemyShoot = 8,
  EnemyShrink = 9,
  EnemyGrow = 10,
  NextLevel = 11,
};
inline constexpr int kSoundEffectCount = 12;

std::string_view SoundEffectName(SoundEffectType type);
std::optional<SoundEffectType> ParseSoundEffectType(std::string_view name);
std::optional<BackgroundMusicType> ParseBackgroundMusicType(std::string_view name);  // "BackgroundMusic1", ...

// One sound. For effects every field applies on each play; music plays at volume 1 and pitch 1 and
// uses only the clip and the mixer group.
struct AudioRecordData {
  GeneratedContent AudioClip;
  float Volume = 1;                 // 0..1
  eng::Vector2 PitchRange{1, 1};    // lowest (x) and highest (y) playback pitch
  std::string AudioMixerGroup;      // "BGM" or "SFX"
};
struct BackgroundMusicData : AudioRecordData {};
struct SoundEffectData : AudioRecordData {};

// One group of the mixer: sources routed through it are attenuated by its own attenuation and by
// its parents'. An exposed parameter lets the game set that attenuation by name.
struct AudioMixerGroupData {
  std::string Name;
  std::string Parent;            // empty: under the master output
  std::string ExposedParameter;  // empty: not exposed
};

struct AudioAsset {
  // The mixer's groups, parents before children. Without an "AudioMixer" member in the file: a
  // "Master" group with "BGM" and "SFX" under it, exposing the two controller volumes.
  std::vector<AudioMixerGroupData> AudioMixerGroups = DefaultAudioMixerGroups();
  std::map<BackgroundMusicType, BackgroundMusicData> BackgroundMusicDictionary;
  std::map<SoundEffectType, SoundEffectData> SoundEffectDictionary;

  const BackgroundMusicData* FindBackgroundMusic(BackgroundMusicType type) const;
  const SoundEffectData* FindSoundEffect(SoundEffectType type) const;
  static std::vector<AudioMixerGroupData> DefaultAudioMixerGroups();
};

// Fills the asset from the audio file's JSON, noting what is wrong; broken entries are skipped.
void LoadAudioAsset(const nlohmann::json& root, AudioAsset& asset, records::Problems& problems);

}  // namespace game
