// The audio controller on the loopback device: what a player hears is checked in the rendered mix.
#include "services/audio/audio_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "services/assets/asset_controller.h"
#include "services/audio/audio_clip_library.h"
#include "services/save/save_game_controller.h"

#include "support/fresh_game_data.h"

namespace game {
namespace {

using Music = AudioController::BackgroundMusicType;
using Effect = AudioController::SoundEffectType;
// One step of the engine's clock. Frames(30) is half a second of game time and Frames(60) a full
// second, and the tests below count on this.
constexpr float kFrame = 1.0f / 60.0f;

// Largest absolute sample of the mix. An empty mix also gives 0, so a check for silence needs
// frames to have run since the last Mix().
float Peak(const std::vector<float>& mix) {
  float peak = 0;
  for (float s : mix) peak = std::max(peak, std::fabs(s));
  return peak;
}

// Short tracks (one bar at 240 beats a minute: a second each) and a chirp for every effect, so
// that the playlist and the pool are quick to walk.
class AudioControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(dir / "audio");
    for (const char* name : {"one", "two"})
      std::ofstream(dir / "audio" / (std::string(name) + ".json")) << R"({
        "tempo": 240, "instruments": {"tone": {"role": "melody", "wave": "sine", "release": 0.02}},
        "sections": {"s": {"bars": 1, "lines": {"tone": "A4:3 r:1"}}}, "form": ["s"]})";
    nlohmann::json effects = nlohmann::json::object();
    // Each effect gets its own pitch, 300 Hz for the first and 40 Hz more for each one after. A
    // note lasts 0.5 s plus 0.05 s of release: long enough to overlap others started in the same
    // frame, short enough to be over within 60 frames even at the lowest pitch, 0.9.
    for (int i = 0; i < kSoundEffectCount; ++i)
      effects[std::string(SoundEffectName(static_cast<SoundEffectType>(i)))] = {
          {"audioClip",
           {{"generator", "sound"},
            {"parameters", {{"layers", {{{"instrument", {{"wave", "triangle"}, {"release", 0.05}}},
                                         {"notes", {{{"at", 0}, {"seconds", 0.5}, {"hz", 300 + 40 * i}}}}}}}}}}},
          {"volume", 0.8},
          {"pitchRange", {0.9, 1.1}},
          {"audioMixerGroup", "SFX"}};
    nlohmann::json asset = {
        {"backgroundMusicDictionary",
         {{"BackgroundMusic1", {{"audioClip", {{"generator", "score"}, {"parameters", {{"file", "audio/one.json"}}}}},
                                {"audioMixerGroup", "BGM"}}},
          {"BackgroundMusic2", {{"audioClip", {{"generator", "score"}, {"parameters", {{"file", "audio/two.json"}}}}},
                                {"audioMixerGroup", "BGM"}}}}},
        {"soundEffectDictionary", effects}};
    // The temporary stream closes at the end of this statement, so the records are complete on
    // disk before the asset controller is given the folder.
    std::ofstream(dir / "audio.json") << asset.dump();

    engine = std::make_unique<eng::Engine>();
    auto* services = eng::GameObject::Create("Services");
    services->AddComponent<SaveGameController>();
    services->AddComponent<AssetController>(dir.string());
    auto* object = eng::GameObject::Create("Audio");
    object->AddComponent<eng::AudioListener>();
    audio = &object->AddComponent<AudioController>();
    eng::AudioSystem::Get().StartCapture();
  }
  void TearDown() override {
    // The engine goes first, and audio must not be used after it. The clip library is static and
    // outlives the engine, so it is emptied here to keep one test's clips out of the next.
    engine.reset();
    AudioClipLibrary::Clear();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(kFrame);
  }
  // Counts the sources that are playing now. The list also keeps sources whose effect has ended,
  // so its size tells how many were ever made, not how many are heard.
  int EffectsSounding() const {
    auto& list = audio->SoundEffectsAudioSources();
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](auto* s) { return s->isPlaying(); }));
  }
  std::vector<float> Mix() { return eng::AudioSystem::Get().TakeCaptured(); }

  // The data folder holds the hand-made audio records too.
  testing_support::FreshGameData data{testing_support::FreshGameData::AgeGate::Asked,
                                      testing_support::FreshGameData::Settings::Defaults};
  // Members are initialised in the order they are declared, so dir has to stay below data.
  // Destruction runs the other way, so the engine is gone before data is.
  const std::filesystem::path dir = data.dir();
  std::unique_ptr<eng::Engine> engine;
  AudioController* audio = nullptr;
};

