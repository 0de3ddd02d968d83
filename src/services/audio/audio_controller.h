#pragma once
// The game's sound: the background music as an endless playlist of tracks, and the sound effects
// on a small pool of reusable sources (at most ten sound at once). Loudness is set only through the
// mixer's two exposed parameters, "BGMControllerVolume" and "SFXControllerVolume", from 0..1
// volumes by a curved volume-to-decibel mapping. The options drive the volumes; ads and the
// privacy gate silence everything (StopAudio) and bring it back (SetAudioToNormalValue).
//
// It lives on one object with the listener, which also carries every source it makes, and persists
// across scene loads. The asset registry must exist before it is created: it reads the audio
// records then.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "services/assets/audio_asset.h"

namespace game {

class AudioController : public eng::ComponentOf<AudioController> {
 public:
  // The records in the asset registry are keyed by the same enumerations.
  using SoundEffectType = game::SoundEffectType;
  using BackgroundMusicType = game::BackgroundMusicType;

  static inline AudioController* Instance = nullptr;

  static constexpr int kMaxSoundEffectSources = 10;
  static constexpr const char* kBackgroundMusicVolumeParameter = "BGMControllerVolume";
  static constexpr const char* kSoundEffectsVolumeParameter = "SFXControllerVolume";

  struct Settings {
    float WaitTimeSinceSceneLoad = 0.01f;  // effects asked for earlier after a scene load are dropped
    BackgroundMusicType FirstBackgroundMusicToPlay = BackgroundMusicType::BackgroundMusic1;
  };

  // What the controller asks of the screens, answered at the time of asking (the scene wires these
  // to the screen stack and the options screen; the controller keeps nothing of theirs). Unset, the
  // gate is never open and the options use sliders.
  struct ScreenQueries {
    std::function<bool()> PrivacyGateActive;    // the age gate is the active screen
    std::function<bool()> OptionsUseSwitches;   // the options screen has on/off images, not sliders
  };

  AudioController();
  explicit AudioController(Settings settings);
  void SetScreenQueries(ScreenQueries queries) { _screenQueries = std::move(queries); }

  // Effects. During the privacy gate nothing plays.
  void PlaySoundEffect(SoundEffectType soundEffectType);
  void PlayOneShotSoundEffect(const SoundEffectData& soundEffectData);

  // Volumes, 0..1, to the mixer's parameters.
  void SetBackgroundMusicVolume(float volume);
  void SetSoundEffectsVolume(float volume);
  // Both volumes to 0 (-80 dB): while a full-screen ad shows and while the privacy gate is open.
  void StopAudio();
  // Both volumes back from the saved options (switches: full or nothing; sliders: the saved values).
  void SetAudioToNormalValue();
  // The mapping: gain = volume^e, at least 0.0001; 20 log10(gain) dB. 1 -> 0 dB, 0.5 -> -16.37 dB,
  // 0 -> -80 dB.
  static float VolumeToDecibels(float volume);

  // Music. Tracks do not loop: when one ends the next starts on the following frame, wrapping after
  // the last. The privacy gate's scene set-up starts the first track; should the playlist step come
  // before any track was ever started, it starts FirstBackgroundMusicToPlay itself.
  void PlayBackgroundMusic(BackgroundMusicType backgroundMusicType);
  void PlayBackgroundMusicAndStopOthers(BackgroundMusicType backgroundMusicType);
  void StopBackgroundMusic(BackgroundMusicType backgroundMusicType);
  void StopAllBackgroundMusic();
  void StopAllBackgroundMusicExcept(BackgroundMusicType backgroundMusicType);
  bool IsBackgroundMusicPlaying() const;

  BackgroundMusicType FirstBackgroundMusicToPlay() const { return _firstBackgroundMusicToPlay; }
  BackgroundMusicType CurrentBackgroundMusicType() const { return _currentBackgroundMusicType; }

  // For tests and the developer overlays.
  int PlayingBackgroundMusicIndex() const { return _playingBackgroundMusicIndex; }
  const std::vector<eng::AudioSource*>& BackgroundMusicAudioSources() const { return _backgroundMusicAudioSourceList; }
  const std::vector<eng::AudioSource*>& SoundEffectsAudioSources() const { return _soundEffectsAudioSourceList; }
  const eng::AudioMixer& AudioMixer() const { return *_audioMixer; }

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  bool PrivacyGateActive() const { return _screenQueries.PrivacyGateActive && _screenQueries.PrivacyGateActive(); }
  eng::AudioSource* MusicSource(int index) const;
  void PlayOneShot(const SoundEffectData& data, const eng::AudioClipPtr& clip);
  eng::AudioMixerGroupPtr Group(const std::string& name) const;

  float _waitTimeSinceSceneLoad;
  eng::AudioListener* _audioListener = nullptr;
  std::shared_ptr<eng::AudioMixer> _audioMixer = std::make_shared<eng::AudioMixer>();
  BackgroundMusicType _firstBackgroundMusicToPlay;
  BackgroundMusicType _currentBackgroundMusicType = BackgroundMusicType::BackgroundMusic1;
  int _playingBackgroundMusicIndex = 0;
  bool _backgroundMusicStarted = false;
  // Sources on this controller's own object: one per music track (index = BackgroundMusicType)
  // and the effect pool.
  std::vector<eng::AudioSource*> _backgroundMusicAudioSourceList;
  std::vector<eng::AudioSource*> _soundEffectsAudioSourceList;
  // Clips of the effect records, made once when the controller is created.
  std::map<SoundEffectType, eng::AudioClipPtr> _soundEffectClips;
  ScreenQueries _screenQueries;
};

}  // namespace game
