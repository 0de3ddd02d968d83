// Frames while the marketing services' requests fail: the ad feed, the house ads, cross promotion
// and analytics all talk to a development server on loopback that is stopped, answers garbage or
// never answers. Each benchmark runs frames of the services (the engine's whole frame, headless)
// while the requests are in flight and reports the mean and the longest frame: a request must
// never stall one.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <string>

#include "dev_server.h"
#include "headless_game.h"
#include "marketing/analytics/analytics_controller.h"
#include "marketing/marketing_settings.h"
#include "marketing/marketing_setup.h"
#include "marketing/privacy/marketing_privacy_hooks.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/device/device.h"
#include "platform/net/http_system.h"
#include "services/save/save_game_controller.h"

namespace {

enum class Peer { Stopped, Garbage, Silent };

void BM_FramesDuringFailingRequests(benchmark::State& state) {
  const auto peer = static_cast<Peer>(state.range(0));
  const bench::BenchData data("bench_marketing");
  eng::Device::testHooks().active = true;
  auto settings = game::MarketingSettings::FromSceneSettings();
  settings.requestTimeoutSeconds = 3;

  devserver::Options options;
  options.aesKey = settings.aesKey;
  options.aesIvBase64 = settings.aesIvBase64;
  options.workDir = data.dir().string();
  options.behaviour = peer == Peer::Garbage ? devserver::Behaviour::Garbage : devserver::Behaviour::Silent;
  devserver::DevServer server(options);
  std::string error;
  server.Start(error);
  const std::string base = server.baseUrl();
  if (peer == Peer::Stopped) server.Stop();
  settings.adFeedBaseURL = base + "/ad?d={dataobject}&p=u&size=320x50&type=0";
  settings.tessalineServerURL = settings.houseAdsURL = base;
  settings.analyticsURL = base + "/matomo.php";
  settings.caFile = server.caFile();

  double longest = 0, total = 0;
  long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto engine = std::make_unique<eng::Engine>();
    auto& save = eng::GameObject::Create("Save")->AddComponent<game::SaveGameController>();
    engine->RunFrames(1);
    save.SaveGameData().AgeRangeType = game::AgeRangeType::EighteenAndOlder;
    game::BuildMarketingServices(settings);
    engine->RunFrames(1);
    game::StartMarketingServices(game::AgeRangeType::EighteenAndOlder);  // the gate answered: ads and the feed go out
    for (int i = 0; i < 20; ++i) game::AnalyticsController::Instance->CustomEvent("UIGame");
    auto& http = engine->FindSystem<eng::HttpSystem>()->client();
    state.ResumeTiming();
    // Frames until every request has come back (or 600 frames).
    for (int i = 0; i < 600 && http.inFlight() > 0; ++i) {
      const auto start = std::chrono::steady_clock::now();
      engine->Frame(1.0f / 60.0f);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      longest = std::max(longest, seconds);
      total += seconds;
      ++frames;
      state.PauseTiming();
      usleep(2000);  // let the network work between frames, as the frame rate does
      state.ResumeTiming();
    }
    state.PauseTiming();
    engine.reset();
    state.ResumeTiming();
  }
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["mean_frame_ms"] = frames ? total / static_cast<double>(frames) * 1000 : 0;
  state.counters["longest_frame_ms"] = longest * 1000;
}
BENCHMARK(BM_FramesDuringFailingRequests)->Arg(static_cast<int>(Peer::Stopped))->Arg(static_cast<int>(Peer::Garbage))
    ->Arg(static_cast<int>(Peer::Silent))->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