// The rows fit about 54.37 * log10(volume): 0.5 gives 54.37 * -0.301 = -16.37. Zero has no
// logarithm and is a case of its own at -80, while 0.01 follows the curve down to -108.73 and is
// not held at -80.
TEST(AudioControllerVolume, MapsVolumeToDecibelsOnTheCurve) {
  struct Row { float volume, db; };
  for (Row r : {Row{1, 0}, Row{0.75f, -6.79f}, Row{0.5f, -16.37f}, Row{0.25f, -32.73f}, Row{0.1f, -54.37f},
                Row{0, -80}, Row{0.01f, -108.73f}})
    EXPECT_NEAR(AudioController::VolumeToDecibels(r.volume), r.db, 0.01f) << "volume " << r.volume;
}

TEST_F(AudioControllerTest, EffectsSoundInTheEffectsGroupAndAreSilentAtVolumeZero) {
  // With the music at zero, whatever is heard in the mix comes from the effects.
  audio->SetBackgroundMusicVolume(0);
  Frames(2);
  // Throws away what was captured so far, so that the next peak covers just the frames after the
  // effect starts.
  Mix();
  audio->PlaySoundEffect(Effect::CollectCoin);
  Frames(10);
  EXPECT_GT(Peak(Mix()), 0.05f) << "the effect is heard";

  // Effects off: the sounding source (after OpenAL's few milliseconds of fade to its new gain) and
  // one newly made for a second effect are both silent.
  audio->SetSoundEffectsVolume(0);
  Frames(1);
  Mix();
  audio->PlaySoundEffect(Effect::Shoot);
  // The first effect has sounded for 11 frames, about 0.18 s of its half second, so its source is
  // still busy and the second effect needs a new one.
  ASSERT_EQ(audio->SoundEffectsAudioSources().size(), 2u);
  Frames(10);
  EXPECT_EQ(Peak(Mix()), 0.0f);
  float db = 0;
  ASSERT_TRUE(audio->AudioMixer().GetFloat(AudioController::kSoundEffectsVolumeParameter, db));
  EXPECT_FLOAT_EQ(db, -80.0f);
}

TEST_F(AudioControllerTest, TenEffectsSoundAtOnceAndTheEleventhIsDropped) {
  Frames(2);
  for (int i = 0; i < 11; ++i) audio->PlaySoundEffect(static_cast<Effect>(i));
  EXPECT_EQ(audio->SoundEffectsAudioSources().size(), 10u);
  EXPECT_EQ(EffectsSounding(), 10);
  // No frame has run since the first ten began, so none has ended and each of these five finds the
  // pool full.
  for (int i = 0; i < 5; ++i) audio->PlaySoundEffect(Effect::Grow);
  EXPECT_EQ(audio->SoundEffectsAudioSources().size(), 10u) << "no source beyond ten";
  // Once they have ended the same ten sources are reused, in list order.
  Frames(60);
  // A second has passed. The longest an effect can last is 0.55 s / 0.9, about 0.61 s.
  EXPECT_EQ(EffectsSounding(), 0);
  audio->PlaySoundEffect(Effect::Grow);
  EXPECT_TRUE(audio->SoundEffectsAudioSources().front()->isPlaying());
  EXPECT_EQ(audio->SoundEffectsAudioSources().size(), 10u);
  for (auto* source : audio->SoundEffectsAudioSources()) {
    EXPECT_GE(source->pitch, 0.9f);
    EXPECT_LE(source->pitch, 1.1f);
  }
}

TEST_F(AudioControllerTest, EffectsRightAfterASceneLoadAreDropped) {
  // The effect is refused 5 ms after the start and accepted at 5 + 15 = 20 ms, so the limit lies
  // somewhere between the two.
  engine->Frame(0.005f);
  audio->PlaySoundEffect(Effect::ButtonClick);
  EXPECT_TRUE(audio->SoundEffectsAudioSources().empty());
  engine->Frame(0.015f);
  audio->PlaySoundEffect(Effect::ButtonClick);
  EXPECT_EQ(EffectsSounding(), 1);
}

TEST_F(AudioControllerTest, ThePlaylistStartsWithTheFirstTrackMovesToTheNextAndWraps) {
  Frames(1);
  ASSERT_TRUE(audio->IsBackgroundMusicPlaying()) << "nothing had started the music: the playlist starts the first track";
  std::vector<Music> started{audio->CurrentBackgroundMusicType()};
  // Two changes of one-second tracks need a little over two seconds. The cap of 240 frames, four
  // seconds, makes a playlist that has stuck fail the comparison below instead of looping for
  // ever.
  for (int i = 0; i < 60 * 4 && started.size() < 3; ++i) {
    Frames(1);
    if (audio->CurrentBackgroundMusicType() != started.back()) {
      started.push_back(audio->CurrentBackgroundMusicType());
      EXPECT_TRUE(audio->IsBackgroundMusicPlaying());
    }
  }
  EXPECT_EQ(started, (std::vector<Music>{Music::BackgroundMusic1, Music::BackgroundMusic2, Music::BackgroundMusic1}));
  EXPECT_GT(Peak(Mix()), 0.05f) << "the music is heard";
}

