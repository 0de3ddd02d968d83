// The custom banner feed against the development server: one request per launch whose d parameter
// the server decrypts into the five device fields, and the privacy rule.
#include <gtest/gtest.h>

#include "marketing/marketing_setup.h"
#include "marketing_fixture.h"
#include "platform/device/device_identity.h"
#include "platform/net/http_system.h"
#include "platform/net/url_escape.h"
#include "platform/render/render_system.h"
#include "platform/webview/web_view.h"
#include "platform/window/screen.h"

namespace {

using game::AdController;
using game::AgeRangeType;

class AdFeedTest : public marketing_test::MarketingTest {
 protected:
  AdController& Launch(AgeRangeType age) {
    UseScriptedAds();
    StartEngine().AgeRangeType = age;
    return game::BuildAdController(settings);
  }
  bool Settled() { return eng::Engine::Get().FindSystem<eng::HttpSystem>()->client().inFlight() == 0; }
};

TEST_F(AdFeedTest, OneRequestPerLaunchCarriesTheFiveFieldsEncrypted) {
  StartServer();
  auto& ads = Launch(AgeRangeType::EighteenAndOlder);
  ASSERT_TRUE(RunUntil([&] { return Settled(); }));
  RunFrames(30);
  ASSERT_EQ(server->feedRequests().size(), 1u);
  const auto feed = server->feedRequests()[0];
  ASSERT_EQ(feed.fields.size(), 5u) << feed.plain;
  EXPECT_EQ(feed.fields[0], "7");  // the Android id is the one used on the desktop
  EXPECT_EQ(feed.fields[1], "circle game");
  const auto addresses = eng::DeviceIdentity::OwnHostIPv4Addresses();
  EXPECT_EQ(feed.fields[2], addresses.empty() ? "" : addresses.back());
  EXPECT_EQ(feed.fields[3], eng::DeviceIdentity::deviceModel());
  EXPECT_EQ(feed.fields[4], eng::DeviceIdentity::deviceUniqueIdentifier());
  EXPECT_EQ(feed.params.at("p"), "u");
  EXPECT_EQ(feed.params.at("size"), "320x50");
  EXPECT_EQ(feed.params.at("type"), "0");
  // The URL carries the Base64 escaped, so that no "+", "/" or "=" is left raw.
  const std::string& url = ads.FeedURL();
  EXPECT_EQ(url.rfind(server->baseUrl() + "/ad?d=", 0), 0u);
  const std::string d = url.substr(url.find("d=") + 2, url.find("&p=") - url.find("d=") - 2);
  EXPECT_EQ(d, eng::EscapeURL(feed.d));
  EXPECT_EQ(d.find_first_of("+/="), std::string::npos);
  // A second build of the URL finds no placeholder and gives the same address.
  EXPECT_EQ(ads.GetFeedURL(), url);
  // Headless there is no page to show: the ads service's banner stays in use.
  EXPECT_FALSE(ads.CustomAdInitialized());
}

TEST_F(AdFeedTest, TheEscaperWritesLowerCaseHex) {
  EXPECT_EQ(eng::EscapeURL("a+b/c=="), "a%2bb%2fc%3d%3d");
  EXPECT_EQ(eng::EscapeURL("Az09-_."), "Az09-_.");
}

TEST_F(AdFeedTest, AnUnusableKeyOrIvSendsNoRequest) {
  StartServer();
  settings.aesKey = "too short";
  auto& ads = Launch(AgeRangeType::EighteenAndOlder);
  RunFrames(20);
  EXPECT_TRUE(ads.FeedURL().empty());
  EXPECT_FALSE(ads.CustomAdInitialized());
  engine.reset();
  settings = game::MarketingSettings::FromSceneSettings();
  StartServer();
  settings.aesIvBase64 = "not base64!";
  Launch(AgeRangeType::EighteenAndOlder);
  RunFrames(20);
  EXPECT_EQ(server->feedRequests().size(), 0u);
}

// The query carries the device's identity: it never leaves for a minor or a player who opted out,
// and on a first launch it waits for the age gate's answer.
TEST_F(AdFeedTest, TheRequestLeavesOnlyForAPlayerTheBannerMayBeShownTo) {
  struct Case {
    AgeRangeType age;
    bool optedOut;
  };
  for (const Case c : {Case{AgeRangeType::YoungerThanThirteen, false}, Case{AgeRangeType::ThirteenToSeventeen, false},
                       Case{AgeRangeType::EighteenAndOlder, true}}) {
    StartServer();
    UseScriptedAds();
    auto& record = StartEngine();
    record.AgeRangeType = c.age;
    record.CCPAComplianceEnabled = c.optedOut;
    auto& ads = game::BuildAdController(settings);
    ads.CustomBannerPrivacyCheck();
    RunFrames(30);
    EXPECT_EQ(server->feedRequests().size(), 0u) << static_cast<int>(c.age);
    EXPECT_FALSE(ads.CustomAdInitialized());
    engine.reset();
    server.reset();
  }
  StartServer();
  auto& ads = Launch(AgeRangeType::None);
  RunFrames(30);
  EXPECT_EQ(server->feedRequests().size(), 0u) << "the gate has not been answered";
  save->SaveGameData().AgeRangeType = AgeRangeType::EighteenAndOlder;
  ads.CustomBannerPrivacyCheck();  // the gate's answer
  ads.CustomBannerPrivacyCheck();
  ASSERT_TRUE(RunUntil([&] { return Settled() && server->feedRequests().size() == 1; }));
  RunFrames(10);
  EXPECT_EQ(server->feedRequests().size(), 1u) << "one request per launch";
}

TEST_F(AdFeedTest, AStoppedOrHostileFeedLeavesTheSdkBanner) {
  for (auto behaviour : {devserver::Behaviour::Error, devserver::Behaviour::Silent}) {
    StartServer().SetBehaviour(behaviour);
    settings.requestTimeoutSeconds = 0.5f;
    auto& ads = Launch(AgeRangeType::EighteenAndOlder);
    ads.SetupAdmob();
    ASSERT_TRUE(RunUntil([&] { return Settled(); }));
    EXPECT_FALSE(ads.CustomAdInitialized());
    ads.DisplayBanner();
    EXPECT_TRUE(scripted->banner()->isShown());
    EXPECT_FALSE(ads.CustomAdDisplaying());
    engine.reset();
    server.reset();
  }
}

}  // namespace

