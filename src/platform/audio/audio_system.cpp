#include "platform/audio/audio_system.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/log_stream.h"
#include "platform/core/time.h"

namespace eng {

struct AudioSystem::Voice {
  ALuint source = 0;  // 0 without a context
  ALuint streamBuffers[kStreamBuffers] = {};
  long bufferFrames[kStreamBuffers] = {};
  bool streamBuffersMade = false;
  AudioSource* owner = nullptr;
  AudioClipPtr clip;
  std::shared_ptr<ClipStream> stream;  // a streamed clip's frames, read in order
  std::int16_t staging[kStreamBufferFrames * 2] = {};  // one buffer's frames on their way to OpenAL
  bool active = false;
  bool loop = false;
  bool streaming = false;
  bool streamDone = false;  // the clip's last frame is queued (never when looping)
  long readFrame = 0;       // next clip frame to queue
  long playedFrames = 0;    // frames of buffers already played out (streams)
  double clock = 0;         // seconds played, without a context
  float gain = -1, pitch = -1;

  int BufferIndex(ALuint b) const {
    for (int i = 0; i < kStreamBuffers; ++i)
      if (streamBuffers[i] == b) return i;
    return 0;
  }
};

namespace {
ALenum FormatOf(const AudioClip& clip) { return clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16; }
float ClampPitch(float pitch) { return std::clamp(pitch, 0.05f, 8.0f); }

void LogOnce(const std::string& message) {
  static bool logged = false;
  if (logged) return;
  logged = true;
  LogStream::EngineLog(message);
}
}  // namespace

AudioSystem::AudioSystem() {
  const bool headless = !Engine::Exists() || Engine::Get().settings().headless;
  std::string error;
  bool opened = headless ? _device.OpenLoopback(error) : _device.OpenOutput(error);
  // OpenAL Soft's "No Output" backend opens but plays nothing.
  if (opened && !headless && _device.deviceName() == "No Output") {
    opened = false;
    error = "no sound output device";
  }
  if (!opened && !headless) {
    LogOnce("Audio: " + error + "; the game plays on in silence");
    opened = _device.OpenLoopback(error);  // same mixing, the mix is dropped
  }
  if (!opened) LogOnce("Audio: " + error + "; sounds only keep time");
  for (int i = 0; i < kMaxVoices; ++i) _voices.push_back(std::make_unique<Voice>());
  if (output() == AudioOutput::None) return;
  for (auto& v : _voices) {
    alGenSources(1, &v->source);
    if (alGetError() != AL_NO_ERROR) {
      v->source = 0;
      break;
    }
    alSourcei(v->source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(v->source, AL_POSITION, 0, 0, 0);
  }
  // A device that runs out of sources leaves the rest of the pool out.
  _voices.erase(std::remove_if(_voices.begin(), _voices.end(), [](auto& v) { return v->source == 0; }), _voices.end());
}

AudioSystem::~AudioSystem() {
  for (int i = 0; i < static_cast<int>(_voices.size()); ++i) Release(i);
  CloseCaptureFile();
  if (output() == AudioOutput::None) return;
  for (auto& v : _voices) {
    alDeleteSources(1, &v->source);
    if (v->streamBuffersMade) alDeleteBuffers(kStreamBuffers, v->streamBuffers);
  }
  for (auto& b : _buffers) alDeleteBuffers(1, &b.buffer);
}

AudioSystem& AudioSystem::Get() { return Engine::Get().System<AudioSystem>(); }

int AudioSystem::voicesInUse() const {
  return static_cast<int>(std::count_if(_voices.begin(), _voices.end(), [](auto& v) { return v->active; }));
}

int AudioSystem::Acquire(AudioSource* owner) {
  for (int i = 0; i < static_cast<int>(_voices.size()); ++i)
    if (!_voices[i]->active && !_voices[i]->owner) {
      _voices[i]->owner = owner;
      return i;
    }
  return -1;
}

unsigned AudioSystem::BufferFor(const AudioClipPtr& clip) {
  for (auto& b : _buffers)
    if (b.id == clip->id()) return b.buffer;
  // Forget the buffers of clips that are gone.
  for (auto it = _buffers.begin(); it != _buffers.end();) {
    if (it->clip.expired()) {
      alDeleteBuffers(1, &it->buffer);
      it = _buffers.erase(it);
    } else {
      ++it;
    }
  }
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const std::vector<std::int16_t> rendered = clip->rendered() ? clip->AllSamples() : std::vector<std::int16_t>{};
  const auto& samples = clip->rendered() ? rendered : clip->samples();
  alBufferData(buffer, FormatOf(*clip), samples.data(), static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)),
               clip->sampleRate());
  _buffers.push_back({clip, clip->id(), buffer});
  return buffer;
}

bool AudioSystem::QueueStreamBuffer(Voice& v, unsigned buffer) {
  if (v.streamDone) return false;
  const long frames = v.stream->Read(v.staging, kStreamBufferFrames);
  if (frames <= 0) {
    v.streamDone = true;
    return false;
  }
  alBufferData(buffer, FormatOf(*v.clip), v.staging, static_cast<ALsizei>(frames * v.clip->channels() * 2),
               v.clip->sampleRate());
  alSourceQueueBuffers(v.source, 1, &buffer);
  v.bufferFrames[v.BufferIndex(buffer)] = frames;
  v.readFrame += frames;
  if (v.readFrame >= v.clip->lengthFrames()) {
    if (v.loop)
      v.readFrame = 0;
    else
      v.streamDone = true;
  }
  return true;
}

