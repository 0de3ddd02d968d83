// The synthesiser's recipes as the data files write them.
#include "services/audio/synth_recipe.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using nlohmann::json;

// Runs one of the two readers with a report attached and returns each problem as "path: text". The
// reader's own result and its error text are dropped here, so a test that cares about them calls
// the reader itself.
std::vector<std::string> Problems(const json& j, bool score) {
  std::vector<settings::Problem> problems;
  eng::synth::Score tune;
  eng::synth::Sound sound;
  std::string error;
  if (score)
    synth_recipe::ReadScore(j, tune, error, settings::Report("tune.json", problems));
  else
    synth_recipe::ReadSound(j, sound, error, settings::Report("audio.json", problems));
  std::vector<std::string> out;
  for (const auto& p : problems) out.push_back(p.key + ": " + p.what);
  return out;
}

TEST(SynthRecipe, BrokenScoresAreRefusedWithTheReason) {
  // A faulty recipe and a piece of the error text it must give. The text is searched for, not
  // compared whole, so the wording around it may change. These faults leave nothing to play,
  // unlike the faulty keys of the next test, which fall back to defaults.
  struct Case {
    const char* json;
    const char* says;
  } cases[] = {
      {R"({"instruments": {}, "sections": {}, "form": []})", "sections and a form"},
      {R"({"instruments": {"a": {}}, "sections": {"s": {"bars": 1, "lines": {"b": "C4:1"}}}, "form": ["s"]})",
       "unknown instrument \"b\""},
      {R"({"instruments": {"a": {}}, "sections": {"s": {"bars": 1, "lines": {"a": "C4:x"}}}, "form": ["s"]})",
       "bad token"},
      {R"({"instruments": {"a": {}}, "sections": {"s": {"bars": 1}}, "form": ["t"]})", "unknown section"},
      {R"({"instruments": {"a": {}}, "sections": {"s": {}}, "form": ["s"]})", "1 to 256 bars"},
  };
  for (auto& c : cases) {
    eng::synth::Score score;
    std::string error;
    EXPECT_FALSE(synth_recipe::ReadScore(json::parse(c.json), score, error)) << c.json;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

// A misspelt, mistyped or out-of-range key is reported by its path and keeps its default; the tune
// still plays.
TEST(SynthRecipe, FaultyKeysAreReportedWhereTheyAre) {
  const json tune = json::parse(R"({"tempo": 400, "beats_per_bar": 3, "instruments": {
      "lead": {"role": "kazoo", "wave": "square", "pulseWidth": 1.5, "note": "H2", "octave": 4.5}},
    "sections": {"s": {"bars": 1, "lines": {"lead": 3}}}, "form": ["s"]})");
  eng::synth::Score score;
  std::string error;
  // The read succeeds even though the only line of the section is lost: a number where a text
  // belongs makes the reader fall back to no lines at all.
  EXPECT_TRUE(synth_recipe::ReadScore(tune, score, error)) << error;
  // The lists are compared whole and in order, sorted by path, so a report too many, such as one
  // for the valid "wave", fails as surely as one missing.
  const std::vector<std::string> expected{
      "beats_per_bar: unknown key, ignored (did you mean \"beatsPerBar\"?)",
      "instruments.lead.note: expected a note name such as \"C5\" or \"Bb3\", not \"H2\"; the default \"C2\" is used",
      "instruments.lead.octave: expected a whole number from 0 to 8, not 4.5; the default 4 is used",
      "instruments.lead.pulseWidth: expected a number between 0 and 1, ends excluded, not 1.5; the default 0.5 is used",
      "instruments.lead.role: expected one of \"pad\", \"arp\", \"bass\", \"melody\", \"drum\", not \"kazoo\"; the "
      "default \"melody\" is used",
      "sections.s.lines: expected an object of texts, not {\"lead\":3}; the default 0 texts is used",
      "tempo: expected a number from 20 to 300, not 400; the default 120 is used",
  };
  EXPECT_EQ(Problems(tune, true), expected);

  const json sound = json::parse(R"({"peak": 1, "layers": [{"instrument": {"filter": "notch"},
      "notes": [{"note": "C5", "toNote": "C6", "seconds": 0}]}]})");
  const std::vector<std::string> soundExpected{
      "layers[0].instrument.filter: expected one of \"none\", \"lowpass\", \"highpass\", \"bandpass\", not \"notch\"; "
      "the default \"none\" is used",
      "layers[0].notes[0].seconds: expected a number from 0.001 to 10, not 0; the default 0.1 is used",
      "peak: expected a number from 0.05 to 0.98, not 1; the default 0.7 is used",
  };
  EXPECT_EQ(Problems(sound, false), soundExpected);
}

