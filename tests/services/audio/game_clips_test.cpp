// The game's own clips as the players hear them.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "platform/core/engine.h"
#include "services/assets/asset_controller.h"
#include "services/audio/audio_clip_library.h"

namespace game {
namespace {

// Every clip of the game: heard, not clipped, centred, and starting and ending on silence, so that
// the tracks follow each other without a click.
TEST(GameClips, AreCleanAndTheTracksRunAMinute) {
  eng::Engine engine;
  AssetController assets;
  ASSERT_TRUE(assets.Load(GAME_SOURCE_DIR "/assets").empty());
  // The ASSERT inside returns from this lambda alone, so a clip that cannot be made is reported
  // and the loops below go on to the next one.
  auto check = [&](const std::string& name, const GeneratedContent& recipe) {
    auto clip = AudioClipLibrary::Get(recipe, assets.AssetsDir());
    ASSERT_TRUE(clip) << name;
    const auto& samples = clip->AllSamples();
    double sum = 0;
    int peak = 0;
    for (auto s : samples) {
      sum += s;
      peak = std::max(peak, std::abs(static_cast<int>(s)));
    }
    // In 16-bit samples the bounds are about 9830 for the quietest peak allowed, 31129 for the
    // loudest and 131 for the mean.
    EXPECT_GT(peak, 0.3 * 32767) << name << " is heard";
    EXPECT_LT(peak, 0.95 * 32767) << name << " leaves headroom";
    EXPECT_LT(std::fabs(sum / static_cast<double>(samples.size())), 0.004 * 32767) << name << " has no offset";
    // Samples are interleaved by channel, so the first and last frames are looked at channel by
    // channel: for stereo these are samples 0 and 1, and the last two.
    for (int c = 0; c < clip->channels(); ++c) {
      EXPECT_LT(std::abs(samples[static_cast<std::size_t>(c)]), 40) << name << " starts on silence";
      EXPECT_LT(std::abs(samples[samples.size() - 1 - static_cast<std::size_t>(c)]), 40) << name << " ends on silence";
    }
  };
  for (auto& [type, music] : assets.AudioAsset.BackgroundMusicDictionary) {
    auto clip = AudioClipLibrary::Get(music.AudioClip, assets.AssetsDir());
    ASSERT_TRUE(clip);
    EXPECT_GE(clip->length(), 60.0f);
    check("music " + std::to_string(static_cast<int>(type) + 1), music.AudioClip);
  }
  for (auto& [type, effect] : assets.AudioAsset.SoundEffectDictionary) {
    auto clip = AudioClipLibrary::Get(effect.AudioClip, assets.AssetsDir());
    ASSERT_TRUE(clip);
    EXPECT_LT(clip->length(), 2.0f);
    check(std::string(SoundEffectName(type)), effect.AudioClip);
  }
  // Dictionary keys are unique, so equal counts mean that no effect lacks a record.
  EXPECT_EQ(assets.AudioAsset.SoundEffectDictionary.size(), static_cast<std::size_t>(kSoundEffectCount));
  AudioClipLibrary::Clear();
}

// The loading scene's steps make each effect a slice at a time: the same samples as asking for it.
TEST(GameClips, LoadStepsMakeTheEffectsAsAskingForThemDoes) {
  eng::Engine engine;
  AssetController assets;
  ASSERT_TRUE(assets.Load(GAME_SOURCE_DIR "/assets").empty());
  // Starts from an empty library, so that the steps have to make the clips and cannot find them
  // ready.
  AudioClipLibrary::Clear();
  auto steps = AudioClipLibrary::LoadSteps(assets.AudioAsset, assets.AssetsDir());
  // Strictly more steps than clips: one step for each clip would not be enough to pass.
  EXPECT_GT(steps.size(), assets.AudioAsset.SoundEffectDictionary.size() + assets.AudioAsset.BackgroundMusicDictionary.size())
      << "the longer effects take several steps";
  for (auto& step : steps) step();
  std::map<SoundEffectType, std::vector<std::int16_t>> stepped;
  for (auto& [type, effect] : assets.AudioAsset.SoundEffectDictionary) {
    auto clip = AudioClipLibrary::Get(effect.AudioClip, assets.AssetsDir());
    ASSERT_TRUE(clip);
    // A copy of the samples, because the clips are dropped from the library before the second
    // round.
    stepped[type] = clip->AllSamples();
  }
  // Without this the loop below would get the stepped clips back and compare them with themselves.
  AudioClipLibrary::Clear();
  for (auto& [type, effect] : assets.AudioAsset.SoundEffectDictionary)
    EXPECT_TRUE(AudioClipLibrary::Get(effect.AudioClip, assets.AssetsDir())->AllSamples() == stepped[type]) << SoundEffectName(type);
  AudioClipLibrary::Clear();
}

TEST(GameClips, AScoreOutsideTheAssetsFolderIsRefused) {
  GeneratedContent recipe{"score", {{"file", "../../etc/passwd"}}};
  EXPECT_EQ(AudioClipLibrary::Get(recipe, GAME_SOURCE_DIR "/assets"), nullptr);
  // An absolute path is a case of its own: joined with std::filesystem it replaces the folder in
  // front of it, with no ".." to be seen. Both forms must give a null clip.
  recipe.Parameters["file"] = "/etc/passwd";
  EXPECT_EQ(AudioClipLibrary::Get(recipe, GAME_SOURCE_DIR "/assets"), nullptr);
  AudioClipLibrary::Clear();
}

}  // namespace
}  // namespace game
