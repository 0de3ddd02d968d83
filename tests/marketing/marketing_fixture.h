#pragma once
// A headless game holding the save record and the marketing services, with a fresh data folder and
// the shipped settings, the device reporting a network, and (optionally) the development server on
// a free loopback port that every marketing address points at.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "../platform/net/dev_server_fixture.h"
#include "diagnostics/debug.h"
#include "marketing/ads/ad_controller.h"
#include "marketing/marketing_settings.h"
#include "platform/ads/scripted_ads_sdk.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/device/device.h"
#include "services/save/save_game_controller.h"
#include "settings/scene_settings.h"

#include "support/fresh_game_data.h"

namespace marketing_test {

class MarketingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _data.emplace();
    dir = _data->dir();
    eng::Application::isPlaying = true;
    eng::Device::testHooks() = {};
    eng::Device::testHooks().active = true;
    settings = game::MarketingSettings::FromSceneSettings();
    settings.requestTimeoutSeconds = 2;
    // Nothing listens on the discard port: without StartServer every request fails at once.
    const std::string closed = "https://127.0.0.1:9";
    settings.adFeedBaseURL = closed + "/ad?d={dataobject}&p=u&size=320x50&type=0";
    settings.tessalineServerURL = settings.houseAdsURL = closed;
    settings.analyticsURL = closed + "/matomo.php";
  }
  void TearDown() override {
    engine.reset();
    server.reset();
    game::AdController::SetSdkFactory({});
    eng::Device::testHooks() = {};
    _data.reset();
  }

  // Starts the development server and points every marketing address at it.
  devserver::DevServer& StartServer() {
    server = std::make_unique<devserver::DevServer>(testing_net::DevServerOptions(settings.aesKey, settings.aesIvBase64));
    std::string error;
    EXPECT_TRUE(server->Start(error)) << error;
    const std::string base = server->baseUrl();
    settings.adFeedBaseURL = base + "/ad?d={dataobject}&p=u&size=320x50&type=0";
    settings.tessalineServerURL = base;
    settings.houseAdsURL = base;
    settings.analyticsURL = base + "/matomo.php";
    settings.caFile = server->caFile();
    return *server;
  }
  // Ads go through a scripted service the test plays.
  eng::ads::ScriptedAdsSdk& UseScriptedAds() {
    auto owned = std::make_unique<eng::ads::ScriptedAdsSdk>();
    scripted = owned.get();
    auto holder = std::make_shared<std::unique_ptr<eng::ads::AdsSdk>>(std::move(owned));
    game::AdController::SetSdkFactory([holder](const game::MarketingSettings&) { return std::move(*holder); });
    return *scripted;
  }
  // The engine with the save controller (its record as a test wants it).
  game::SaveGameData& StartEngine() {
    engine = std::make_unique<eng::Engine>();
    game::Debug::ResetForTests();
    save = &eng::GameObject::Create("Save")->AddComponent<game::SaveGameController>();
    engine->RunFrames(1);
    return save->SaveGameData();
  }
  // Runs frames (1/60 s each) until the condition holds or realSeconds have passed; true if it held.
  bool RunUntil(const std::function<bool()>& condition, double realSeconds = 30) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      engine->Frame(1.0f / 60.0f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  void RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60.0f);
  }

  std::filesystem::path dir;
  game::MarketingSettings settings;
  std::unique_ptr<devserver::DevServer> server;
  std::unique_ptr<eng::Engine> engine;
  game::SaveGameController* save = nullptr;
  eng::ads::ScriptedAdsSdk* scripted = nullptr;

 private:
  std::optional<game::testing_support::FreshGameData> _data;
};

}  // namespace marketing_test
