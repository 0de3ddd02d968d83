// The engine's audio layer on the loopback device, and the game's own clips.
#include "platform/audio/audio_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/synth/notation.h"
#include "platform/audio/synth/score.h"
#include "platform/core/game_object.h"

namespace eng {
namespace {

// A clip of a steady 440 Hz sine.
AudioClipPtr Sine(float seconds, int channels = 1) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * 44100) * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.5f * std::sin(2 * 3.14159265f * 440 * static_cast<float>(i / static_cast<std::size_t>(channels)) / 44100);
  return AudioClip::FromSamples("sine", 44100, channels, samples);
}

TEST(AudioMixer, GroupsMultiplyTheirAttenuationsAndGoSilentAtTheFloor) {
  AudioMixer mixer;
  mixer.AddGroup("Master", "", "MasterVolume");
  auto sfx = mixer.AddGroup("SFX", "Master", "SFXControllerVolume");
  EXPECT_FLOAT_EQ(sfx->gain(), 1);
  ASSERT_TRUE(mixer.SetFloat("SFXControllerVolume", -6.0206f));
  ASSERT_TRUE(mixer.SetFloat("MasterVolume", -6.0206f));
  EXPECT_NEAR(sfx->gain(), 0.25f, 1e-4f);
  EXPECT_FALSE(mixer.SetFloat("Nope", 0));
  mixer.SetFloat("MasterVolume", -80);
  EXPECT_EQ(sfx->gain(), 0) << "-80 dB is silence";
  mixer.SetFloat("MasterVolume", -108.7f);
  EXPECT_EQ(sfx->gain(), 0);
}

TEST(AudioSystem, AStreamedClipPlaysThroughAndEndsAndAShortOneLoops) {
  Engine engine;
  auto* object = GameObject::Create("Listener");
  object->AddComponent<AudioListener>();
  auto& streamed = object->AddComponent<AudioSource>();
  streamed.clip = Sine(5.0f, 2);
  ASSERT_TRUE(streamed.clip->streamed());
  auto& looping = object->AddComponent<AudioSource>();
  looping.clip = Sine(0.25f);
  looping.loop = true;
  auto& system = AudioSystem::Get();
  ASSERT_EQ(system.output(), AudioOutput::Loopback);
  streamed.Play();
  looping.Play();
  system.StartCapture();
  engine.RunFrames(60 * 4);
  EXPECT_TRUE(streamed.isPlaying());
  EXPECT_NEAR(streamed.time(), 4.0f, 0.25f);
  auto mix = system.TakeCaptured();
  ASSERT_EQ(mix.size(), 4u * 44100 * 2);
  // No gap while the stream refills: every tenth of a second has sound.
  for (std::size_t at = 0; at + 8820 <= mix.size(); at += 8820) {
    float peak = 0;
    for (std::size_t i = at; i < at + 8820; ++i) peak = std::max(peak, std::fabs(mix[i]));
    ASSERT_GT(peak, 0.3f) << "at frame " << at / 2;
  }
  engine.RunFrames(70);
  EXPECT_FALSE(streamed.isPlaying()) << "the stream ended";
  EXPECT_TRUE(looping.isPlaying());
  EXPECT_EQ(system.voicesInUse(), 1);
  looping.Stop();
  EXPECT_EQ(system.voicesInUse(), 0);
}

TEST(AudioSystem, WritesTheMixToAWavFile) {
  const auto path = std::filesystem::temp_directory_path() / "audio_system_test_mix.wav";
  {
    Engine engine;
    std::string error;
    ASSERT_TRUE(AudioSystem::Get().OpenCaptureFile(path.string(), error)) << error;
    auto& source = GameObject::Create("Listener")->AddComponent<AudioSource>();
    source.PlayOneShot(Sine(0.5f));
    engine.RunFrames(60);
    EXPECT_GT(AudioSystem::Get().captureFile().peak(), 0.2f);  // a mono clip sits in the middle, lower on each side
    EXPECT_EQ(AudioSystem::Get().captureFile().clippedSamples(), 0);
  }
  EXPECT_EQ(std::filesystem::file_size(path), 44u + 44100u * 2 * 2);
  std::filesystem::remove(path);
}

