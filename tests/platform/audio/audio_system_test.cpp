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

#include "support/test_folder.h"

namespace eng {
namespace {

// A clip of a steady 440 Hz sine.
AudioClipPtr Sine(float seconds, int channels = 1) {
  // The frame count is cut to a whole number before the channels multiply it, so the buffer holds
  // complete frames: 0.25 s mono is 11025 samples, 5 s stereo is 220500 frames or 441000 samples.
  std::vector<float> samples(static_cast<std::size_t>(seconds * 44100) * static_cast<std::size_t>(channels));
  // Dividing the sample index by the channel count gives the frame number, so both sides of a
  // stereo frame get the same value and the pitch stays 440 Hz for either layout.
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = 0.5f * std::sin(2 * 3.14159265f * 440 * static_cast<float>(i / static_cast<std::size_t>(channels)) / 44100);
  return AudioClip::FromSamples("sine", 44100, channels, samples);
}

TEST(AudioMixer, GroupsMultiplyTheirAttenuationsAndGoSilentAtTheFloor) {
  AudioMixer mixer;
  mixer.AddGroup("Master", "", "MasterVolume");
  auto sfx = mixer.AddGroup("SFX", "Master", "SFXControllerVolume");
  EXPECT_FLOAT_EQ(sfx->gain(), 1);
  // -6.0206 dB is a factor of 10^(-6.0206/20) = 0.5, so the group and its parent at that level
  // give 0.5 * 0.5 = 0.25.
  ASSERT_TRUE(mixer.SetFloat("SFXControllerVolume", -6.0206f));
  ASSERT_TRUE(mixer.SetFloat("MasterVolume", -6.0206f));
  EXPECT_NEAR(sfx->gain(), 0.25f, 1e-4f);
  EXPECT_FALSE(mixer.SetFloat("Nope", 0));
  mixer.SetFloat("MasterVolume", -80);
  EXPECT_EQ(sfx->gain(), 0) << "-80 dB is silence";
  // Values below the floor must also give exactly zero, not a tiny remaining gain.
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
  // 240 frames at 60 a second are 4 s, which leaves one second of the streamed clip still to play.
  engine.RunFrames(60 * 4);
  EXPECT_TRUE(streamed.isPlaying());
  EXPECT_NEAR(streamed.time(), 4.0f, 0.25f);
  auto mix = system.TakeCaptured();
  // The capture is interleaved stereo, so 4 s hold 4 * 44100 * 2 = 352800 floats.
  ASSERT_EQ(mix.size(), 4u * 44100 * 2);
  // No gap while the stream refills: every tenth of a second has sound.
  for (std::size_t at = 0; at + 8820 <= mix.size(); at += 8820) {
    // A window of 8820 floats is 4410 stereo frames, a tenth of a second; halving the index in the
    // message turns it back into a frame number.
    float peak = 0;
    for (std::size_t i = at; i < at + 8820; ++i) peak = std::max(peak, std::fabs(mix[i]));
    ASSERT_GT(peak, 0.3f) << "at frame " << at / 2;
  }
  // 70 more frames bring the total to about 5.17 s, just past the end of the 5 s clip.
  engine.RunFrames(70);
  EXPECT_FALSE(streamed.isPlaying()) << "the stream ended";
  EXPECT_TRUE(looping.isPlaying());
  // The ended stream has given its voice back without a call to Stop, so only the looping source
  // holds one.
  EXPECT_EQ(system.voicesInUse(), 1);
  looping.Stop();
  EXPECT_EQ(system.voicesInUse(), 0);
}

// A rendered tune that loops goes on over its seam without a gap (its next pass is rendered ahead),
// and the whole pool of voices can sound at once (the device is made for that many sources).
TEST(AudioSystem, ARenderedTuneLoopsWithoutAGapBesideAFullPoolOfVoices) {
  struct Tone : ClipRenderer {
    // The position carries over between Render calls, so consecutive slices join without a jump in
    // phase. A step of 0.0627 radians a frame is about 440 Hz at 44100.
    long at = 0;
    void Render(float* out, long frames) override {
      for (long f = 0; f < frames; ++f, ++at) out[2 * f] = out[2 * f + 1] = 0.4f * std::sin(0.0627f * static_cast<float>(at));
    }
  };
  Engine engine;
  auto* object = GameObject::Create("Listener");
  object->AddComponent<AudioListener>();
  auto& tune = object->AddComponent<AudioSource>();
  // The clip is 5 s long and takes a factory instead of a renderer; a call to it yields a new Tone
  // that starts at frame 0.
  tune.clip = AudioClip::Rendered("tone", 44100, 2, 44100 * 5, [] { return std::make_unique<Tone>(); });
  tune.loop = true;
  AudioClip::PrepareInBackground(tune.clip);
  auto& system = AudioSystem::Get();
  tune.Play();
  system.StartCapture();
  // Six seconds put the seam at 5 s inside the capture, so the peak check below covers it, and
  // leave the play position one second into the second pass.
  engine.RunFrames(60 * 6);
  EXPECT_TRUE(tune.isPlaying());
  EXPECT_NEAR(tune.time(), 1.0f, 0.25f) << "the second pass";
  auto mix = system.TakeCaptured();
  for (std::size_t at = 0; at + 8820 <= mix.size(); at += 8820) {
    float peak = 0;
    for (std::size_t i = at; i < at + 8820; ++i) peak = std::max(peak, std::fabs(mix[i]));
    ASSERT_GT(peak, 0.2f) << "at frame " << at / 2;
  }
  auto effect = Sine(1.0f);
  // Counting starts at 1 because the tune already holds a voice. No frame runs before the check,
  // so none of the one-second effects can end first.
  for (int i = 1; i < AudioSystem::kMaxVoices; ++i) object->AddComponent<AudioSource>().PlayOneShot(effect);
  EXPECT_EQ(system.voicesInUse(), AudioSystem::kMaxVoices);
}

TEST(AudioSystem, WritesTheMixToAWavFile) {
  const testing_support::TestFolder folder;
  const auto path = folder.dir() / "mix.wav";
  {
    // The inner block destroys the engine before the file size is read.
    Engine engine;
    std::string error;
    ASSERT_TRUE(AudioSystem::Get().OpenCaptureFile(path.string(), error)) << error;
    auto& source = GameObject::Create("Listener")->AddComponent<AudioSource>();
    source.PlayOneShot(Sine(0.5f));
    engine.RunFrames(60);
    EXPECT_GT(AudioSystem::Get().captureFile().peak(), 0.2f);  // a mono clip sits in the middle, lower on each side
    EXPECT_EQ(AudioSystem::Get().captureFile().clippedSamples(), 0);
  }
  // 44 bytes of header, then one second of 44100 frames with two channels of two bytes. The sound
  // lasts only half a second, so the silence after it is written too.
  EXPECT_EQ(std::filesystem::file_size(path), 44u + 44100u * 2 * 2);
}

// A sound rendered a slice a load step has the samples of the sound rendered whole, wherever the
// slices fall: inside a note, on a note's end, or over several notes at once.
TEST(SynthSound, RenderedInSlicesIsRenderedWhole) {
  synth::Sound sound;
  synth::Instrument buzz;
  buzz.wave = synth::Wave::Saw;
  buzz.filter = synth::FilterType::LowPass;
  buzz.filterEnvHz = 2000;
  buzz.noiseLevel = 0.2f;
  buzz.amp.release = 0.05f;
  synth::Instrument bell;
  bell.detuneCents = 7;
  bell.pitchDropSemitones = 5;
  sound.layers.push_back({buzz, {{0.0, 0.12, 220, 330, 1, 0}, {0.1, 0.2, 110, 110, 0.8f, 0}}});
  sound.layers.push_back({bell, {{0.05, 0.3, 880, 880, 0.6f, 0}}});
  const std::vector<float> whole = synth::RenderSound(sound);
  ASSERT_FALSE(whole.empty());
  // Slices of one frame put an edge at every possible place, the hardest case for state carried
  // from one slice to the next.
  for (long slice : {1L, 441L, 4096L, 100000L}) {
    synth::SoundRenderer renderer(sound);
    // The cap keeps a renderer that never reports completion from hanging the test.
    int calls = 0;
    while (!renderer.RenderSome(slice) && calls < 100000) ++calls;
    // The samples are compared exactly, without a tolerance.
    EXPECT_TRUE(renderer.Finish() == whole) << "slices of " << slice << " frames";
  }
}

TEST(SynthNotation, ReadsNotesChordsAndLines) {
  // Notes are MIDI numbers: A4 is 69, and middle C, nine semitones lower, is 60.
  EXPECT_EQ(synth::ParseNote("A4"), 69);
  EXPECT_EQ(synth::ParseNote("C4"), 60);
  EXPECT_EQ(synth::ParseNote("Bb3"), 58);
  EXPECT_EQ(synth::ParseNote("G#5"), 80);
  // H is not a note letter here, and a letter without an octave is refused as well.
  EXPECT_FALSE(synth::ParseNote("H2"));
  EXPECT_FALSE(synth::ParseNote("C"));
  EXPECT_NEAR(synth::NoteHz(69), 440, 1e-3);
  auto chord = synth::ParseChord("Am7/G");
  ASSERT_TRUE(chord);
  // Root and bass are semitones above C, so A is 9 and G is 7; the intervals count from the root.
  EXPECT_EQ(chord->root, 9);
  EXPECT_EQ(chord->intervals, (std::vector<int>{0, 3, 7, 10}));
  EXPECT_EQ(chord->bass, 7);
  EXPECT_FALSE(synth::ParseChord("Cmaj13"));
  std::string error;
  // The rest counts as an entry of the line, hence two.
  EXPECT_EQ(synth::ParseLine("E5:1 r:0.5", error).size(), 2u);
  // One item without a length rejects the whole line, and the error quotes that item.
  EXPECT_TRUE(synth::ParseLine("E5:1 E5", error).empty());
  EXPECT_NE(error.find("\"E5\""), std::string::npos);
}

}  // namespace
}  // namespace eng
