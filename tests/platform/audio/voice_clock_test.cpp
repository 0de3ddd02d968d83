// A headless run that nobody listens to does not mix, yet every sound must end on the frame the
// mixer would have ended it, and report the same play position on the way: each case is played
// once mixed (captured) and once only kept time of, and the two traces must match frame for frame.
#include "platform/audio/voice_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"

namespace eng {
namespace {

struct Case {
  float seconds;
  int channels;
  int rate;
  float pitch;
  bool loop;
  float frameSeconds;
  float pitchLater = 0;  // when set, the pitch changes to this a third of the way in
};

struct Step {
  bool playing;
  float time;
  bool operator==(const Step&) const = default;
};

AudioClipPtr Tone(const Case& c) {
  const auto frames = static_cast<std::size_t>(c.seconds * static_cast<float>(c.rate));
  std::vector<float> samples(frames * static_cast<std::size_t>(c.channels));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.3f * std::sin(0.05f * static_cast<float>(i));
  return AudioClip::FromSamples("tone", c.rate, c.channels, samples);
}

std::vector<Step> Trace(const Case& c, bool mixed) {
  Engine engine;
  auto& source = GameObject::Create("Voice")->AddComponent<AudioSource>();
  source.clip = Tone(c);
  source.pitch = c.pitch;
  source.loop = c.loop;
  auto& system = AudioSystem::Get();
  if (mixed) system.StartCapture();
  EXPECT_EQ(system.mixing(), mixed);
  source.Play();
  const int frames = static_cast<int>(std::ceil(c.seconds * 2.5f / c.frameSeconds)) + 2;
  std::vector<Step> trace;
  for (int i = 0; i < frames; ++i) {
    if (c.pitchLater > 0 && i == frames / 6) source.pitch = c.pitchLater;
    engine.Frame(c.frameSeconds);
    trace.push_back({source.isPlaying(), source.time()});
    if (!trace.back().playing) break;
    if (mixed) system.TakeCaptured();
  }
  return trace;
}

void ExpectSameTrace(const Case& c) {
  const std::vector<Step> mixed = Trace(c, true), counted = Trace(c, false);
  ASSERT_FALSE(mixed.empty());
  std::size_t at = 0;
  while (at < mixed.size() && at < counted.size() && mixed[at] == counted[at]) ++at;
  EXPECT_TRUE(at == mixed.size() && at == counted.size())
      << "pitch " << c.pitch << ", " << c.seconds << " s at " << c.rate << " Hz, " << c.channels << " channels, frames of "
      << c.frameSeconds << " s: the traces part at frame " << at << " of " << mixed.size() << " mixed and "
      << counted.size() << " counted";
}

TEST(VoiceClock, SoundsEndWhereTheMixEndsThemAtAnyPitchAndFrameLength) {
  const std::vector<Case> cases = {
      {0.25f, 1, 44100, 1.0f, false, 1.0f / 60},
      {0.25f, 1, 44100, 1.0f, false, 1.0f / 44100},     // a frame per output frame
      {0.2f, 1, 22050, 1.37f, false, 0.0003f},          // resampled from another rate
      {0.2f, 2, 48000, 0.83f, false, 0.0007f},
      {0.3f, 1, 44100, 0.9f, false, 0.0005f, 1.6f},     // the pitch changes while it sounds
      {0.3f, 1, 44100, 1.21f, true, 1.0f / 60},          // a loop keeps its place over the seam
      {5.0f, 2, 44100, 1.0f, false, 1.0f / 60},          // streamed, as the music is
      {5.0f, 1, 44100, 1.13f, false, 0.0131f},
      {4.5f, 2, 44100, 1.0f, false, 0.25f},              // frames longer than the queue: it runs dry
      {4.2f, 1, 44100, 0.95f, true, 1.0f / 30},          // a looping stream
  };
  for (const Case& c : cases) ExpectSameTrace(c);
  // Random pitches in the game's range, on short frames where a frame of difference shows.
  std::mt19937 random(7);
  std::uniform_real_distribution<float> pitch(0.5f, 2.0f), seconds(0.05f, 0.2f);
  for (int i = 0; i < 40; ++i) ExpectSameTrace({seconds(random), 1, 44100, pitch(random), false, 0.00029f});
}

TEST(VoiceClock, ACaptureStartedMidSoundHearsItFromWhereItStands) {
  Engine engine;
  auto& source = GameObject::Create("Voice")->AddComponent<AudioSource>();
  source.clip = Tone({1.0f, 1, 44100, 1.0f, false, 0});
  auto& stream = GameObject::Create("Music")->AddComponent<AudioSource>();
  stream.clip = Tone({6.0f, 2, 44100, 1.0f, false, 0});
  source.Play();
  stream.Play();
  engine.RunFrames(30);
  auto& system = AudioSystem::Get();
  EXPECT_FALSE(system.mixing());
  EXPECT_NEAR(source.time(), 0.5f, 0.01f);
  system.StartCapture();
  EXPECT_TRUE(system.mixing());
  EXPECT_NEAR(source.time(), 0.5f, 0.01f) << "the effect goes on from its place";
  EXPECT_NEAR(stream.time(), 0.5f, 0.01f) << "and so does the stream";
  engine.RunFrames(12);
  const auto mix = system.TakeCaptured();
  ASSERT_EQ(mix.size(), 12u * 735 * 2);
  float peak = 0;
  for (float s : mix) peak = std::max(peak, std::fabs(s));
  EXPECT_GT(peak, 0.3f) << "both are heard at once";
  engine.RunFrames(30);
  EXPECT_FALSE(source.isPlaying()) << "the effect ended on time";
  EXPECT_TRUE(stream.isPlaying());
}

}  // namespace
}  // namespace eng
