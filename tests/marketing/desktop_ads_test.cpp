// The banner, interstitial and rewarded-video paths through the desktop ads service and its
// overlays, against the development server's house-ad catalogue; and its failures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "marketing/marketing_setup.h"
#include "marketing_fixture.h"
#include "platform/ads/house_ad_overlay.h"
#include "platform/net/http_system.h"
#include "platform/render/render_system.h"
#include "platform/window/screen.h"

namespace {

using game::AdController;
using game::AgeRangeType;
using eng::ads::HouseAdOverlay;
using Type = AdController::RewardBasedVideoAdType;

class DesktopAdsTest : public marketing_test::MarketingTest {
 protected:
  AdController& Start(AgeRangeType age = AgeRangeType::EighteenAndOlder) {
    auto& record = StartEngine();
    record.AgeRangeType = age;
    record.AdsDelayCounter = 0;
    auto& ads = game::BuildAdController(settings);
    ads.SetupAdmob();
    return ads;
  }
  HouseAdOverlay* Overlay() { return HouseAdOverlay::Current(); }
  // A PNG of the screen as it is, for looking at (kept only when MARKETING_SHOTS names a folder).
  void Shot(const std::string& name) {
    const char* folder = std::getenv("MARKETING_SHOTS");
    if (!folder || !render) return;
    RunFrames(1);
    std::string error;
    EXPECT_TRUE(render->SaveScreenshot(std::string(folder) + "/" + name + ".png", &error)) << error;
  }
  // Rendering every frame is slow: only when pictures are asked for.
  void StartRendering() {
    if (std::getenv("MARKETING_SHOTS")) render = &eng::CreateOffscreenRenderer(540, 960);
  }
  void TearDown() override {
    MarketingTest::TearDown();
    eng::Screen::ResetDefaults();
  }
  eng::RenderSystem* render = nullptr;
};

TEST_F(DesktopAdsTest, RewardedInterstitialAndBannerPlayThroughTheOverlays) {
  StartServer();
  auto& ads = Start();
  StartRendering();
  ASSERT_TRUE(RunUntil([&] { return ads.IsRewardBasedVideoAdLoaded(); }));
  ASSERT_TRUE(RunUntil([&] { return server->adRequests().size() >= 3; }));

  // Banner: a 320 x 50 house ad at the bottom while the run is on.
  // The banner shows once its icon has arrived, which takes longer on a loaded machine.
  ASSERT_TRUE(RunUntil([&] {
    ads.DisplayBanner();
    RunFrames(1);
    return Overlay() && Overlay()->bannerShown();
  }));
  Shot("banner");
  ads.HideBanner();
  EXPECT_FALSE(Overlay()->bannerShown());

  // Rewarded video: pays only once its countdown has run out, then closes.
  ads.DisplayRewardBasedVideo(Type::AdsTemporarilyDisabled);
  RunFrames(1);
  ASSERT_TRUE(Overlay()->fullScreenShown());
  EXPECT_TRUE(ads.Sdk()->fullScreenAdShowing());
  RunFrames(60);
  Shot("rewarded_counting");
  EXPECT_FALSE(save->SaveGameData().AdsTemporarilyDisabled);
  RunFrames(60 * 5);
  EXPECT_EQ(Overlay()->rewardSecondsLeft(), 0);
  Shot("rewarded_paid");
  Overlay()->ClickFullScreenClose();
  RunFrames(2);
  EXPECT_TRUE(save->SaveGameData().AdsTemporarilyDisabled);
  EXPECT_FALSE(Overlay()->fullScreenShown());
  save->SaveGameData().AdsTemporarilyDisabled = false;

  // Interstitial: shown full screen with a close button; closing requests the next one.
  ASSERT_TRUE(RunUntil([&] { return ads.IsRewardBasedVideoAdLoaded(); }));  // reloaded after the close
  const auto interstitialRequests = [&] {
    int n = 0;
    for (const auto& r : server->adRequests()) n += r.format == "interstitial";
    return n;
  };
  EXPECT_EQ(interstitialRequests(), 1);
  ads.DisplayInterstitial();
  RunFrames(1);
  ASSERT_TRUE(Overlay()->fullScreenShown());
  Shot("interstitial");
  Overlay()->ClickFullScreenAction();  // the call to action opens the ad's page outside the game
  EXPECT_NE(eng::Device::testHooks().lastOpenedUrl.find("/page/"), std::string::npos);
  Overlay()->ClickFullScreenClose();
  ASSERT_TRUE(RunUntil([&] { return interstitialRequests() == 2; }));
}

TEST_F(DesktopAdsTest, AVideoClosedBeforeItsCountdownEndsPaysNothing) {
  StartServer();
  auto& ads = Start();
  ASSERT_TRUE(RunUntil([&] { return ads.IsRewardBasedVideoAdLoaded(); }));
  ads.DisplayRewardBasedVideo(Type::AdsTemporarilyDisabled);
  RunFrames(60 * 3);
  Overlay()->ClickFullScreenClose();
  RunFrames(5);
  EXPECT_FALSE(save->SaveGameData().AdsTemporarilyDisabled);
}

TEST_F(DesktopAdsTest, AChildsRequestsAreChildDirected) {
  StartServer();
  auto& ads = Start(AgeRangeType::YoungerThanThirteen);
  ASSERT_TRUE(RunUntil([&] { return ads.IsRewardBasedVideoAdLoaded() && server->adRequests().size() == 3; }));
  for (const auto& r : server->adRequests()) {
    EXPECT_EQ(r.params.at("child"), "1") << r.format;
    EXPECT_EQ(r.params.at("max_ad_content_rating"), "PG") << r.format;
    EXPECT_EQ(r.params.count("tag_for_under_age_of_consent"), 0u);
  }
}

TEST_F(DesktopAdsTest, AMissingOrHostileServerLoadsNothingAndShowsNothing) {
  for (auto behaviour : {devserver::Behaviour::Garbage, devserver::Behaviour::Error, devserver::Behaviour::Silent}) {
    StartServer().SetBehaviour(behaviour);
    settings.requestTimeoutSeconds = 0.5f;
    auto& ads = Start();
    ASSERT_TRUE(RunUntil([&] { return eng::Engine::Get().FindSystem<eng::HttpSystem>()->client().inFlight() == 0; }));
    EXPECT_FALSE(ads.IsRewardBasedVideoAdLoaded());
    ads.DisplayBanner();
    ads.DisplayInterstitial();
    ads.DisplayRewardBasedVideo(Type::Currency);
    RunFrames(2);
    EXPECT_TRUE(!Overlay() || (!Overlay()->bannerShown() && !Overlay()->fullScreenShown()));
    engine.reset();
    server.reset();
  }
}

}  // namespace
