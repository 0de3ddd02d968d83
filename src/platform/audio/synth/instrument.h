#pragma once
// The synthesiser's instruments and the voice that plays one note of one: an oscillator (band-
// limited saw and square, triangle, sine, noise), an optional detuned twin and sub-octave, an
// attack-decay-sustain-release envelope, a state-variable filter whose cutoff can follow the
// envelope, a falling pitch at the start (drums, zaps), vibrato, and a place in the stereo field.
#include <cstdint>

namespace eng::synth {

enum class Wave { Sine, Triangle, Square, Saw, Noise };
enum class FilterType { None, LowPass, HighPass, BandPass };

struct Envelope {
  float attack = 0.005f;   // seconds to full level
  float decay = 0.1f;      // seconds from full level to the sustain level
  float sustain = 0.7f;    // 0..1, held until the note's end
  float release = 0.1f;    // seconds to silence after the note's end
};

struct Instrument {
  Wave wave = Wave::Sine;
  float pulseWidth = 0.5f;   // square: share of the cycle that is high
  float detuneCents = 0;     // a second oscillator this far above (0: none)
  float subLevel = 0;        // level of a sine an octave below
  float noiseLevel = 0;      // white noise mixed in (on top of the wave)
  Envelope amp;
  FilterType filter = FilterType::None;
  float cutoffHz = 8000;
  float resonance = 0.7f;    // the filter's Q
  float filterEnvHz = 0;     // added to the cutoff at full envelope level
  float pitchDropSemitones = 0;  // starts this much higher ...
  float pitchDropSeconds = 0.05f;  // ... and falls to the note over this time
  float vibratoCents = 0;
  float vibratoHz = 5;
  float vibratoDelay = 0.2f;  // seconds before vibrato sets in
  float gain = 0.5f;
  float pan = 0;              // -1 left .. 1 right
};

// One sounding note. Frequencies glide exponentially from `hz` to `toHz` over the note when they
// differ. Times are in frames from the note's start.
class Voice {
 public:
  Voice(const Instrument& instrument, float hz, float toHz, long lengthFrames, float velocity, int sampleRate,
        std::uint32_t seed);
  // Adds frames [from, from + count) of this note to interleaved output, `channels` 1 or 2.
  void Render(float* out, long from, long count, int channels);
  long endFrame() const { return _length + _releaseFrames; }

 private:
  float Level(long frame);
  float Oscillator(float& phase, float dt);
  const Instrument* _instrument;
  float _hz, _glide, _logGlide;  // _glide: the frequency the glide has reached
  long _length, _releaseFrames;
  float _velocity, _rate;
  float _phase = 0, _phase2 = 0, _subPhase = 0;
  float _releaseLevel = -1;
  float _ic1 = 0, _ic2 = 0;  // filter state
  float _g = 0, _k = 1;
  std::uint32_t _noise;
  float _panLeft, _panRight;
};

}  // namespace eng::synth
