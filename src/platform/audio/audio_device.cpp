/*
 * Opens one OpenAL device with its context, either the default output or a loopback device that
 * mixes into memory on request. Both ways first close what is open, then make the context current
 * through MakeContext, and set the output kind last, so a failure at any step leaves it at None.
 * Closing is repeatable, and the destructor relies on it too.
 */
#include "platform/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

namespace eng {
namespace {
// Of AudioDevice::kSources, those meant for stereo clips (the music); OpenAL Soft only counts the sum.
constexpr int kStereoSources = 4;
}  // namespace

AudioDevice::~AudioDevice() { Close(); }

void AudioDevice::Close() {
  if (_context) {
    // The order matters: a context must not be current when it is destroyed, and it goes before
    // its device. Another context that happens to be current is left alone.
    if (alcGetCurrentContext() == _context) alcMakeContextCurrent(nullptr);
    alcDestroyContext(_context);
  }
  if (_device) alcCloseDevice(_device);
  _context = nullptr;
  _device = nullptr;
  _output = AudioOutput::None;
  _renderSamples = nullptr;
}

// `attributes` is a list of key and value pairs ended by a 0. On failure the device is closed as
// well, so callers need only return false.
bool AudioDevice::MakeContext(const int* attributes, std::string& error) {
  _context = alcCreateContext(_device, attributes);
  if (!_context || !alcMakeContextCurrent(_context)) {
    error = "could not create an OpenAL context";
    Close();
    return false;
  }
  // The game is 2D: sources sit on the listener, nothing fades with distance.
  alDistanceModel(AL_NONE);
  return true;
}

bool AudioDevice::OpenOutput(std::string& error) {
  Close();
  _device = alcOpenDevice(nullptr);
  if (!_device) {
    error = "no sound output device could be opened";
    return false;
  }
  // The split adds up to the voices the game uses: 32 - 4 = 28 mono sources and 4 stereo ones.
  const int attributes[] = {ALC_MONO_SOURCES, kSources - kStereoSources, ALC_STEREO_SOURCES, kStereoSources,
                            ALC_MAX_AUXILIARY_SENDS, 0, 0};
  if (!MakeContext(attributes, error)) return false;
  ALCint rate = 0;
  alcGetIntegerv(_device, ALC_FREQUENCY, 1, &rate);
  // The device may run at a rate of its own choosing, so it is asked; the loopback rate stands in
  // when it reports none.
  _rate = rate > 0 ? rate : kLoopbackRate;
  _output = AudioOutput::Device;
  return true;
}

bool AudioDevice::OpenLoopback(std::string& error) {
  Close();
  // Asked of a null device because none is open yet; the functions below belong to this extension
  // and are looked up at run time.
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    error = "OpenAL has no loopback device";
    return false;
  }
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto supported =
      reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  _renderSamples = reinterpret_cast<void*>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !supported || !_renderSamples) {
    error = "OpenAL's loopback functions are missing";
    return false;
  }
  _device = open(nullptr);
  // The format is checked before a context is made, since the attributes below ask for exactly
  // this one. Close copes with either case, a missing device or one that opened but lacks the
  // format.
  if (!_device || !supported(_device, kLoopbackRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    error = "the loopback device cannot render 44.1 kHz float stereo";
    Close();
    return false;
  }
  // Plain stereo, no virtual surround and no output limiter: its make-up gain would lift a muted
  // mix off silence. The game's levels leave headroom instead.
  const int attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                            ALC_FREQUENCY,            kLoopbackRate,   ALC_HRTF_SOFT,        ALC_FALSE,
                            ALC_OUTPUT_LIMITER_SOFT,  ALC_FALSE,       ALC_MONO_SOURCES,     kSources - kStereoSources,
                            ALC_STEREO_SOURCES,       kStereoSources,  ALC_MAX_AUXILIARY_SENDS, 0,
                            0};
  void* render = _renderSamples;
  if (!MakeContext(attributes, error)) return false;
  _renderSamples = render;
  _rate = kLoopbackRate;
  _output = AudioOutput::Loopback;
  return true;
}

std::string AudioDevice::deviceName() const {
  if (!_device) return {};
  const ALCchar* name = alcGetString(_device, ALC_DEVICE_SPECIFIER);
  // A null name becomes an empty string, as a std::string cannot be built from null.
  return name ? name : "";
}

// `out` needs room for two floats per frame. With any other output it is left untouched.
void AudioDevice::Render(float* out, int frames) {
  if (_output != AudioOutput::Loopback || frames <= 0) return;
  reinterpret_cast<LPALCRENDERSAMPLESSOFT>(_renderSamples)(_device, out, frames);
}

}  // namespace eng
