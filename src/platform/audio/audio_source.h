#pragma once
// A source plays a clip: once (PlayOneShot, Play) or looping, at a volume and a pitch, routed
// through a mixer group whose attenuation scales it. While it sounds it holds one voice of the
// audio system; a source that stops, is disabled or destroyed gives its voice back.
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/core/component.h"

namespace eng {

class AudioSource : public ComponentOf<AudioSource> {
 public:
  AudioSource() = default;
  // A copy takes the settings, never the voice.
  AudioSource(const AudioSource& other);

  AudioClipPtr clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback speed; 2 is an octave up
  bool loop = false;
  bool playOnAwake = false;
  bool ignoreListenerVolume = false;
  AudioMixerGroupPtr outputAudioMixerGroup;  // none: straight to the output

  // Starts `clip` from its beginning (restarting it when it plays).
  void Play();
  // Plays this clip once on this source, at volume * volumeScale; `clip` is left as it is.
  void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1.0f);
  void Stop();
  bool isPlaying() const;
  // Seconds into what it plays; 0 when silent.
  float time() const;

  // What the voice plays at now: volume, group, listener and one-shot scale together.
  float EffectiveGain() const;

  void OnCreate() override;
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  friend class AudioSystem;
  void Start(AudioClipPtr what, float volumeScale);
  int _voice = -1;
  float _volumeScale = 1.0f;
};

}  // namespace eng
