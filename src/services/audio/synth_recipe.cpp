/*
 * Turns recipe JSON into the synthesiser's Sound and Score through nested key tables. The
 * instrument table serves both the layers of a sound and the instruments of a score. ReadSound
 * fills plain records that carry the defaults, then converts them and drops layers without notes.
 * ReadScore fills a ScoreSheet and lets BuildScore decide whether it makes a tune. The tables are
 * initialised from top to bottom, so one that uses another must stay below it.
 */
#include "services/audio/synth_recipe.h"

#include <array>
#include <optional>

#include "platform/audio/synth/notation.h"

namespace game::synth_recipe {
namespace {
using eng::synth::Envelope;
using eng::synth::Instrument;
using eng::synth::ScorePart;
namespace s = settings;

// The tables pass these names without any enum values beside them, so a name's position ties it to
// its enumerator. Keep each list in the order of its enum.
constexpr std::array<std::string_view, 5> kWaveNames{"sine", "triangle", "square", "saw", "noise"};
constexpr std::array<std::string_view, 4> kFilterNames{"none", "lowpass", "highpass", "bandpass"};
constexpr std::array<std::string_view, 5> kRoleNames{"pad", "arp", "bass", "melody", "drum"};

// A field of the instrument's sound, or of its envelope.
template <class T>
auto Sound(T Instrument::*field) {
  // The keys belong to a ScorePart, but these fields sit one level deeper in its sound, which a
  // plain member pointer cannot reach. The explicit reference return type matters: without it the
  // lambda would return a copy, and a value written to it would be lost.
  return [field](ScorePart& p) -> T& { return p.sound.*field; };
}
// The same for the envelope, which lies two levels down, in sound.amp.
auto Amp(float Envelope::*field) {
  return [field](ScorePart& p) -> float& { return p.sound.amp.*field; };
}

// A note name ("C5", "Bb3") as its MIDI number, or as its frequency.
std::optional<int> Midi(std::string_view name) { return eng::synth::ParseNote(name); }
// A name that cannot be parsed stays nullopt and never becomes a frequency.
std::optional<float> NoteHz(std::string_view name) {
  auto midi = eng::synth::ParseNote(name);
  return midi ? std::optional(eng::synth::NoteHz(static_cast<float>(*midi))) : std::nullopt;
}
const std::string kNoteAccepts = "a note name such as \"C5\" or \"Bb3\"";
std::string ShowHz(float hz) { return s::ShowNumber(hz) + " Hz"; }
// Writes a MIDI number as a name with sharps only: 58 has remainder 10 and octave 58 / 12 - 1 = 3,
// so it reads "A#3", never "Bb3". Adding 12 before the second remainder keeps the array index
// within 0 to 11 for negative numbers, whose C++ remainder can be negative.
std::string NoteName(int midi) {
  static constexpr std::array<const char*, 12> kNames{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  return kNames[static_cast<std::size_t>((midi % 12 + 12) % 12)] + std::to_string(midi / 12 - 1);
}

// Every instrument, of a score or of a sound's layer; the part keys (role, octave, note,
// stepsPerBeat) only matter in a score.
const s::Table<ScorePart> kInstrumentKeys{{
    s::Enum("wave", Sound(&Instrument::wave), kWaveNames),
    s::Number("pulseWidth", Sound(&Instrument::pulseWidth), s::Within(0, 1)),
    s::Number("detuneCents", Sound(&Instrument::detuneCents)),
    s::Number("sub", Sound(&Instrument::subLevel), s::AtLeast(0)),
    s::Number("noise", Sound(&Instrument::noiseLevel), s::AtLeast(0)),
    s::Number("attack", Amp(&Envelope::attack), s::AtLeast(0.0005)),
    s::Number("decay", Amp(&Envelope::decay), s::AtLeast(0.001)),
    s::Number("sustain", Amp(&Envelope::sustain), s::Between(0, 1)),
    s::Number("release", Amp(&Envelope::release), s::AtLeast(0.002)),
    s::Enum("filter", Sound(&Instrument::filter), kFilterNames),
    s::Number("cutoffHz", Sound(&Instrument::cutoffHz), s::Above(0)),
    s::Number("resonance", Sound(&Instrument::resonance), s::Above(0)),
    s::Number("filterEnvHz", Sound(&Instrument::filterEnvHz)),
    s::Number("dropSemitones", Sound(&Instrument::pitchDropSemitones)),
    s::Number("dropSeconds", Sound(&Instrument::pitchDropSeconds), s::Above(0)),
    s::Number("vibratoCents", Sound(&Instrument::vibratoCents), s::AtLeast(0)),
    s::Number("vibratoHz", Sound(&Instrument::vibratoHz), s::AtLeast(0)),
    s::Number("vibratoDelay", Sound(&Instrument::vibratoDelay), s::AtLeast(0)),
    s::Number("gain", Sound(&Instrument::gain), s::AtLeast(0)),
    s::Number("pan", Sound(&Instrument::pan), s::Between(-1, 1)),
    s::Enum("role", &ScorePart::role, kRoleNames),
    s::Number("octave", &ScorePart::octave, s::Between(0, 8)),
    s::Choice("note", &ScorePart::note, kNoteAccepts, Midi, NoteName),
    s::Number("stepsPerBeat", &ScorePart::stepsPerBeat, s::AtLeast(1)),
}};

// One note of a sound; "note" and "hz" set the same pitch, as do "toNote" and "toHz".
struct NoteRecord {
  // Start of the note in seconds, as the synthesiser's startSeconds takes it.
  float at = 0;
  float seconds = 0.1f;
  float hz = 440;
  float toHz = 0;  // 0: no glide
  float velocity = 1;
};
// The lower limit on "toHz" excludes 0, which leaves 0 free to mean that no glide was given.
const s::Table<NoteRecord> kNoteKeys{{
    s::Number("at", &NoteRecord::at, s::AtLeast(0)),
    s::Number("seconds", &NoteRecord::seconds, s::Between(0.001, 10)),
    s::Number("hz", &NoteRecord::hz, s::Above(0)),
    s::Choice("note", &NoteRecord::hz, kNoteAccepts, NoteHz, ShowHz),
    s::Number("toHz", &NoteRecord::toHz, s::Above(0)),
    s::Choice("toNote", &NoteRecord::toHz, kNoteAccepts, NoteHz, ShowHz),
    s::Number("velocity", &NoteRecord::velocity, s::AtLeast(0)),
}};

// The instrument is a whole ScorePart so that the shared instrument table can fill it. ToSound
// takes only its sound member, so a role or octave written in a layer is read and then dropped.
struct LayerRecord {
  ScorePart instrument;
  std::vector<NoteRecord> notes;
};
const s::Table<LayerRecord> kLayerKeys{{
    s::Nested("instrument", &LayerRecord::instrument, kInstrumentKeys),
    s::Required(s::List("notes", &LayerRecord::notes, kNoteKeys, 1)),
}};

struct SoundRecord {
  float peak = 0.7f;
  std::vector<LayerRecord> layers;
};
const s::Table<SoundRecord> kSoundRecordKeys{{
    s::Number("peak", &SoundRecord::peak, s::Between(0.05, 0.98)),
    s::Required(s::List("layers", &SoundRecord::layers, kLayerKeys, 1)),
}};

// Only "bars" is required. Chords and lines are kept as text here, and their notation is left to
// BuildScore.
const s::Table<eng::synth::ScoreSection> kSectionKeys{{
    s::Required(s::Number("bars", &eng::synth::ScoreSection::bars, s::Between(1, 256))),
    s::Text("chords", &eng::synth::ScoreSection::chords, true),
    s::TextMap("lines", &eng::synth::ScoreSection::lines),
}};

// Instruments and sections may have any name, and this table does not compare the entries of
// "form" with the section names.
const s::Table<eng::synth::ScoreSheet> kScoreKeys{{
    s::Number("tempo", &eng::synth::ScoreSheet::tempo, s::Between(20, 300)),
    s::Number("beatsPerBar", &eng::synth::ScoreSheet::beatsPerBar, s::Between(1, 16)),
    s::Number("gain", &eng::synth::ScoreSheet::gain, s::AtLeast(0)),
    s::Number("reverb", &eng::synth::ScoreSheet::reverb, s::Between(0, 1)),
    s::Required(s::Dictionary("instruments", &eng::synth::ScoreSheet::instruments, "an instrument name",
                              s::AnyName, kInstrumentKeys)),
    s::Required(s::Dictionary("sections", &eng::synth::ScoreSheet::sections, "a section name", s::AnyName,
                              kSectionKeys)),
    s::Required(s::TextList("form", &eng::synth::ScoreSheet::form)),
}};

eng::synth::Sound ToSound(const SoundRecord& record) {
  eng::synth::Sound sound;
  sound.peak = record.peak;
  for (const auto& l : record.layers) {
    eng::synth::Sound::Layer layer{l.instrument.sound, {}};
    for (const auto& n : l.notes) {
      eng::synth::ScoreNote note;
      note.startSeconds = n.at;
      note.seconds = n.seconds;
      note.hz = n.hz;
      // Without a glide the target equals the start, so the pitch holds: 440 with toHz 0 becomes
      // 440 to 440, while toHz 880 rises an octave.
      note.toHz = n.toHz > 0 ? n.toHz : n.hz;
      note.velocity = n.velocity;
      layer.notes.push_back(note);
    }
    sound.layers.push_back(std::move(layer));
  }
  return sound;
}
}  // namespace

bool ReadSound(const nlohmann::json& parameters, eng::synth::Sound& out, std::string& error,
               const settings::Report& report) {
  // The output is overwritten even when the result is false; it then holds the peak and no layers.
  out = ToSound(kSoundRecordKeys.Read(parameters, report));
  // One layer without notes does not spoil the sound: of two layers the other still plays. The
  // read fails only when none is left.
  std::erase_if(out.layers, [](const auto& layer) { return layer.notes.empty(); });
  if (out.layers.empty()) {
    error = "a sound needs layers with notes";
    return false;
  }
  return true;
}

bool ReadScore(const nlohmann::json& root, eng::synth::Score& out, std::string& error, const settings::Report& report) {
  // Problems with single keys go to the report, while the result and the error text come from
  // BuildScore alone.
  return eng::synth::BuildScore(kScoreKeys.Read(root, report), out, error);
}

std::vector<std::string> SoundKeyNames() { return kSoundRecordKeys.KeyNames(); }
std::vector<std::string> ScoreKeyNames() { return kScoreKeys.KeyNames(); }

}  // namespace game::synth_recipe
