/*
 * Plays clips on a fixed pool of voices, in one of two ways chosen by `_mixing`: OpenAL sources
 * make the sound, or each voice's clock only counts the frames that would have played. Begin sets
 * a voice going; Render then refreshes gains and stream queues, moves loopback output or the
 * clocks on by the frame's time, and returns ended voices to the pool. An output device mixes from
 * the start, while loopback begins with clocks and switches over once, when a capture needs real
 * sound.
 */
#include "platform/audio/audio_system.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/audio/voice_clock.h"
#include "platform/core/log_stream.h"
#include "platform/core/time.h"

namespace eng {

// One slot of the pool, taken while it has an owner. A streamed clip passes through a few small
// buffers in turn; their frame counts are remembered because the last one of a pass may be short,
// and playedFrames adds them up as they come back.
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
  VoiceClock clock;         // where the sound stands while OpenAL does not mix it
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

// One flag serves every message, so only the first is logged.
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
  // Loopback output starts unmixed, which spares headless runs the rendering until a capture asks
  // for it.
  _mixing = output() == AudioOutput::Device;
  // Without a context the voices keep source 0 and run on their clocks alone.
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
  // Releasing first stops the sources and detaches their buffers; OpenAL refuses to delete a
  // buffer still in use.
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

// Claims a free voice for the owner, or returns -1 when none is left; a sounding voice is not
// taken away from its source.
int AudioSystem::Acquire(AudioSource* owner) {
  for (int i = 0; i < static_cast<int>(_voices.size()); ++i)
    if (!_voices[i]->active && !_voices[i]->owner) {
      _voices[i]->owner = owner;
      return i;
    }
  return -1;
}

// One buffer per unstreamed clip, shared by the voices that play it. A voice holds its clip while
// it sounds, so a buffer whose clip has expired is on no source and can be deleted.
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
  // A rendered clip is rendered whole here, on its first use, and the caller waits for it.
  const std::vector<std::int16_t> rendered = clip->rendered() ? clip->AllSamples() : std::vector<std::int16_t>{};
  const auto& samples = clip->rendered() ? rendered : clip->samples();
  alBufferData(buffer, FormatOf(*clip), samples.data(), static_cast<ALsizei>(samples.size() * sizeof(std::int16_t)),
               clip->sampleRate());
  _buffers.push_back({clip, clip->id(), buffer});
  return buffer;
}

// Queues the next piece of a streamed clip and returns false when there is none. Unmixed, the
// buffer argument goes unused.
bool AudioSystem::QueueStreamBuffer(Voice& v, unsigned buffer) {
  if (v.streamDone) return false;
  // Unmixed, a buffer only counts the frames the stream would have given (nothing is rendered).
  const long frames = _mixing ? v.stream->Read(v.staging, kStreamBufferFrames)
                              : std::min<long>(kStreamBufferFrames, v.clip->lengthFrames() - v.readFrame);
  if (frames <= 0) {
    v.streamDone = true;
    return false;
  }
  if (_mixing) {
    alBufferData(buffer, FormatOf(*v.clip), v.staging, static_cast<ALsizei>(frames * v.clip->channels() * 2),
                 v.clip->sampleRate());
    alSourceQueueBuffers(v.source, 1, &buffer);
    v.bufferFrames[v.BufferIndex(buffer)] = frames;
  } else {
    v.clock.Queue(frames);
  }
  v.readFrame += frames;
  // If buffers held 4096 frames, a clip of 10000 would go as 4096, 4096 and 1808. After the short
  // piece a loop starts again at 0, and any other stream is done.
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
  // Clears the previous sound before its clip is replaced; the owner stays, so a restart keeps the
  // voice.
  Silence(v);
  v.clip = std::move(clip);
  v.active = true;
  v.loop = loop;
  v.streaming = v.clip->streamed();
  v.streamDone = false;
  v.readFrame = v.playedFrames = 0;
  v.gain = std::max(0.0f, gain);
  v.pitch = ClampPitch(pitch);
  if (_mixing && v.source)
    StartSource(v, 0);
  else
    StartClock(v);
}

