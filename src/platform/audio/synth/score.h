#pragma once
// Tunes and sounds as data, and the renderers that turn them into clips.
//
// A score (JSON):
//   { "tempo": 120, "beats_per_bar": 4, "gain": 0.5, "reverb": 0.2,
//     "instruments": { NAME: INSTRUMENT, ... },
//     "sections": { NAME: { "bars": 8, "chords": "C:4 G:4 Am:4 F:4", "lines": { INSTRUMENT: LINE } } },
//     "form": ["intro", "verse", ...] }
// An instrument's "role" says how it reads its line in a section (only instruments named in a
// section's lines play in it; lines and chords repeat to fill the section):
//   "pad"     holds each chord of the section, voiced around "octave"; the line is ignored
//   "arp"     walks the chord tones: "STEP up" or "STEP updown" (STEP in beats)
//   "bass"    a rhythm of chord degrees, repeated each bar: "1:1 5:0.5 8:0.5 b:2" (1 root, 3, 5,
//             8 octave, b the slash bass, r rest), played from "octave"
//   "melody"  notes: "E5:1 D5:0.5 r:0.5"
//   "drum"    steps ("x" hit, "o" soft, "." nothing), "steps_per_beat" a beat (default 4), on the
//             instrument's "note"
// Instrument keys (all optional): wave ("sine", "triangle", "square", "saw", "noise"), pulse_width,
// detune_cents, sub, noise, attack, decay, sustain, release, filter ("lowpass", "highpass",
// "bandpass"), cutoff_hz, resonance, filter_env_hz, drop_semitones, drop_seconds, vibrato_cents,
// vibrato_hz, vibrato_delay, gain, pan, plus role, octave, note, steps_per_beat.
//
// The end of a score fades to silence over its last tenth of a second and its start fades in over
// two milliseconds, so that it follows itself or another tune without a click.
//
// A sound (JSON), for short effects:
//   { "peak": 0.7, "layers": [ { "instrument": INSTRUMENT,
//       "notes": [ { "at": 0, "seconds": 0.1, "note": "C5" | "hz": 523, "to_note" | "to_hz": ..., "velocity": 1 } ] } ] }
// It is rendered whole and scaled so that its loudest sample is `peak`.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/synth/instrument.h"

namespace eng::synth {

struct ScoreNote {
  double startSeconds = 0, seconds = 0;
  float hz = 440, toHz = 440, velocity = 1;
  int instrument = 0;
};

struct Score {
  std::vector<Instrument> instruments;
  std::vector<ScoreNote> notes;  // by start time
  double seconds = 0;            // the whole tune, tails included
  float gain = 0.5f;
  float reverb = 0.15f;          // wet share
};

// False with `error` naming what is wrong.
bool ParseInstrument(const nlohmann::json& j, Instrument& out, std::string& error);
bool ParseScore(const nlohmann::json& j, Score& out, std::string& error);

// A clip that the score renders as it is needed (stereo, 44.1 kHz).
AudioClipPtr ScoreClip(std::string name, Score score, int sampleRate = 44100);

struct Sound {
  struct Layer {
    Instrument instrument;
    std::vector<ScoreNote> notes;
  };
  std::vector<Layer> layers;
  float peak = 0.7f;
};
bool ParseSound(const nlohmann::json& j, Sound& out, std::string& error);
// The sound rendered whole (mono, 44.1 kHz).
std::vector<float> RenderSound(const Sound& sound, int sampleRate = 44100);
AudioClipPtr SoundClip(std::string name, const Sound& sound, int sampleRate = 44100);

}  // namespace eng::synth
