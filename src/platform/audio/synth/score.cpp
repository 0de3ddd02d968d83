/*
 * Turns written music and layered sound effects into audio clips. For music, BuildScore walks the
 * form, AddSection appends each section's notes in seconds, and ScoreClip hands the sorted result
 * to a ScoreRenderer, which mixes it block by block with reverb and fades. Sound effects go
 * through SoundRenderer instead: it adds their notes one at a time into a single mono buffer, in
 * slices if wanted, and Finish then levels the whole. Both paths play their notes with Voice and
 * seed its noise from the note's place in the order, so rendering again gives the same samples.
 */
#include "platform/audio/synth/score.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>

#include "platform/audio/synth/notation.h"

namespace eng::synth {
namespace {

// Pitch classes placed in the octave window starting at `low` (MIDI), sorted: neighbouring
// chords then share most of their notes, as a keyboard player would voice them.
std::vector<int> Voicing(const Chord& chord, int low) {
  std::vector<int> notes;
  for (int interval : chord.intervals) {
    int pc = (chord.root + interval) % 12;
    // The doubled modulo keeps the distance in 0..11 although pc - low is usually negative. For C
    // major with low 55, C lands on 60, E on 64 and G on 55, which sorts to 55, 60, 64.
    int n = low + ((pc - low) % 12 + 12) % 12;
    notes.push_back(n);
  }
  std::sort(notes.begin(), notes.end());
  notes.erase(std::unique(notes.begin(), notes.end()), notes.end());
  return notes;
}

// `start` counts beats from the beginning of the whole score, not of the section.
struct TimedChord {
  double start, beats;
  Chord chord;
  bool rest = false;  // "r": no chord sounds
};

// Reads one section's lines into notes starting at `startBeat`.
bool AddSection(const ScoreSection& section, double startBeat, float beatsPerBar, double secondsPerBeat,
                const std::map<std::string, std::pair<int, const ScorePart*>>& parts, std::vector<ScoreNote>& notes,
                double& sectionBeats, std::string& error) {
  const int bars = section.bars;
  if (bars <= 0 || bars > 256) {
    error = "a section needs 1 to 256 bars";
    return false;
  }
  sectionBeats = bars * static_cast<double>(beatsPerBar);
  const double endBeat = startBeat + sectionBeats;
  auto at = [&](double beat) { return beat * secondsPerBeat; };
  // Keeps notes inside the section: one that would start at or past the end is dropped, and one
  // that crosses it is shortened. In a section ending at beat 32, a 4-beat note at beat 30 lasts 2
  // beats. The frequency is passed twice because score notes do not glide.
  auto add = [&](double beat, double beats, float hz, float velocity, int instrument) {
    if (beat >= endBeat) return;
    beats = std::min(beats, endBeat - beat);
    notes.push_back({at(beat), beats * secondsPerBeat, hz, hz, velocity, instrument});
  };

  std::vector<TimedChord> chords;
  if (const std::string& line = section.chords; !line.empty()) {
    auto tokens = ParseLine(line, error);
    if (tokens.empty()) {
      if (error.empty()) error = "empty chords";
      return false;
    }
    // The chord line repeats until the section is full: "C:4 G:4" over 16 beats plays C, G, C, G.
    // The inner loop runs through its last pass to the end, so a bad chord is reported even where
    // it lies beyond the section.
    for (double beat = startBeat; beat < endBeat;)
      for (auto& t : tokens) {
        auto chord = t.what == "r" ? std::optional<Chord>(Chord{}) : ParseChord(t.what);
        if (!chord) {
          error = "bad chord \"" + t.what + "\"";
          return false;
        }
        // Rests are stored too; without them chordAt would find the chord before the rest and keep
        // it sounding.
        if (beat < endBeat) chords.push_back({beat, std::min<double>(t.beats, endBeat - beat), *chord, t.what == "r"});
        beat += t.beats;
      }
  }
  auto chordAt = [&](double beat) -> const Chord* {
    // Searches backwards for the latest chord that has begun. The small tolerance absorbs the
    // rounding that builds up when beats are summed in steps, so a note meant to fall on a chord
    // change gets the new chord.
    for (auto it = chords.rbegin(); it != chords.rend(); ++it)
      if (it->start <= beat + 1e-9) return it->rest ? nullptr : &it->chord;
    return nullptr;
  };

  for (const auto& [name, line] : section.lines) {
    auto found = parts.find(name);
    if (found == parts.end()) {
      error = "a line for an unknown instrument \"" + name + "\"";
      return false;
    }
    const int index = found->second.first;
    const ScorePart& part = *found->second.second;
    // A pad takes its notes from the chords alone and ignores the text of its own line. With
    // octave 4 the voicing window starts at 48 + 7 = 55.
    if (part.role == PartRole::Pad) {
      for (auto& c : chords)
        if (!c.rest)
          for (int n : Voicing(c.chord, part.octave * 12 + 7)) add(c.start, c.beats, NoteHz(static_cast<float>(n)), 0.8f, index);
    } else if (part.role == PartRole::Arp) {
      float step = 0.5f;
      char pattern[16] = "up";
      // The line is a step in beats and then a pattern, such as "0.25 updown". What is not read
      // keeps its default, and the step has to come first, since the scan stops at the first
      // mismatch. The width of 15 leaves room in the buffer for the terminator.
      std::sscanf(line.c_str(), "%f %15s", &step, pattern);
      // The floor also keeps the loop below moving when the line gives a zero or negative step.
      step = std::max(0.125f, step);
      int i = 0;
      for (double beat = startBeat; beat < endBeat - 1e-9; beat += step, ++i) {
        const Chord* c = chordAt(beat);
        // The step counter still advances during a rest, so the pattern and its accents stay tied
        // to the beat.
        if (!c) continue;
        auto tones = Voicing(*c, (part.octave + 1) * 12);
        // The lowest tone again an octave up completes the run; a triad gives four tones.
        tones.push_back(tones.front() + 12);
        int count = static_cast<int>(tones.size());
        int k = i % count;
        if (std::string(pattern) == "updown") {
          // Up and back without repeating either end: four tones make a cycle of 6, and i = 0..5
          // picks 0, 1, 2, 3, 2, 1.
          int cycle = 2 * count - 2;
          k = i % cycle;
          if (k >= count) k = cycle - k;
        }
        add(beat, step, NoteHz(static_cast<float>(tones[static_cast<std::size_t>(k)])), (i % 2) ? 0.75f : 1.0f, index);
      }
    } else if (part.role == PartRole::Bass || part.role == PartRole::Melody) {
      auto tokens = ParseLine(line, error);
      if (tokens.empty()) {
        if (error.empty()) error = "an empty line for \"" + name + "\"";
        return false;
      }
      // The line repeats like the chords, but this loop stops at the section's end, so tokens
      // beyond it are not checked.
      for (double beat = startBeat; beat < endBeat - 1e-9;)
        for (auto& t : tokens) {
          if (beat >= endBeat - 1e-9) break;
          if (t.what != "r") {
            float midi = 0;
            if (part.role == PartRole::Melody) {
              auto n = ParseNote(t.what);
              if (!n) {
                error = "bad note \"" + t.what + "\"";
                return false;
              }
              midi = static_cast<float>(*n);
            } else {
              if (chords.empty()) {
                error = "a bass line in a section without chords";
                return false;
              }
              const Chord* c = chordAt(beat);
              if (!c) {  // a rest in the chords
                // The beat has to move on here as well, or the tokens that follow would sound too
                // early.
                beat += t.beats;
                continue;
              }
              // Semitones above the root. The -1 for "3" only marks the degree as known: the third
              // is read from the chord below, so it is 3 in a minor chord and 4 in a major one.
              static const std::map<std::string, int> kDegrees = {{"1", 0}, {"3", -1}, {"5", 7}, {"8", 12}};
              auto d = kDegrees.find(t.what);
              // "b", the chord's bass note, is not in the table; its branch below comes before the
              // one that reads `d`.
              if (t.what != "b" && d == kDegrees.end()) {
                error = "bad bass degree \"" + t.what + "\"";
                return false;
              }
              // With octave 2 the base is 36, so over an F chord "1" is 41, "5" is 48 and "8" is
              // 53.
              int base = part.octave * 12 + 12;
              int root = base + c->root;
              if (t.what == "b")
                midi = static_cast<float>(base + c->bass);
              else if (t.what == "3")
                midi = static_cast<float>(root + c->intervals[1 % c->intervals.size()]);
              else
                midi = static_cast<float>(root + d->second);
            }
            add(beat, t.beats, NoteHz(midi), 1.0f, index);
          }
          beat += t.beats;
        }
    } else if (part.role == PartRole::Drum) {
      // An empty pattern has no character to read, and the wrap below would divide by its length
      // of 0.
      if (line.empty()) continue;
      const double step = 1.0 / part.stepsPerBeat;
      std::size_t i = 0;
      // One character per step, starting over when the pattern runs out: at 4 steps a beat,
      // "x...o..." covers two beats, loud on the first and softer on the second. Other characters
      // are silent steps.
      for (double beat = startBeat; beat < endBeat - 1e-9; beat += step, i = (i + 1) % line.size()) {
        char c = line[i];
        if (c == 'x' || c == 'o') add(beat, step, NoteHz(static_cast<float>(part.note)), c == 'x' ? 1.0f : 0.55f, index);
      }
    }
  }
  return true;
}

// A small stereo reverb: four damped combs and two all-passes a side, as in the classic designs.
class Reverb {
 public:
  explicit Reverb(int rate) {
    const float scale = static_cast<float>(rate) / 44100.0f;
    static constexpr int kComb[4] = {1116, 1188, 1277, 1356};
    static constexpr int kAllPass[2] = {556, 441};
    for (int side = 0; side < 2; ++side) {
      // The delay lengths are given for 44100 Hz and scaled to the real rate: at 48000, 1116
      // becomes 1214. The right side's delays are 23 samples longer before scaling, so the two
      // sides do not echo alike.
      for (int i = 0; i < 4; ++i) _comb[side][i].assign(static_cast<std::size_t>((kComb[i] + 23 * side) * scale), 0.0f);
      for (int i = 0; i < 2; ++i) _allPass[side][i].assign(static_cast<std::size_t>((kAllPass[i] + 23 * side) * scale), 0.0f);
    }
  }
  void Process(float* stereo, long frames, float wet) {
    for (long f = 0; f < frames; ++f) {
      // Read before the loop over the sides, since that loop overwrites both samples of the frame.
      const float input = (stereo[2 * f] + stereo[2 * f + 1]) * 0.5f * 0.3f;
      for (int side = 0; side < 2; ++side) {
        float out = 0;
        for (int i = 0; i < 4; ++i) {
          auto& buf = _comb[side][i];
          std::size_t& pos = _combPos[side][i];
          float y = buf[pos];
          // A one-pole low-pass inside the loop, so high frequencies die away sooner. Together
          // with the feedback of 0.8 it keeps each round trip quieter than the last.
          _damp[side][i] = y * 0.75f + _damp[side][i] * 0.25f;
          buf[pos] = input + _damp[side][i] * 0.8f;
          if (++pos >= buf.size()) pos = 0;
          out += y;
        }
        for (int i = 0; i < 2; ++i) {
          auto& buf = _allPass[side][i];
          std::size_t& pos = _allPassPos[side][i];
          float b = buf[pos];
          buf[pos] = out + b * 0.5f;
          out = b - out;
          if (++pos >= buf.size()) pos = 0;
        }
        // The dry sound gives up at most half its level: wet 0.3 mixes 0.85 of it with 0.3 of the
        // reverb, and wet 0 leaves it unchanged.
        stereo[2 * f + side] = stereo[2 * f + side] * (1.0f - wet * 0.5f) + out * wet;
      }
    }
  }

