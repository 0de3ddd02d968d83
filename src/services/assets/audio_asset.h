#pragma once
// The authored music and sound-effect records. Clips are synthesised when the game loads: a record's
// AudioClip names the synthesiser recipe (see generated_content.h), and its AudioMixerGroup names
// the mixer group the sound is routed through: "BGM" (music, attenuated by "BGMControllerVolume")
// or "SFX" (effects, attenuated by "SFXControllerVolume").
//
// The recipes used in assets/audio.json (the synthesiser registers these generator names):
//   tone      wave ("sine", "square", "triangle", "sawtooth"), from_hz, to_hz, seconds: one sweep
//   arpeggio  wave, notes_hz (list), note_seconds: the notes one after another
//   noise     seconds, cutoff_hz: a low-passed noise burst
//   music     tempo (beats a minute), key ("C" ... "B"), scale ("major", "minor"), bars, seed: a
//             generated track that plays once to its end
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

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

struct AudioAsset {
  std::map<BackgroundMusicType, BackgroundMusicData> BackgroundMusicDictionary;
  std::map<SoundEffectType, SoundEffectData> SoundEffectDictionary;

  const BackgroundMusicData* FindBackgroundMusic(BackgroundMusicType type) const;
  const SoundEffectData* FindSoundEffect(SoundEffectType type) const;
};

// Fills the asset from the audio file's JSON, noting what is wrong; broken entries are skipped.
void LoadAudioAsset(const nlohmann::json& root, AudioAsset& asset, records::Problems& problems);

}  // namespace game