void AudioSystem::StartClock(Voice& v) {
  // The step combines the pitch with the clip's and the output's rates, because the clock is
  // advanced in output frames but stands in clip frames.
  v.clock.SetStep(v.pitch, v.clip->sampleRate(), sampleRate());
  if (!v.streaming) {
    v.clock.PlayClip(v.clip->lengthFrames(), v.loop);
    return;
  }
  for (int i = 0; i < kStreamBuffers; ++i)
    if (!QueueStreamBuffer(v, 0)) break;
  v.clock.PlayQueue();
}

// Plays the voice's clip on its source from `atFrame` (a frame of the clip).
void AudioSystem::StartSource(Voice& v, long atFrame) {
  alSourcef(v.source, AL_GAIN, v.gain);
  alSourcef(v.source, AL_PITCH, v.pitch);
  if (v.streaming) {
    v.stream = v.clip->OpenStream(v.loop);
    // A stream joined halfway reads its way to where the voice stands.
    for (long skipped = 0; skipped < atFrame;) {
      const long n = v.stream->Read(v.staging, std::min<long>(kStreamBufferFrames, atFrame - skipped));
      if (n <= 0) break;
      skipped += n;
    }
    v.readFrame = atFrame;
    if (!v.streamBuffersMade) {
      alGenBuffers(kStreamBuffers, v.streamBuffers);
      v.streamBuffersMade = true;
    }
    // Streams loop by queueing the clip's start again. A looping source would repeat its own queue
    // and never report a buffer as processed.
    alSourcei(v.source, AL_LOOPING, AL_FALSE);
    // Stops at the first piece that is missing, so a short clip leaves some buffers unqueued.
    for (ALuint b : v.streamBuffers)
      if (!QueueStreamBuffer(v, b)) break;
  } else {
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(BufferFor(v.clip)));
    alSourcei(v.source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
    // Joins a clip midway; streams have read their way there already.
    if (atFrame > 0) alSourcei(v.source, AL_SAMPLE_OFFSET, static_cast<ALint>(atFrame));
  }
  alSourcePlay(v.source);
}

// A one-way switch for loopback output, and no change when mixing is already on.
void AudioSystem::StartMixing() {
  if (_mixing || output() != AudioOutput::Loopback) return;
  _mixing = true;
  // The voices sounding now go on from where their clocks stand, now on their sources.
  for (auto& voice : _voices) {
    Voice& v = *voice;
    if (!v.active) continue;
    // At least 1, so that an empty clip does not divide by zero below.
    const long length = std::max(1L, v.clip->lengthFrames());
    // A looping stream's count runs over many passes: with 2300 frames played, 50 more consumed
    // and a length of 1000, the voice stands at 350.
    const long at = (v.streaming ? v.playedFrames + v.clock.consumed() : v.clock.offset()) % length;
    v.clock.Stop();
    v.streamDone = false;
    // Time adds the source's offset to this for a stream, so the position goes on from the same
    // place after the switch.
    v.playedFrames = at;
    StartSource(v, at);
  }
}

void AudioSystem::StartCapture() {
  StartMixing();
  _capturing = true;
  _captured.clear();
}

void AudioSystem::Release(int index) {
  if (index < 0 || index >= static_cast<int>(_voices.size())) return;
  Voice& v = *_voices[static_cast<std::size_t>(index)];
  Silence(v);
  // Tells the source that its voice is gone, but only if it still refers to this one.
  if (v.owner && v.owner->_voice == index) v.owner->_voice = -1;
  v.owner = nullptr;
}

