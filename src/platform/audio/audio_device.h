#pragma once
// The OpenAL Soft device and context the game plays through: the default output device in a
// window, or the loopback device (ALC_SOFT_loopback), which mixes into memory when asked, so that
// headless runs and tests use the same mixing with no sound card.
#include <string>
#include <vector>

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace eng {

enum class AudioOutput {
  Device,    // the default output device plays the mix
  Loopback,  // the mix is rendered into memory, frame by frame
  None,      // no OpenAL context at all: sources only keep time
};

class AudioDevice {
 public:
  static constexpr int kLoopbackRate = 44100;
  // The sources a context is made for: the game's voices. OpenAL Soft makes room for every source
  // (256 by default) and its effect sends up front, megabytes the game never plays through.
  static constexpr int kSources = 32;

  ~AudioDevice();
  // Opens the default output device, or the loopback device. On failure output() is None and
  // `error` says why.
  bool OpenOutput(std::string& error);
  bool OpenLoopback(std::string& error);
  void Close();

  AudioOutput output() const { return _output; }
  int sampleRate() const { return _rate; }
  std::string deviceName() const;
  // Loopback only: mixes `frames` stereo frames of interleaved floats into `out`.
  void Render(float* out, int frames);

 private:
  bool MakeContext(const int* attributes, std::string& error);
  ALCdevice_struct* _device = nullptr;
  ALCcontext_struct* _context = nullptr;
  AudioOutput _output = AudioOutput::None;
  int _rate = kLoopbackRate;
  void* _renderSamples = nullptr;  // alcRenderSamplesSOFT
};

}  // namespace eng