 private:
  std::array<std::array<std::vector<float>, 4>, 2> _comb;
  std::array<std::array<std::vector<float>, 2>, 2> _allPass;
  std::array<std::array<std::size_t, 4>, 2> _combPos{};
  std::array<std::array<std::size_t, 2>, 2> _allPassPos{};
  std::array<std::array<float, 4>, 2> _damp{};
};

// Streams a score in consecutive blocks: each Render continues at _position, starts the voices
// that fall due and drops those that have ended. It can only move forward, so playing from the
// start again takes a new renderer.
class ScoreRenderer : public ClipRenderer {
 public:
  // Every pass over the clip reads the one score its clip keeps.
  ScoreRenderer(std::shared_ptr<const Score> score, int rate)
      : _shared(std::move(score)), _score(*_shared), _rate(rate), _reverb(rate) {
    _length = Length(_score, rate);
  }
  static long Length(const Score& score, int rate) { return static_cast<long>(score.seconds * rate); }
  void Render(float* out, long frames) override {
    // Voices add to the buffer, so it has to start silent.
    std::fill(out, out + 2 * frames, 0.0f);
    const long blockEnd = _position + frames;
    while (_next < _score.notes.size()) {
      const ScoreNote& n = _score.notes[_next];
      long start = static_cast<long>(n.startSeconds * _rate);
      // The notes are sorted by start, so the first one past this block ends the search; an
      // unsorted score would have notes held up behind a later one.
      if (start >= blockEnd) break;
      _voices.push_back({start, Voice(_score.instruments[static_cast<std::size_t>(n.instrument)], n.hz, n.toHz,
                                      static_cast<long>(n.seconds * _rate), n.velocity, _rate,
                                      static_cast<std::uint32_t>(_next * 2654435761u))});
      ++_next;
    }
    // The offset is negative for a note that starts within this block, and Voice::Render then
    // leaves the frames before it alone.
    for (auto& [start, voice] : _voices) voice.Render(out, _position - start, frames, 2);
    std::erase_if(_voices, [&](auto& v) { return v.first + v.second.endFrame() <= blockEnd; });
    _reverb.Process(out, frames, _score.reverb);
    // At 48000 Hz these are 96 and 4800 frames. The fades come after the reverb, so its tail and
    // any release cut off by the score's end also reach zero, exactly at the last frame.
    const long fadeIn = _rate / 500, fadeOut = _rate / 10;
    for (long f = 0; f < frames; ++f) {
      const long at = _position + f;
      float g = _score.gain;
      if (at < fadeIn) g *= static_cast<float>(at) / static_cast<float>(fadeIn);
      if (at > _length - fadeOut) g *= std::max(0.0f, static_cast<float>(_length - 1 - at) / static_cast<float>(fadeOut));
      out[2 * f] *= g;
      out[2 * f + 1] *= g;
    }
    _position = blockEnd;
  }

