/*
 * Connects a component to a voice of the audio system. Start claims a voice on first use and keeps
 * it across restarts; Stop hands it back, and the system clears `_voice` itself when the sound
 * ends. While it plays, the system reads EffectiveGain and the pitch again at each update, so
 * changed settings are heard at once.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_system.h"

namespace eng {
namespace {
// May be null, so callers that can run while the engine goes down check it.
AudioSystem* System() { return Engine::Exists() ? Engine::Get().FindSystem<AudioSystem>() : nullptr; }
}  // namespace

AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      ignoreListenerVolume(other.ignoreListenerVolume),
      outputAudioMixerGroup(other.outputAudioMixerGroup) {}

void AudioSource::OnCreate() {
  if (playOnAwake) Play();
}

void AudioSource::Play() { Start(clip, 1.0f); }

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) { Start(std::move(oneShot), volumeScale); }

void AudioSource::Start(AudioClipPtr what, float volumeScale) {
  if (!what || !isActiveAndEnabled() || !Engine::Exists()) return;
  auto& system = AudioSystem::Get();
  // A voice already held is reused, so a new sound cuts off the one this source was playing.
  if (_voice < 0) _voice = system.Acquire(this);
  if (_voice < 0) return;  // every voice sounds already
  _volumeScale = std::max(0.0f, volumeScale);
  // A one-shot of another clip does not loop, even on a looping source.
  const bool loops = loop && what == clip;
  system.Begin(_voice, std::move(what), loops, EffectiveGain(), pitch);
}

void AudioSource::Stop() {
  if (_voice < 0) return;
  if (auto* system = System()) system->Release(_voice);
  _voice = -1;
}

bool AudioSource::isPlaying() const {
  auto* system = System();
  return _voice >= 0 && system && system->Playing(_voice);
}

float AudioSource::time() const {
  auto* system = System();
  return _voice >= 0 && system ? system->Time(_voice) : 0.0f;
}

float AudioSource::EffectiveGain() const {
  // Volume 0.5, one-shot scale 0.5 and a group at -20 dB give 0.5 * 0.5 * 0.1 = 0.025. Negative
  // volumes count as 0.
  float gain = std::max(0.0f, volume) * _volumeScale;
  if (outputAudioMixerGroup) gain *= outputAudioMixerGroup->gain();
  if (!ignoreListenerVolume) gain *= std::max(0.0f, AudioListener::volume);
  return gain;
}

}  // namespace eng
