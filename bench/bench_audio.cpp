// The audio layer's cost per frame (1/60 s) with the music playing and ten effects sounding, on the
// loopback device: the controller's playlist step, the voices' gains and stream refills, and the
// OpenAL Soft mix of the frame's 735 samples. Beside it, the same mix made by OpenAL Soft's loopback
// device alone (ten static sources and one stream fed from memory, no engine); the two times and
// their ratio are printed. A third benchmark is the synthesiser: the first tune rendered whole,
// with the time it takes for one frame's worth of it (what the render thread spends a frame).
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/audio/audio_system.h"
#include "platform/audio/synth/score.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "ratio_reporter.h"
#include "settings/scene_settings.h"
#include "services/assets/asset_controller.h"
#include "services/audio/audio_clip_library.h"
#include "services/audio/audio_controller.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrameSamples = 735;

void BM_AudioLayerFrame(benchmark::State& state) {
  eng::Engine engine;
  auto& assets = eng::GameObject::Create("Assets")->AddComponent<game::AssetController>(game::SceneSettings::AssetsDir());
  // As in the game, the effects are made and the tunes' openings rendered by the time the field shows.
  for (auto& step : game::AudioClipLibrary::LoadSteps(assets.AudioAsset, assets.AssetsDir())) step();
  auto* object = eng::GameObject::Create("Audio");
  object->AddComponent<eng::AudioListener>();
  auto& audio = object->AddComponent<game::AudioController>();
  engine.RunFrames(2);
  audio.PlayBackgroundMusic(game::BackgroundMusicType::BackgroundMusic1);
  const game::SoundEffectType loud[] = {game::SoundEffectType::MissionComplete, game::SoundEffectType::NextLevel};
  for (auto _ : state) {
    // Keep ten effects sounding: the two longest, retriggered as they end.
    for (int i = 0; i < 10; ++i) audio.PlaySoundEffect(loud[i % 2]);
    engine.Frame(kFrame);
  }
  state.counters["voices"] = eng::AudioSystem::Get().voicesInUse();
  game::AudioClipLibrary::Clear();
}
BENCHMARK(BM_AudioLayerFrame)->Unit(benchmark::kMicrosecond);

void BM_LoopbackAlone(benchmark::State& state) {
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  ALCdevice* device = open(nullptr);
  const int attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                            ALC_FREQUENCY, 44100, ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
  ALCcontext* context = alcCreateContext(device, attributes);
  alcMakeContextCurrent(context);
  alDistanceModel(AL_NONE);
  // Ten one-second mono effects, looping, and a stereo stream refilled from memory.
  std::vector<short> effect(44100), music(44100 * 2 * 4);
  for (std::size_t i = 0; i < effect.size(); ++i) effect[i] = static_cast<short>(8000 * std::sin(0.06 * i));
  for (std::size_t i = 0; i < music.size(); ++i) music[i] = static_cast<short>(6000 * std::sin(0.01 * i));
  ALuint effectBuffer, sources[11], streamBuffers[8];
  alGenBuffers(1, &effectBuffer);
  alBufferData(effectBuffer, AL_FORMAT_MONO16, effect.data(), static_cast<ALsizei>(effect.size() * 2), 44100);
  alGenSources(11, sources);
  for (int i = 0; i < 10; ++i) {
    alSourcei(sources[i], AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcei(sources[i], AL_BUFFER, static_cast<ALint>(effectBuffer));
    alSourcei(sources[i], AL_LOOPING, AL_TRUE);
    alSourcef(sources[i], AL_PITCH, 0.9f + 0.02f * static_cast<float>(i));
    alSourcePlay(sources[i]);
  }
  alGenBuffers(8, streamBuffers);
  std::size_t read = 0;
  auto fill = [&](ALuint b) {
    if (read + 2048 > music.size()) read = 0;
    alBufferData(b, AL_FORMAT_STEREO16, music.data() + read, 2048 * 2, 44100);
    alSourceQueueBuffers(sources[10], 1, &b);
    read += 2048;
  };
  for (ALuint b : streamBuffers) fill(b);
  alSourcePlay(sources[10]);
  std::vector<float> out(kFrameSamples * 2);
  for (auto _ : state) {
    ALint processed = 0;
    alGetSourcei(sources[10], AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
      ALuint b;
      alSourceUnqueueBuffers(sources[10], 1, &b);
      fill(b);
    }
    render(device, out.data(), kFrameSamples);
    benchmark::DoNotOptimize(out.data());
  }
  alDeleteSources(11, sources);
  alDeleteBuffers(8, streamBuffers);
  alDeleteBuffers(1, &effectBuffer);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(context);
  alcCloseDevice(device);
}
BENCHMARK(BM_LoopbackAlone)->Unit(benchmark::kMicrosecond);

void BM_SynthesiseOneFrameOfMusic(benchmark::State& state) {
  eng::Engine engine;
  game::AssetController assets;
  assets.Load(game::SceneSettings::AssetsDir());
  auto clip = game::AudioClipLibrary::Get(assets.AudioAsset.FindBackgroundMusic(game::BackgroundMusicType::BackgroundMusic1)->AudioClip,
                                          assets.AssetsDir());
  // The whole tune each iteration; its time per frame of music is the time divided by the frames.
  for (auto _ : state) benchmark::DoNotOptimize(clip->AllSamples().data());
  const double frames = static_cast<double>(clip->lengthFrames()) / kFrameSamples;
  state.counters["per frame of music"] =
      benchmark::Counter(frames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  game::AudioClipLibrary::Clear();
}
BENCHMARK(BM_SynthesiseOneFrameOfMusic)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatio("BM_AudioLayerFrame", "audio layer frame", "BM_LoopbackAlone", "loopback alone");
  benchmark::Shutdown();
  return 0;
}