TEST_F(AudioControllerTest, AskingForThePlayingTrackDoesNotRestartIt) {
  audio->PlayBackgroundMusic(Music::BackgroundMusic1);
  Frames(30);
  eng::AudioSource* source = audio->BackgroundMusicAudioSources()[0];
  const float played = source->time();
  EXPECT_GT(played, 0.3f);
  audio->PlayBackgroundMusic(Music::BackgroundMusic1);
  // No frame runs between the two readings, so a restart would show as a time back near zero.
  EXPECT_GE(source->time(), played);

  audio->PlayBackgroundMusicAndStopOthers(Music::BackgroundMusic2);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(audio->PlayingBackgroundMusicIndex(), 1);
  audio->StopAllBackgroundMusic();
  EXPECT_FALSE(audio->BackgroundMusicAudioSources()[1]->isPlaying());
  // With nothing playing the index reads 0, the same as for the first track, so the index alone
  // does not tell whether music is on.
  EXPECT_EQ(audio->PlayingBackgroundMusicIndex(), 0);
}

TEST_F(AudioControllerTest, ThePrivacyGateIsSilent) {
  bool gateOpen = true;
  // The query captures gateOpen by reference, so setting the variable later opens the way without
  // a second call here.
  audio->SetScreenQueries({.PrivacyGateActive = [&] { return gateOpen; }, .OptionsUseSwitches = {}});
  audio->StopAudio();  // as the gate does when it is created
  // Half a second is well past the time after a scene load in which effects are dropped, so the
  // refusal below is the gate's doing.
  Frames(30);
  audio->PlaySoundEffect(Effect::ButtonClick);
  EXPECT_TRUE(audio->SoundEffectsAudioSources().empty()) << "no effect plays during the gate";
  EXPECT_FALSE(audio->IsBackgroundMusicPlaying()) << "the playlist waits";
  EXPECT_EQ(Peak(Mix()), 0.0f);

  // The gate's scene set-up: the saved volumes, then the first track.
  gateOpen = false;
  // StopAudio left both groups at -80 dB, so without this step the first track would run unheard.
  audio->SetAudioToNormalValue();
  audio->StopAllBackgroundMusic();
  audio->PlayBackgroundMusic(audio->FirstBackgroundMusicToPlay());
  Frames(20);
  EXPECT_GT(Peak(Mix()), 0.05f);
}

TEST_F(AudioControllerTest, AfterAnAdTheOptionsGiveTheVolumesBack) {
  auto& save = SaveGameController::Instance->SaveGameData();
  save.BackgroundMusicVolume = 0.5f;
  save.SoundEffectsVolume = 0.25f;
  // Volumes and switches are made to disagree on purpose: music is at half volume but off, effects
  // at a quarter but on. The decibels then show which pair of settings was used.
  save.BackgroundMusicEnabled = false;
  save.SoundEffectsEnabled = true;
  auto db = [&](const char* parameter) {
    // Starts at a value that none of the checks expects, so a parameter that is not found cannot
    // pass by chance.
    float value = 1;
    audio->AudioMixer().GetFloat(parameter, value);
    return value;
  };
  const char* music = AudioController::kBackgroundMusicVolumeParameter;
  const char* effects = AudioController::kSoundEffectsVolumeParameter;

  audio->StopAudio();
  EXPECT_FLOAT_EQ(db(music), -80);
  EXPECT_FLOAT_EQ(db(effects), -80);
  audio->SetAudioToNormalValue();  // sliders
  // No screen query is set yet, so the slider values count: 0.5 gives -16.37 dB although the music
  // switch is off.
  EXPECT_NEAR(db(music), -16.37f, 0.01f);
  EXPECT_NEAR(db(effects), -32.73f, 0.01f);

  bool switches = true;
  audio->SetScreenQueries({.PrivacyGateActive = {}, .OptionsUseSwitches = [&] { return switches; }});
  audio->StopAudio();
  audio->SetAudioToNormalValue();  // on/off images
  // With switches the saved volumes are ignored: off is -80 dB and on is the full 0 dB, not the
  // -32.73 dB of the effects slider.
  EXPECT_FLOAT_EQ(db(music), -80);
  EXPECT_FLOAT_EQ(db(effects), 0);
}

}  // namespace
}  // namespace game