void AudioSystem::Begin(int index, AudioClipPtr clip, bool loop, float gain, float pitch) {
  Voice& v = *_voices[static_cast<std::size_t>(index)];
  Silence(v);
  v.clip = std::move(clip);
  v.active = true;
  v.loop = loop;
  v.streaming = v.clip->streamed();
  if (v.streaming && v.source) v.stream = v.clip->OpenStream(loop);
  v.streamDone = false;
  v.readFrame = v.playedFrames = 0;
  v.clock = 0;
  v.gain = std::max(0.0f, gain);
  v.pitch = ClampPitch(pitch);
  if (!v.source) return;
  alSourcef(v.source, AL_GAIN, v.gain);
  alSourcef(v.source, AL_PITCH, v.pitch);
  if (v.streaming) {
    if (!v.streamBuffersMade) {
      alGenBuffers(kStreamBuffers, v.streamBuffers);
      v.streamBuffersMade = true;
    }
    alSourcei(v.source, AL_LOOPING, AL_FALSE);
    for (ALuint b : v.streamBuffers)
      if (!QueueStreamBuffer(v, b)) break;
  } else {
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(BufferFor(v.clip)));
    alSourcei(v.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  }
  alSourcePlay(v.source);
}

void AudioSystem::Release(int index) {
  if (index < 0 || index >= static_cast<int>(_voices.size())) return;
  Voice& v = *_voices[static_cast<std::size_t>(index)];
  Silence(v);
  if (v.owner && v.owner->_voice == index) v.owner->_voice = -1;
  v.owner = nullptr;
}

void AudioSystem::Silence(Voice& v) {
  if (v.source) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);  // also unqueues a stream's buffers
  }
  v.active = false;
  v.clip.reset();
  v.stream.reset();
}

bool AudioSystem::Playing(int index) const {
  return index >= 0 && index < static_cast<int>(_voices.size()) && _voices[static_cast<std::size_t>(index)]->active;
}

float AudioSystem::Time(int index) const {
  if (!Playing(index)) return 0;
  const Voice& v = *_voices[static_cast<std::size_t>(index)];
  if (!v.source) return static_cast<float>(v.clock);
  ALint offset = 0;
  alGetSourcei(v.source, AL_SAMPLE_OFFSET, &offset);
  long frame = v.streaming ? v.playedFrames + offset : offset;
  return static_cast<float>(frame % std::max(1L, v.clip->lengthFrames())) / static_cast<float>(v.clip->sampleRate());
}

void AudioSystem::Update(Voice& v, float realSeconds) {
  if (v.owner) {
    float gain = v.owner->EffectiveGain();
    float pitch = ClampPitch(v.owner->pitch);
    if (v.source && gain != v.gain) alSourcef(v.source, AL_GAIN, gain);
    if (v.source && pitch != v.pitch) alSourcef(v.source, AL_PITCH, pitch);
    v.gain = gain;
    v.pitch = pitch;
  }
  if (!v.source) {
    v.clock += realSeconds * v.pitch;
    if (v.loop) v.clock = std::fmod(v.clock, std::max(0.001, static_cast<double>(v.clip->length())));
    return;
  }
  if (!v.streaming) return;
  ALint processed = 0;
  alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
  while (processed-- > 0) {
    ALuint b = 0;
    alSourceUnqueueBuffers(v.source, 1, &b);
    v.playedFrames += v.bufferFrames[v.BufferIndex(b)];
    QueueStreamBuffer(v, b);
  }
  ALint state = 0, queued = 0;
  alGetSourcei(v.source, AL_SOURCE_STATE, &state);
  alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
  if (state != AL_PLAYING && queued > 0) alSourcePlay(v.source);  // ran dry after a long frame
}

void AudioSystem::Render() {
  const float realSeconds = eng::Time::unscaledDeltaTime();
  for (auto& v : _voices)
    if (v->active) Update(*v, realSeconds);
  if (output() == AudioOutput::Loopback) MixLoopback(realSeconds);
  // Voices whose sound has ended go back to the pool.
  for (int i = 0; i < static_cast<int>(_voices.size()); ++i) {
    Voice& v = *_voices[static_cast<std::size_t>(i)];
    if (!v.active) continue;
    bool ended = false;
    if (!v.source) {
      ended = !v.loop && v.clock >= v.clip->length();
    } else {
      ALint state = 0, queued = 0, processed = 0;
      alGetSourcei(v.source, AL_SOURCE_STATE, &state);
      if (v.streaming) {
        alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
        alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
        ended = v.streamDone && (state != AL_PLAYING || queued == processed);
      } else {
        ended = state == AL_STOPPED;
      }
    }
    if (ended) Release(i);
  }
}

void AudioSystem::MixLoopback(float realSeconds) {
  _pendingFrames += static_cast<double>(realSeconds) * sampleRate();
  const int frames = static_cast<int>(_pendingFrames);
  if (frames <= 0) return;
  _pendingFrames -= frames;
  _mix.resize(static_cast<std::size_t>(frames) * 2);
  _device.Render(_mix.data(), frames);
  if (_wav.isOpen()) _wav.Write(_mix.data(), frames);
  if (_capturing) _captured.insert(_captured.end(), _mix.begin(), _mix.end());
}

bool AudioSystem::OpenCaptureFile(const std::string& path, std::string& error) {
  if (output() != AudioOutput::Loopback) {
    error = "the mix can only be written in headless runs";
    return false;
  }
  return _wav.Open(path, sampleRate(), 2, error);
}

void AudioSystem::CloseCaptureFile() { _wav.Close(); }

std::vector<float> AudioSystem::TakeCaptured() {
  std::vector<float> out;
  out.swap(_captured);
  return out;
}

}  // namespace eng