 private:
  // Must stay declared before _score, which refers to what this pointer owns. Voices hold pointers
  // to that score's instruments, so it has to live as long as they do.
  std::shared_ptr<const Score> _shared;
  const Score& _score;
  int _rate;
  long _length = 0, _position = 0;
  std::size_t _next = 0;
  std::vector<std::pair<long, Voice>> _voices;
  Reverb _reverb;
};

}  // namespace

// On failure `error` says why, and `score` may already hold part of the music, so it should not be
// used.
bool BuildScore(const ScoreSheet& sheet, Score& score, std::string& error) {
  if (sheet.tempo < 20 || sheet.tempo > 300 || sheet.beatsPerBar < 1 || sheet.beatsPerBar > 16) {
    error = "tempo must be 20..300 and beatsPerBar 1..16";
    return false;
  }
  const double secondsPerBeat = 60.0 / sheet.tempo;
  score = {};
  score.gain = sheet.gain;
  score.reverb = std::clamp(sheet.reverb, 0.0f, 1.0f);
  std::map<std::string, std::pair<int, const ScorePart*>> parts;
  for (const auto& [name, part] : sheet.instruments) {
    // The index is taken before the push, so it matches the instrument's place in
    // score.instruments. The pointer leads into `sheet` and is used only during this call.
    parts[name] = {static_cast<int>(score.instruments.size()), &part};
    score.instruments.push_back(part.sound);
  }
  if (sheet.sections.empty() || sheet.form.empty()) {
    error = "a score needs sections and a form";
    return false;
  }
  if (sheet.instruments.empty()) {
    error = "a score needs instruments";
    return false;
  }
  double beat = 0;
  // A section named more than once is read again at its new beat, which is how repeats are
  // written.
  for (const auto& name : sheet.form) {
    auto s = sheet.sections.find(name);
    if (s == sheet.sections.end()) {
      error = "the form names an unknown section";
      return false;
    }
    double beats = 0;
    if (!AddSection(s->second, beat, sheet.beatsPerBar, secondsPerBeat, parts, score.notes, beats, error)) {
      error = "section \"" + name + "\": " + error;
      return false;
    }
    beat += beats;
  }
  // Notes arrive line by line, but ScoreRenderer needs them by start time. A stable sort leaves
  // simultaneous notes in a fixed order, and so fixes the index that seeds each one's noise.
  std::stable_sort(score.notes.begin(), score.notes.end(),
                   [](auto& a, auto& b) { return a.startSeconds < b.startSeconds; });
  // The length comes from the bars, so a rest at the end counts.
  score.seconds = beat * secondsPerBeat;
  return true;
}

AudioClipPtr ScoreClip(std::string name, Score score, int sampleRate) {
  // Has to be read before the score is moved from on the next line.
  const long length = ScoreRenderer::Length(score, sampleRate);
  auto shared = std::make_shared<const Score>(std::move(score));
  return AudioClip::Rendered(std::move(name), sampleRate, 2, length,
                             [shared, sampleRate] { return std::make_unique<ScoreRenderer>(shared, sampleRate); });
}

SoundRenderer::SoundRenderer(const Sound& sound, int sampleRate) : _sound(sound), _rate(sampleRate) {
  _out.assign(static_cast<std::size_t>(Length(_sound, sampleRate)), 0.0f);
}

// The end of the last note to fall silent, release included; the extra frame makes up for the
// truncation.
long SoundRenderer::Length(const Sound& sound, int sampleRate) {
  long length = 0;
  for (auto& layer : sound.layers)
    for (auto& n : layer.notes)
      length = std::max(length, static_cast<long>((n.startSeconds + n.seconds + layer.instrument.amp.release) * sampleRate) + 1);
  return length;
}

// The total work for RenderSome rather than the duration: two one-second notes starting together,
// each with a release of 0.1 s, count for about 2.2 s here but only 1.1 s in Length.
long SoundRenderer::NoteFrames(const Sound& sound, int sampleRate) {
  long frames = 0;
  for (auto& layer : sound.layers)
    for (auto& n : layer.notes) frames += static_cast<long>((n.seconds + layer.instrument.amp.release) * sampleRate) + 1;
  return frames;
}

bool SoundRenderer::RenderSome(long frames) {
  // The notes one after another, each whole before the next, as RenderSound adds them: every
  // sample sums its notes in the same order, so the samples are the same however it is sliced.
  while (frames > 0 && _layer < _sound.layers.size()) {
    const auto& layer = _sound.layers[_layer];
    if (_note >= layer.notes.size()) {
      ++_layer;
      _note = 0;
      continue;
    }
    const ScoreNote& n = layer.notes[_note];
    const long start = static_cast<long>(n.startSeconds * _rate);
    if (!_voice) {
      // The step gives each note different noise, and since notes are taken in a fixed order it is
      // the same noise each time.
      _voice.emplace(layer.instrument, n.hz, n.toHz, static_cast<long>(n.seconds * _rate), n.velocity, _rate, _seed += 7919);
      _noteAt = 0;
    }
    // A note adds nothing past its release.
    const long length = std::min(static_cast<long>(_out.size()) - start, _voice->endFrame());
    // What the budget or the note allows, whichever is less. A 1000-frame note under a budget of
    // 600 takes 600 now and 400 in the next call, which then has 200 left for the next note.
    const long count = std::min(frames, length - _noteAt);
    if (count > 0) _voice->Render(_out.data() + start + _noteAt, _noteAt, count, 1);
    _noteAt += std::max(0L, count);
    frames -= std::max(0L, count);
    if (_noteAt >= length) {
      _voice.reset();
      ++_note;
    }
  }
  return done();
}

// Renders whatever RenderSome has not yet done and moves the buffer out, so the result can be
// taken only once.
std::vector<float> SoundRenderer::Finish() {
  while (!RenderSome(std::numeric_limits<long>::max())) {
  }
  std::vector<float> out = std::move(_out);
  _out.clear();
  // Remove any offset the waves left, then bring the loudest sample to the authored peak.
  double mean = 0;
  for (float s : out) mean += s;
  mean /= std::max<std::size_t>(1, out.size());
  float peak = 0;
  for (float& s : out) {
    s -= static_cast<float>(mean);
    peak = std::max(peak, std::fabs(s));
  }
  // A silent sound has no peak to scale by and stays silent.
  if (peak > 0)
    for (float& s : out) s *= _sound.peak / peak;
  // A short fade at both ends so that the sound never starts or stops on a step.
  const std::size_t fade = std::min<std::size_t>(out.size() / 2, static_cast<std::size_t>(_rate / 1000));
  // The outermost samples become exactly 0. Capping the fade at half the length keeps the two
  // ramps from overlapping in a very short sound.
  for (std::size_t i = 0; i < fade; ++i) {
    float g = static_cast<float>(i) / static_cast<float>(fade);
    out[i] *= g;
    out[out.size() - 1 - i] *= g;
  }
  return out;
}

std::vector<float> RenderSound(const Sound& sound, int sampleRate) { return SoundRenderer(sound, sampleRate).Finish(); }

// For a renderer already advanced in slices with RenderSome: only the remaining notes and the
// levelling are done here.
AudioClipPtr SoundClip(std::string name, SoundRenderer& renderer) {
  return AudioClip::FromSamples(std::move(name), renderer.sampleRate(), 1, renderer.Finish());
}

AudioClipPtr SoundClip(std::string name, const Sound& sound, int sampleRate) {
  return AudioClip::FromSamples(std::move(name), sampleRate, 1, RenderSound(sound, sampleRate));
}

namespace {
// Hands out a finished sound's samples in order; the sound is rendered whole at the first call,
// since levelling needs all of it.
class FinishedSoundRenderer final : public ClipRenderer {
 public:
  FinishedSoundRenderer(std::shared_ptr<const Sound> sound, int sampleRate) : _sound(std::move(sound)), _rate(sampleRate) {}
  void Render(float* out, long frames) override {
    if (!_rendered) {
      _samples = RenderSound(*_sound, _rate);
      _rendered = true;
    }
    // Clamped so that a request past the end copies nothing.
    const long n = std::clamp(static_cast<long>(_samples.size()) - _at, 0L, frames);
    std::copy_n(_samples.begin() + _at, n, out);
    _at += n;
  }

 private:
  std::shared_ptr<const Sound> _sound;
  int _rate;
  std::vector<float> _samples;
  long _at = 0;
  bool _rendered = false;
};
}  // namespace

AudioClipPtr SoundClipRenderedOnDemand(std::string name, const Sound& sound, int sampleRate) {
  // Its own copy, because rendering happens later, when the caller's sound may be gone.
  auto shared = std::make_shared<const Sound>(sound);
  // The length is known without rendering, and SoundRenderer sizes its buffer by the same
  // function, so the clip and its samples agree.
  return AudioClip::Rendered(std::move(name), sampleRate, 1, SoundRenderer::Length(sound, sampleRate),
                             [shared, sampleRate] { return std::make_unique<FinishedSoundRenderer>(shared, sampleRate); });
}

}  // namespace eng::synth