void AudioSystem::Silence(Voice& v) {
  v.clock.Stop();
  if (v.source && _mixing) {
    // Stop comes first, as OpenAL rejects a buffer change on a playing source. Both calls precede
    // the clip's reset below, so BufferFor cannot meet an expired clip whose buffer is still
    // attached.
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
  long offset = 0;
  if (_mixing && v.source) {
    ALint at = 0;
    // For a stream this offset counts from the start of the present queue, so the frames of
    // buffers already taken back are added below.
    alGetSourcei(v.source, AL_SAMPLE_OFFSET, &at);
    offset = at;
  } else {
    offset = v.clock.offset();
  }
  const long frame = v.streaming ? v.playedFrames + offset : offset;
  return static_cast<float>(frame % std::max(1L, v.clip->lengthFrames())) / static_cast<float>(v.clip->sampleRate());
}

void AudioSystem::Update(Voice& v) {
  const bool mixed = _mixing && v.source;
  if (v.owner) {
    float gain = v.owner->EffectiveGain();
    float pitch = ClampPitch(v.owner->pitch);
    // OpenAL is called only when a value has changed since the last update.
    if (mixed && gain != v.gain) alSourcef(v.source, AL_GAIN, gain);
    if (mixed && pitch != v.pitch) alSourcef(v.source, AL_PITCH, pitch);
    v.gain = gain;
    v.pitch = pitch;
  }
  if (!mixed) {
    v.clock.SetStep(v.pitch, v.clip->sampleRate(), sampleRate());
    if (!v.streaming) return;
    // Each turn takes back one finished piece and queues the next, until the clock returns 0.
    while (const long frames = v.clock.UnqueueProcessed()) {
      v.playedFrames += frames;
      QueueStreamBuffer(v, 0);
    }
    if (!v.clock.playing() && v.clock.queued() > 0) v.clock.PlayQueue();  // ran dry after a long frame
    return;
  }
  if (!v.streaming) return;
  ALint processed = 0;
  alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
  while (processed-- > 0) {
    ALuint b = 0;
    alSourceUnqueueBuffers(v.source, 1, &b);
    // Read before the refill, which overwrites this buffer's frame count with that of its new
    // piece.
    v.playedFrames += v.bufferFrames[v.BufferIndex(b)];
    QueueStreamBuffer(v, b);
  }
  ALint state = 0, queued = 0;
  // A source that plays out its whole queue stops by itself, and queueing more does not restart
  // it. An empty queue is left stopped.
  alGetSourcei(v.source, AL_SOURCE_STATE, &state);
  alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
  if (state != AL_PLAYING && queued > 0) alSourcePlay(v.source);  // ran dry after a long frame
}

void AudioSystem::Render() {
  // Comes before the mixing, so that new gains and refilled buffers already count in this frame.
  for (auto& v : _voices)
    if (v->active) Update(*v);
  if (output() != AudioOutput::Device) {
    // This frame's share of output frames, the same whether it is mixed or only counted.
    _pendingFrames += static_cast<double>(eng::Time::unscaledDeltaTime()) * sampleRate();
    // The fraction is carried over: at 44100 Hz a frame of 1/64 s is worth 689.0625, so 689 go out
    // and 0.0625 waits, making one extra frame every 16. Over time the output keeps pace with the
    // game.
    const int frames = static_cast<int>(_pendingFrames);
    if (frames > 0) {
      _pendingFrames -= frames;
      if (_mixing) {
        MixLoopback(frames);
      } else {
        for (auto& v : _voices)
          if (v->active) v->clock.Advance(frames);
      }
    }
  }
  // Voices whose sound has ended go back to the pool.
  for (int i = 0; i < static_cast<int>(_voices.size()); ++i) {
    Voice& v = *_voices[static_cast<std::size_t>(i)];
    if (!v.active) continue;
    bool ended = false;
    if (!_mixing || !v.source) {
      // A stream whose clock has stopped with pieces still to come has only run dry, so it is not
      // ended.
      ended = (!v.streaming || v.streamDone) && !v.clock.playing();
    } else {
      ALint state = 0, queued = 0, processed = 0;
      alGetSourcei(v.source, AL_SOURCE_STATE, &state);
      if (v.streaming) {
        alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
        alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
        // Either sign is enough once the last piece is queued: the source no longer plays, or
        // every queued buffer has been processed.
        ended = v.streamDone && (state != AL_PLAYING || queued == processed);
      } else {
        ended = state == AL_STOPPED;
      }
    }
    // Also resets the owner's voice index, so the source no longer reports that it is playing.
    if (ended) Release(i);
  }
}

// Two floats per frame, for interleaved stereo. The mix goes to the open file and the capture
// alike, and the capture grows until it is taken.
void AudioSystem::MixLoopback(int frames) {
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
  // The file is opened before mixing starts, so a failure leaves the voices on their clocks.
  if (!_wav.Open(path, sampleRate(), 2, error)) return false;
  StartMixing();
  return true;
}

// Mixing stays on after the file is closed.
void AudioSystem::CloseCaptureFile() { _wav.Close(); }

std::vector<float> AudioSystem::TakeCaptured() {
  std::vector<float> out;
  // The swap leaves the capture empty but still running, so the next call returns only what was
  // mixed since.
  out.swap(_captured);
  return out;
}

}  // namespace eng
