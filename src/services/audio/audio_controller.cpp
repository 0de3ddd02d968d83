/*
 * Plays music from one source per track and effects from a pool that grows on demand, all on the
 * controller's own object. OnCreate fills the mixer first, then makes the music sources and the
 * effect clips that the play methods look up later. OnFrame moves the playlist on by the playing
 * index, which the play and stop methods also write. Muting goes through the mixer parameters
 * alone, so the tracks keep running while silent.
 */
#include "services/audio/audio_controller.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "services/assets/asset_controller.h"
#include "services/audio/audio_clip_library.h"
#include "services/save/save_game_controller.h"

namespace game {

AudioController::AudioController() : AudioController(Settings{}) {}

AudioController::AudioController(Settings settings)
    : _waitTimeSinceSceneLoad(settings.WaitTimeSinceSceneLoad),
      _firstBackgroundMusicToPlay(settings.FirstBackgroundMusicToPlay) {}

void AudioController::OnCreate() {
  // An object that fails the claim stops here without sources, and its OnFrame then does nothing
  // because the music list is empty.
  if (!eng::ClaimInstance(Instance, this)) return;
  eng::GameObject::DontDestroyOnLoad(&gameObject());
  _audioListener = gameObject().GetComponent<eng::AudioListener>();
  if (!_audioListener) _audioListener = &gameObject().AddComponent<eng::AudioListener>();

  // A named local, because asset may refer to it until the end of this method. Without the
  // registry the loops below run over these default records.
  const AudioAsset fallback;
  const AudioAsset& asset = AssetController::Instance ? AssetController::Instance->AudioAsset : fallback;
  const std::string assetsDir = AssetController::Instance ? AssetController::Instance->AssetsDir() : std::string();
  // The groups must be in the mixer before the sources are made, since Group looks them up by
  // name.
  for (auto& group : asset.AudioMixerGroups) _audioMixer->AddGroup(group.Name, group.Parent, group.ExposedParameter);

  // One source per track, in key order: each plays its track once, at full volume and pitch.
  for (auto& [type, music] : asset.BackgroundMusicDictionary) {
    auto& source = gameObject().AddComponent<eng::AudioSource>();
    source.clip = AudioClipLibrary::Get(music.AudioClip, assetsDir);
    source.outputAudioMixerGroup = Group(music.AudioMixerGroup);
    // The playlist depends on this: a looping track would never stop playing, so OnFrame would
    // never reach the next one.
    source.loop = false;
    source.playOnAwake = false;
    source.ignoreListenerVolume = true;
    // The position in this list serves as the BackgroundMusicType value, so the records must run
    // from 0 without gaps. With only the values 0 and 2 present, type 2 would be sought at index 2
    // of a two-item list and not found.
    _backgroundMusicAudioSourceList.push_back(&source);
  }
  for (auto& [type, effect] : asset.SoundEffectDictionary)
    _soundEffectClips[type] = AudioClipLibrary::Get(effect.AudioClip, assetsDir);
}

void AudioController::OnDestroy() { eng::ReleaseInstance(Instance, this); }

eng::AudioMixerGroupPtr AudioController::Group(const std::string& name) const { return _audioMixer->FindGroup(name); }

// Gives null for an index outside the list. Callers use that to ignore a type without a track, and
// OnFrame uses it to notice the end of the playlist.
eng::AudioSource* AudioController::MusicSource(int index) const {
  return index >= 0 && index < static_cast<int>(_backgroundMusicAudioSourceList.size())
             ? _backgroundMusicAudioSourceList[static_cast<std::size_t>(index)]
             : nullptr;
}

// ---- Effects

void AudioController::PlaySoundEffect(SoundEffectType soundEffectType) {
  if (PrivacyGateActive() || !AssetController::Instance) return;
  const SoundEffectData* data = AssetController::Instance->AudioAsset.FindSoundEffect(soundEffectType);
  auto clip = _soundEffectClips.find(soundEffectType);
  if (data && clip != _soundEffectClips.end()) PlayOneShot(*data, clip->second);
}

// The record comes from the caller, so its clip is fetched by recipe from the library, which makes
// it on the first request and returns the stored one afterwards.
void AudioController::PlayOneShotSoundEffect(const SoundEffectData& soundEffectData) {
  const std::string assetsDir = AssetController::Instance ? AssetController::Instance->AssetsDir() : std::string();
  PlayOneShot(soundEffectData, AudioClipLibrary::Get(soundEffectData.AudioClip, assetsDir));
}

void AudioController::PlayOneShot(const SoundEffectData& data, const eng::AudioClipPtr& clip) {
  // An early effect is dropped, not delayed: with a wait of 0.01 s, one asked for 0.005 s after
  // the load is never heard.
  if (eng::Time::timeSinceLevelLoad() < _waitTimeSinceSceneLoad) return;
  eng::AudioSource* source = nullptr;
  for (auto* s : _soundEffectsAudioSourceList)
    if (!s->isPlaying()) {
      source = s;
      break;
    }
  // The pool grows only when no source is idle, and its sources are kept for reuse.
  if (!source) {
    if (_soundEffectsAudioSourceList.size() >= kMaxSoundEffectSources) return;  // all ten are busy
    source = &gameObject().AddComponent<eng::AudioSource>();
    source->playOnAwake = false;
    _soundEffectsAudioSourceList.push_back(source);
  }
  // Set on every play, because a reused source still holds the values of its previous effect.
  source->volume = data.Volume;
  source->pitch = eng::Random::Range(data.PitchRange.x, data.PitchRange.y);
  source->outputAudioMixerGroup = Group(data.AudioMixerGroup);
  source->PlayOneShot(clip);
}

// ---- Volumes

float AudioController::VolumeToDecibels(float volume) {
  float gain = static_cast<float>(std::pow(static_cast<double>(volume), 2.718281828459045));
  // Written as a negation so that NaN, which pow gives for a negative volume, takes the floor just
  // as 0 does.
  if (!(gain > 0)) gain = 0.0001f;
  return 20.0f * std::log10(gain);
}

void AudioController::SetBackgroundMusicVolume(float volume) {
  _audioMixer->SetFloat(kBackgroundMusicVolumeParameter, VolumeToDecibels(volume));
}

void AudioController::SetSoundEffectsVolume(float volume) {
  _audioMixer->SetFloat(kSoundEffectsVolumeParameter, VolumeToDecibels(volume));
}

void AudioController::StopAudio() {
  SetBackgroundMusicVolume(0);
  SetSoundEffectsVolume(0);
}

void AudioController::SetAudioToNormalValue() {
  float music = 1, effects = 1;
  if (SaveGameController::Instance) {
    const auto& save = SaveGameController::Instance->SaveGameData();
    // In switch mode the saved slider values are ignored: with music enabled and a slider value of
    // 0.3, music gets 1. Without a save controller both volumes stay at 1.
    const bool switches = _screenQueries.OptionsUseSwitches && _screenQueries.OptionsUseSwitches();
    music = switches ? (save.BackgroundMusicEnabled ? 1.0f : 0.0f) : save.BackgroundMusicVolume;
    effects = switches ? (save.SoundEffectsEnabled ? 1.0f : 0.0f) : save.SoundEffectsVolume;
  }
  SetBackgroundMusicVolume(music);
  SetSoundEffectsVolume(effects);
}

// ---- Music

void AudioController::PlayBackgroundMusic(BackgroundMusicType backgroundMusicType) {
  const int index = static_cast<int>(backgroundMusicType);
  eng::AudioSource* source = MusicSource(index);
  // A track that is already playing is left alone, and the playing index is not changed either.
  if (!source || source->isPlaying()) return;
  _playingBackgroundMusicIndex = index;
  source->Play();
  _currentBackgroundMusicType = backgroundMusicType;
  _backgroundMusicStarted = true;
}

void AudioController::PlayBackgroundMusicAndStopOthers(BackgroundMusicType backgroundMusicType) {
  StopAllBackgroundMusicExcept(backgroundMusicType);
  const int index = static_cast<int>(backgroundMusicType);
  if (!MusicSource(index)) return;
  // Needed when this track already plays, since PlayBackgroundMusic then returns before it records
  // the index. If tracks 0 and 1 both play with index 1 and only 0 is to remain, the index would
  // still name the stopped track 1 and OnFrame would start track 2 over track 0.
  _playingBackgroundMusicIndex = index;
  PlayBackgroundMusic(backgroundMusicType);
}

void AudioController::StopBackgroundMusic(BackgroundMusicType backgroundMusicType) {
  if (auto* source = MusicSource(static_cast<int>(backgroundMusicType))) source->Stop();
  _playingBackgroundMusicIndex = 0;
}

void AudioController::StopAllBackgroundMusic() {
  for (auto* source : _backgroundMusicAudioSourceList)
    if (source->isPlaying()) source->Stop();
  _playingBackgroundMusicIndex = 0;
}

void AudioController::StopAllBackgroundMusicExcept(BackgroundMusicType backgroundMusicType) {
  for (int i = 0; i < static_cast<int>(_backgroundMusicAudioSourceList.size()); ++i)
    if (i != static_cast<int>(backgroundMusicType) && MusicSource(i)->isPlaying()) MusicSource(i)->Stop();
}

bool AudioController::IsBackgroundMusicPlaying() const {
  auto* source = MusicSource(_playingBackgroundMusicIndex);
  return source && source->isPlaying();
}

void AudioController::OnFrame() {
  // The playlist: when the current track has ended, the next one starts, wrapping after the last.
  if (_backgroundMusicAudioSourceList.empty() || PrivacyGateActive() || IsBackgroundMusicPlaying()) return;
  if (!_backgroundMusicStarted) {
    PlayBackgroundMusic(_firstBackgroundMusicToPlay);
    return;
  }
  // With three tracks, the end of track 1 starts track 2; after track 2, index 3 has no source and
  // the playlist wraps.
  const int next = _playingBackgroundMusicIndex + 1;
  if (MusicSource(next)) {
    PlayBackgroundMusic(static_cast<BackgroundMusicType>(next));
  } else {
    _playingBackgroundMusicIndex = 0;
    PlayBackgroundMusic(BackgroundMusicType::BackgroundMusic1);
  }
}

}  // namespace game