TEST(SynthNotation, ReadsNotesChordsAndLines) {
  EXPECT_EQ(synth::ParseNote("A4"), 69);
  EXPECT_EQ(synth::ParseNote("C4"), 60);
  EXPECT_EQ(synth::ParseNote("Bb3"), 58);
  EXPECT_EQ(synth::ParseNote("G#5"), 80);
  EXPECT_FALSE(synth::ParseNote("H2"));
  EXPECT_FALSE(synth::ParseNote("C"));
  EXPECT_NEAR(synth::NoteHz(69), 440, 1e-3);
  auto chord = synth::ParseChord("Am7/G");
  ASSERT_TRUE(chord);
  EXPECT_EQ(chord->root, 9);
  EXPECT_EQ(chord->intervals, (std::vector<int>{0, 3, 7, 10}));
  EXPECT_EQ(chord->bass, 7);
  EXPECT_FALSE(synth::ParseChord("Cmaj13"));
  std::string error;
  EXPECT_EQ(synth::ParseLine("E5:1 r:0.5", error).size(), 2u);
  EXPECT_TRUE(synth::ParseLine("E5:1 E5", error).empty());
  EXPECT_NE(error.find("\"E5\""), std::string::npos);
}

TEST(SynthScore, BrokenScoresAreRefusedWithTheReason) {
  struct Case {
    const char* json;
    const char* says;
  } cases[] = {
      {R"({"instruments": {}, "sections": {}, "form": []})", "sections and a form"},
      {R"({"instruments": {"a": {"role": "kazoo"}}, "sections": {"s": {"bars": 1}}, "form": ["s"]})", "unknown role"},
      {R"({"instruments": {"a": {}}, "sections": {"s": {"bars": 1, "lines": {"b": "C4:1"}}}, "form": ["s"]})",
       "unknown instrument \"b\""},
      {R"({"instruments": {"a": {}}, "sections": {"s": {"bars": 1, "lines": {"a": "C4:x"}}}, "form": ["s"]})",
       "bad token"},
      {R"({"instruments": {"a": {}}, "sections": {"s": {"bars": 1}}, "form": ["t"]})", "unknown section"},
  };
  for (auto& c : cases) {
    synth::Score score;
    std::string error;
    EXPECT_FALSE(synth::ParseScore(nlohmann::json::parse(c.json), score, error)) << c.json;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

// The render thread and a stream that gets ahead of it cut a tune into different slices; the tune
// must come out the same, so that headless runs replay exactly.
TEST(SynthScore, ATuneIsTheSameHoweverItIsSliced) {
  synth::Score score;
  std::string error;
  ASSERT_TRUE(synth::ParseScore(nlohmann::json::parse(R"({"tempo": 180, "reverb": 0.3, "instruments": {
      "lead": {"role": "melody", "wave": "square", "filter": "lowpass", "filter_env_hz": 2000, "vibrato_cents": 20},
      "pad": {"role": "pad", "wave": "saw", "detune_cents": 8, "attack": 0.2, "filter": "lowpass"},
      "kick": {"role": "drum", "drop_semitones": 24, "wave": "sine"}},
    "sections": {"s": {"bars": 2, "chords": "C:4 Am:4", "lines": {"lead": "E5:1 G5:0.5 C6:2.5", "pad": "", "kick": "x...x..."}}},
    "form": ["s"]})"),
                                score, error))
      << error;
  auto whole = synth::ScoreClip("whole", score);
  auto sliced = synth::ScoreClip("sliced", score);
  const auto& expected = whole->AllSamples();
  for (long size = 1; !sliced->complete(); size = size * 3 % 4099 + 7) sliced->RenderMore(size);
  EXPECT_EQ(sliced->AllSamples(), expected);
}

}  // namespace
}  // namespace eng
