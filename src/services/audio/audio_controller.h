#pragma once
// Interface used by the world controller; the audio controller's behaviour is built in
// audio_controller.cpp. The bodies below are stand-ins until then.
#include "platform/core/component.h"
#include "services/assets/audio_asset.h"

namespace game {

class AudioController : public eng::ComponentOf<AudioController> {
 public:
  // The effect records in the asset registry are keyed by the same enumeration.
  using SoundEffectType = game::SoundEffectType;

  static inline AudioController* Instance = nullptr;

  using BackgroundMusicType = game::BackgroundMusicType;

  void PlaySoundEffect(SoundEffectType /*soundEffectType*/) {}
  void SetBackgroundMusicVolume(float /*volume*/) {}
  void SetSoundEffectsVolume(float /*volume*/) {}
  void StopAudio() {}
  void PlayBackgroundMusic(BackgroundMusicType /*backgroundMusicType*/) {}
  void StopAllBackgroundMusic() {}
  BackgroundMusicType FirstBackgroundMusicToPlay() const { return BackgroundMusicType::BackgroundMusic1; }

  void OnCreate() override { eng::ClaimInstance(Instance, this); }
  void OnDestroy() override { eng::ReleaseInstance(Instance, this); }
};

}  // namespace game