namespace {

// With a display (the tests under xvfb-run) the feed's page takes the banner's place.
class AdFeedOnScreenTest : public marketing_test::MarketingTest {};

TEST_F(AdFeedOnScreenTest, TheFeedsBannerTakesTheSdkBannersPlaceAndMinorsNeverSeeIt) {
  for (auto age : {game::AgeRangeType::EighteenAndOlder, game::AgeRangeType::YoungerThanThirteen}) {
    StartServer();
    UseScriptedAds();
    engine = std::make_unique<eng::Engine>(eng::EngineSettings{.headless = false});
    if (!eng::WebView::CanShow()) GTEST_SKIP() << "no display for the web view";
    save = &eng::GameObject::Create("Save")->AddComponent<game::SaveGameController>();
    RunFrames(1);
    save->SaveGameData().AgeRangeType = age;
    auto& ads = game::BuildAdController(settings);
    ads.SetupAdmob();
    const bool child = age == game::AgeRangeType::YoungerThanThirteen;
    ASSERT_TRUE(RunUntil([&] {
      auto* http = engine->FindSystem<eng::HttpSystem>();  // made by the first request
      return (child || server->feedRequests().size() == 1) && (!http || http->client().inFlight() == 0);
    }));
    EXPECT_EQ(server->feedRequests().size(), child ? 0u : 1u) << "a child's device data stays at home";
    RunFrames(2);
    ads.DisplayBanner();
    if (age == game::AgeRangeType::YoungerThanThirteen) {
      EXPECT_FALSE(ads.CustomAdInitialized());
      EXPECT_FALSE(ads.CustomAdDisplaying());
      EXPECT_TRUE(scripted->banner()->isShown());  // the child-directed SDK banner instead
    } else {
      ASSERT_TRUE(ads.CustomAdInitialized());
      EXPECT_TRUE(ads.CustomAdDisplaying());
      EXPECT_FALSE(scripted->banner()->isShown());
      auto* webView = ads.gameObject().GetComponent<eng::WebView>();
      ASSERT_TRUE(RunUntil([&] { return webView->pageReady(); }));
      if (const char* folder = std::getenv("MARKETING_SHOTS")) {
        auto& render = eng::CreateOffscreenRenderer(540, 960);
        RunFrames(3);
        render.SaveScreenshot(std::string(folder) + "/custom_banner_in_game.png");
      }
      ads.HideBanner();
      EXPECT_FALSE(ads.CustomAdDisplaying());
      EXPECT_FALSE(scripted->banner()->isShown());
    }
    engine.reset();
    server.reset();
    eng::Screen::ResetDefaults();
  }
}

}  // namespace
