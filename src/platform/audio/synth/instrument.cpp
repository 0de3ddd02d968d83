/*
 * Turns one note into samples, frame by frame: the frame's pitch is worked out first, then the
 * wave, its detuned twin, the sub-octave and the noise are summed, filtered and scaled by the
 * envelope. Render drives this, asking Level for the envelope and Oscillator for the wave. Phases,
 * glide, noise and filter state carry over from one Render call to the next, so a note's blocks
 * must be rendered in order, without gaps or repeats.
 */
#include "platform/audio/synth/instrument.h"

#include <algorithm>
#include <cmath>

namespace eng::synth {
namespace {
constexpr float kPi = 3.14159265358979f;

// The polynomial correction that takes the alias out of a hard edge at phase 0.
float PolyBlep(float t, float dt) {
  // Bends the samples within one step of the edge: just after it the result climbs from -1 to 0,
  // just before it from 0 to 1. With dt 0.01 and t 0.005 the scaled t is 0.5 and the result -0.25,
  // which lifts a saw from -0.99 to -0.74.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}
}  // namespace

// Keeps only a pointer to the instrument, which must outlive the voice. The release is at least
// one frame because Level divides by it, and the seed is made odd because a xorshift state of 0
// would stay 0.
Voice::Voice(const Instrument& instrument, float hz, float toHz, long lengthFrames, float velocity, int sampleRate,
             std::uint32_t seed)
    : _instrument(&instrument),
      _hz(hz),
      _glide(hz),
      _logGlide(hz > 0 && toHz > 0 && lengthFrames > 0 ? std::log(toHz / hz) / static_cast<float>(lengthFrames) : 0),
      _length(std::max(1L, lengthFrames)),
      _releaseFrames(std::max(1L, static_cast<long>(instrument.amp.release * static_cast<float>(sampleRate)))),
      _velocity(velocity),
      _rate(static_cast<float>(sampleRate)),
      _noise(seed | 1u) {
  // Constant-power panning, scaled so that the centre is 1 on both sides; hard left gives 1.414
  // and 0.
  float angle = (std::clamp(instrument.pan, -1.0f, 1.0f) + 1.0f) * kPi * 0.25f;
  _panLeft = std::cos(angle) * 1.41421356f;
  _panRight = std::sin(angle) * 1.41421356f;
}

float Voice::Level(long frame) {
  const Envelope& e = _instrument->amp;
  auto held = [&](long at) {
    float t = static_cast<float>(at) / _rate;
    if (t < e.attack) return t / e.attack;
    if (t < e.attack + e.decay)
      return 1.0f - (1.0f - e.sustain) * (1.0f - std::exp(-4.0f * (t - e.attack) / e.decay)) / (1.0f - std::exp(-4.0f));
    return e.sustain;
  };
  if (frame < _length) return held(frame);
  // A note that ends during its attack fades from the level it had reached: cut at half the
  // attack, it starts its release at 0.5 and halfway through is at 0.5 * 0.25 = 0.125.
  if (_releaseLevel < 0) _releaseLevel = held(_length);
  float r = 1.0f - static_cast<float>(frame - _length) / static_cast<float>(_releaseFrames);
  return r <= 0 ? 0.0f : _releaseLevel * r * r;
}

float Voice::Oscillator(float& phase, float dt) {
  float t = phase;
  phase += dt;
  if (phase >= 1.0f) phase -= std::floor(phase);
  switch (_instrument->wave) {
    case Wave::Sine: return std::sin(2.0f * kPi * t);
    case Wave::Triangle: return 4.0f * std::fabs(t - 0.5f) - 1.0f;
    case Wave::Saw: return 2.0f * t - 1.0f - PolyBlep(t, dt);
    case Wave::Square: {
      float pw = std::clamp(_instrument->pulseWidth, 0.05f, 0.95f);
      float s = t < pw ? 1.0f : -1.0f;
      // The phase counted from the falling edge at pw, so that the same correction serves there:
      // with pw 0.25, t 0.25 gives u 0.
      float u = t + 1.0f - pw;
      u -= std::floor(u);
      // Less the pulse's own offset, 2 pw - 1, so that a narrow pulse does not push the wave off centre.
      return s + PolyBlep(t, dt) - PolyBlep(u, dt) - (2.0f * pw - 1.0f);
    }
    case Wave::Noise: break;
  }
  _noise ^= _noise << 13;
  _noise ^= _noise >> 17;
  _noise ^= _noise << 5;
  return static_cast<float>(_noise) / 2147483648.0f - 1.0f;
}

// `from` is negative when the note starts inside the block: with -100 the first sample lands at
// output frame 100.
void Voice::Render(float* out, long from, long count, int channels) {
  const Instrument& in = *_instrument;
  const long end = std::min(from + count, endFrame());
  const float glideStep = std::exp(_logGlide);
  const float vibratoDepth = in.vibratoCents / 1200.0f * 0.6931472f;  // exp2(x) ~ 1 + x ln 2 for a few cents
  long f = std::max(0L, from);
  // The envelope is exact every 16 frames of the note and straight in between. Like everything
  // else here it depends only on the note's own frame count, never on where a block begins, so a
  // clip comes out the same however it is sliced.
  constexpr long kEnvelopeStep = 16;
  long gridAt = f / kEnvelopeStep * kEnvelopeStep;
  float levelFrom = Level(gridAt), levelTo = Level(gridAt + kEnvelopeStep);
  for (; f < end; ++f) {
    if (f >= gridAt + kEnvelopeStep) {
      gridAt += kEnvelopeStep;
      levelFrom = levelTo;
      levelTo = Level(gridAt + kEnvelopeStep);
    }
    const float level = levelFrom + (levelTo - levelFrom) * static_cast<float>(f - gridAt) / kEnvelopeStep;
    const float t = static_cast<float>(f) / _rate;
    float hz = _glide;
    // The release holds the pitch the glide ended on.
    if (f < _length) _glide *= glideStep;
    if (in.pitchDropSemitones != 0 && t < 4 * in.pitchDropSeconds)
      hz *= std::exp2(in.pitchDropSemitones / 12.0f * std::exp(-t / std::max(0.001f, in.pitchDropSeconds)));
    if (in.vibratoCents > 0 && t > in.vibratoDelay)
      hz *= 1.0f + vibratoDepth * std::sin(2.0f * kPi * in.vibratoHz * (t - in.vibratoDelay));
    const float dt = std::min(hz / _rate, 0.49f);
    float s = Oscillator(_phase, dt);
    if (in.detuneCents != 0) s = 0.5f * (s + Oscillator(_phase2, dt * std::exp2(in.detuneCents / 1200.0f)));
    if (in.subLevel > 0) {
      s += in.subLevel * std::sin(2.0f * kPi * _subPhase);
      _subPhase += dt * 0.5f;
      if (_subPhase >= 1.0f) _subPhase -= 1.0f;
    }
    if (in.noiseLevel > 0) {
      _noise ^= _noise << 13;
      _noise ^= _noise >> 17;
      _noise ^= _noise << 5;
      s += in.noiseLevel * (static_cast<float>(_noise) / 2147483648.0f - 1.0f);
    }
    if (in.filter != FilterType::None) {
      // Trapezoidal state-variable filter; its coefficient is refreshed every 32 frames.
      if ((f & 31) == 0 || _g == 0) {
        // The ceiling keeps tan short of its pole at half the sample rate.
        float cutoff = std::clamp(in.cutoffHz + in.filterEnvHz * level, 20.0f, _rate * 0.45f);
        _g = std::tan(kPi * cutoff / _rate);
        _k = 1.0f / std::max(0.1f, in.resonance);
      }
      float a1 = 1.0f / (1.0f + _g * (_g + _k));
      float v3 = s - _ic2;
      float v1 = a1 * _ic1 + _g * a1 * v3;
      float v2 = _ic2 + _g * v1;
      _ic1 = 2 * v1 - _ic1;
      _ic2 = 2 * v2 - _ic2;
      s = in.filter == FilterType::LowPass ? v2 : in.filter == FilterType::BandPass ? v1 : s - _k * v1 - v2;
    }
    s *= level * in.gain * _velocity;
    if (channels == 2) {
      out[2 * (f - from)] += s * _panLeft;
      out[2 * (f - from) + 1] += s * _panRight;
    } else {
      out[f - from] += s;
    }
  }
}

}  // namespace eng::synth
