#pragma once
// The audio system: the device, a small pool of voices (OpenAL sources) that the audio sources
// borrow while they sound, the streaming of long clips, and, without a sound card, the loopback
// mix of every frame.
//
//   window:    the default output device plays; if there is none the game plays on in silence
//              (logged once) through the loopback device, whose mix is dropped
//   headless:  the loopback device mixes each frame's share of samples into memory once someone
//              listens (a WAV file, a test's capture); until then nothing is mixed or synthesised
//              and each voice keeps time on its own clock (voice_clock.h), which ends every sound
//              on the frame the mix would have, so that runs replay the same either way
//
// Once a frame (the engine's Render phase) it refills the streams, applies gains and pitches that
// changed, frees the voices whose sound ended and, on the loopback device, renders the frame's mix.
// Streams are refilled from clip data in small buffers, so no frame waits on a large upload.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/wav_writer.h"
#include "platform/core/engine.h"

namespace eng {

class AudioSource;

class AudioSystem : public EngineSystem {
 public:
  static constexpr int kMaxVoices = AudioDevice::kSources;
  static constexpr int kStreamBuffers = 8;
  static constexpr int kStreamBufferFrames = 1024;

  AudioSystem();
  ~AudioSystem() override;
  // The running engine's audio system, created on first use.
  static AudioSystem& Get();

  int Order() const override { return 900; }
  void Render() override;

  AudioOutput output() const { return _device.output(); }
  int sampleRate() const { return _device.sampleRate(); }
  int voicesInUse() const;

  // Loopback only: the mix also goes to this WAV file from now on (closed with the system or by
  // CloseCaptureFile). False with `error` when the file cannot be written or there is no loopback.
  bool OpenCaptureFile(const std::string& path, std::string& error);
  void CloseCaptureFile();
  const WavWriter& captureFile() const { return _wav; }
  // Loopback only: keeps the mix in memory from now on (tests).
  void StartCapture();
  // Whether OpenAL mixes the voices: always on a sound device, on the loopback device from the
  // first capture on (for good).
  bool mixing() const { return _mixing; }
  // The captured mix since StartCapture, interleaved stereo floats.
  std::vector<float> TakeCaptured();

 private:
  friend class AudioSource;
  struct Voice;

  int Acquire(AudioSource* owner);
  void Begin(int voice, AudioClipPtr clip, bool loop, float gain, float pitch);
  void Release(int voice);
  void Silence(Voice& v);
  bool Playing(int voice) const;
  float Time(int voice) const;
  void Update(Voice& v);
  bool QueueStreamBuffer(Voice& v, unsigned buffer);
  unsigned BufferFor(const AudioClipPtr& clip);
  void StartClock(Voice& v);
  void StartSource(Voice& v, long atFrame);
  void StartMixing();
  void MixLoopback(int frames);

  AudioDevice _device;
  std::vector<std::unique_ptr<Voice>> _voices;
  struct CachedBuffer {
    std::weak_ptr<AudioClip> clip;
    std::uint64_t id;
    unsigned buffer;
  };
  std::vector<CachedBuffer> _buffers;  // one whole buffer per short clip played
  WavWriter _wav;
  bool _capturing = false;
  bool _mixing = false;
  std::vector<float> _captured, _mix;
  double _pendingFrames = 0;
};

}  // namespace eng