TEST(SynthRecipe, ANoteIsNamedOrGivenInHertzAndGlidesOnlyWhenAsked) {
  eng::synth::Sound sound;
  std::string error;
  ASSERT_TRUE(synth_recipe::ReadSound(json::parse(R"({"layers": [{"notes": [
      {"note": "A4"}, {"hz": 300, "toHz": 150}, {"hz": 300, "toNote": "A3"}, {"at": 0.5, "seconds": 0.2}]}]})"),
                                      sound, error))
      << error;
  ASSERT_EQ(sound.layers.size(), 1u);
  const auto& notes = sound.layers[0].notes;
  // Stops the test here if a note is missing, since the lines below index up to notes[3].
  ASSERT_EQ(notes.size(), 4u);
  EXPECT_NEAR(notes[0].hz, 440, 1e-3);
  // An end pitch equal to the start means no glide. It is compared exactly because it must be the
  // same number, not a second conversion of the name.
  EXPECT_EQ(notes[0].toHz, notes[0].hz);
  EXPECT_EQ(notes[1].toHz, 150);
  // The two ways of giving a pitch mix within one note: it starts at 300 Hz and glides to A3, 220
  // Hz.
  EXPECT_NEAR(notes[2].toHz, 220, 1e-3);
  // A note with neither name nor frequency gets 440 Hz.
  EXPECT_EQ(notes[3].hz, 440);
  EXPECT_DOUBLE_EQ(notes[3].startSeconds, 0.5);
  // A sound without layers and a layer without notes are both refused, not read as silence.
  EXPECT_FALSE(synth_recipe::ReadSound(json::parse(R"({"layers": []})"), sound, error));
  EXPECT_FALSE(synth_recipe::ReadSound(json::parse(R"({"layers": [{"notes": []}]})"), sound, error));
}

// A tune is synthesised while it plays, by the render thread ahead of the voice or by the voice
// itself when it gets ahead, in slices of any size; it must come out the same however it is sliced
// and on every pass of a loop, so that headless runs replay exactly.
TEST(SynthRecipe, ATuneIsTheSameHoweverItIsSlicedAndOnEveryLoop) {
  eng::synth::Score score;
  std::string error;
  ASSERT_TRUE(synth_recipe::ReadScore(json::parse(R"({"tempo": 180, "reverb": 0.3, "instruments": {
      "lead": {"role": "melody", "wave": "square", "filter": "lowpass", "filterEnvHz": 2000, "vibratoCents": 20},
      "pad": {"role": "pad", "wave": "saw", "detuneCents": 8, "attack": 0.2, "filter": "lowpass"},
      "kick": {"role": "drum", "dropSemitones": 24, "wave": "sine"}},
    "sections": {"s": {"bars": 2, "chords": "C:4 Am:4", "lines": {"lead": "E5:1 G5:0.5 C6:2.5", "pad": "", "kick": "x...x..."}}},
    "form": ["s"]})"),
                                      score, error))
      << error;
  auto clip = eng::synth::ScoreClip("tune", score);
  const std::vector<std::int16_t> expected = clip->AllSamples();
  // Lengths are counted in frames and a frame holds two samples, left and right, hence the factor
  // 2 here and in the reads below.
  ASSERT_EQ(expected.size(), static_cast<std::size_t>(clip->lengthFrames() * 2));
  eng::AudioClip::PrepareInBackground(clip);
  // Reads one pass from the stream and returns its samples. The slice size is taken by reference
  // and carries on from pass to pass, so each pass is cut at other places than the one before.
  auto readPass = [&](eng::ClipStream& stream, long& size) {
    std::vector<std::int16_t> pass, chunk(static_cast<std::size_t>(eng::ClipStream::kAheadFrames * 2));
    // The read comes before the test because a looping stream still stands at its end when the
    // second pass begins; testing first would return an empty pass. A read may give fewer frames
    // than asked for, so n frames are kept, not size.
    do {
      const long n = stream.Read(chunk.data(), size);
      pass.insert(pass.end(), chunk.begin(), chunk.begin() + n * 2);
      // Gives uneven sizes: 1, 10, 37, 118, 361, 1090, 3277, 1640 and so on. The result lies
      // between 7 and 4105, so it is never zero, and the chunk must have room for 4105 frames.
      size = size * 3 % 4099 + 7;
    } while (stream.position() < clip->lengthFrames());
    return pass;
  };
  long size = 1;
  auto prepared = clip->OpenStream(true);  // its opening rendered in the background
  EXPECT_EQ(readPass(*prepared, size), expected);
  EXPECT_EQ(readPass(*prepared, size), expected) << "the second pass of the loop";
  // A second stream on the same clip, this time without looping and with the slice size wherever
  // the earlier passes left it.
  auto fresh = clip->OpenStream(false);
  EXPECT_EQ(readPass(*fresh, size), expected);
  // Room for the two stereo frames asked for below.
  std::int16_t after[4];
  EXPECT_EQ(fresh->Read(after, 2), 0) << "a stream that does not loop ends";
}

}  // namespace
}  // namespace game
