#pragma once
// Tunes and sounds as data, and the renderers that turn them into clips. The game reads both from
// its data files (the keys are described in assets/README.md); the engine only sees these structs.
//
// A score is a sheet of instruments, sections and a form (the order the sections play in). Each
// instrument has a role that says how it reads its line in a section (only instruments named in a
// section's lines play in it; lines and chords repeat to fill the section):
//   Pad     holds each chord of the section, voiced around its octave; the line is ignored
//   Arp     walks the chord tones: "STEP up" or "STEP updown" (STEP in beats)
//   Bass    a rhythm of chord degrees, repeated each bar: "1:1 5:0.5 8:0.5 b:2" (1 root, 3, 5,
//           8 octave, b the slash bass, r rest), played from its octave
//   Melody  notes: "E5:1 D5:0.5 r:0.5"
//   Drum    steps ("x" hit, "o" soft, "." nothing), stepsPerBeat a beat, on the instrument's note
//
// The end of a score fades to silence over its last tenth of a second and its start fades in over
// two milliseconds, so that it follows itself or another tune without a click.
//
// A sound, for short effects, is layers of notes on instruments, rendered whole and scaled so that
// its loudest sample is `peak`.
#include <map>
#include <memory>
#include <optional>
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

enum class PartRole { Pad, Arp, Bass, Melody, Drum };

// One instrument of a score: its sound and how it reads its lines.
struct ScorePart {
  Instrument sound;
  PartRole role = PartRole::Melody;
  int octave = 4;          // pads, arps and basses play from this octave
  int note = 36;           // a drum's MIDI note (C2)
  float stepsPerBeat = 4;  // a drum line's steps in one beat
};

struct ScoreSection {
  int bars = 0;                               // 1..256
  std::string chords;                         // "C:4 G:4 Am:4 F:4"
  std::map<std::string, std::string> lines;  // instrument name: its line
};

struct ScoreSheet {
  float tempo = 120;       // beats a minute, 20..300
  float beatsPerBar = 4;   // 1..16
  float gain = 0.5f;
  float reverb = 0.15f;    // 0..1
  std::map<std::string, ScorePart> instruments;
  std::map<std::string, ScoreSection> sections;
  std::vector<std::string> form;  // section names, in playing order
};

// The notes of a sheet; false with `error` naming what is wrong.
bool BuildScore(const ScoreSheet& sheet, Score& out, std::string& error);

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
// The sound rendered whole (mono, 44.1 kHz).
std::vector<float> RenderSound(const Sound& sound, int sampleRate = 44100);

// The same render a slice at a time (for load steps that must stay short): the samples come out
// as RenderSound makes them however the slices fall.
class SoundRenderer {
 public:
  explicit SoundRenderer(const Sound& sound, int sampleRate = 44100);
  SoundRenderer(const SoundRenderer&) = delete;  // its voice points into its own copy of the sound
  SoundRenderer& operator=(const SoundRenderer&) = delete;
  // Renders up to `frames` more frames of the notes; true once every note is rendered.
  bool RenderSome(long frames);
  bool done() const { return _layer >= _sound.layers.size(); }
  // About the frames of all the sound's notes together: the work RenderSome spreads.
  static long NoteFrames(const Sound& sound, int sampleRate = 44100);
  // The frames of the finished sound: to the end of its last note's release.
  static long Length(const Sound& sound, int sampleRate = 44100);
  int sampleRate() const { return _rate; }
  // Renders what is left and gives the finished samples (levelled and faded), once.
  std::vector<float> Finish();

 private:
  Sound _sound;
  int _rate;
  std::vector<float> _out;
  std::size_t _layer = 0, _note = 0;
  std::optional<Voice> _voice;  // the note being rendered
  long _noteAt = 0;             // its frames rendered so far
  std::uint32_t _seed = 12345;
};
AudioClipPtr SoundClip(std::string name, const Sound& sound, int sampleRate = 44100);
// The same clip, rendered only once something first asks for its samples: a run that nobody
// listens to only needs its length.
AudioClipPtr SoundClipRenderedOnDemand(std::string name, const Sound& sound, int sampleRate = 44100);
// The clip of a sound rendered (or partly rendered) by `renderer`, which it finishes.
AudioClipPtr SoundClip(std::string name, SoundRenderer& renderer);

}  // namespace eng::synth
