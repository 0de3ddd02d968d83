// The ad service's gates, privacy extras and rewards, against the scripted ads service.
#include "marketing/ads/ad_controller.h"


#include "marketing/marketing_setup.h"
#include "marketing_fixture.h"
#include "support/clock_stamp.h"
#include "ui/screens/ads_pause_clock.h"

namespace {

using game::AdController;
using game::AgeRangeType;
using Type = AdController::RewardBasedVideoAdType;

// Fixture for the ad controller. A test starts from Start or from its steps done by hand, changes
// the save record, the device hooks or the scripted service, and then reads back what was
// requested or shown. A test that needs a second launch calls engine.reset() first.
class AdControllerTest : public marketing_test::MarketingTest {
 protected:
  // The order matters: the scripted service is in place before the engine starts, and the record
  // is filled before SetupAdmob, because the ad requests are built from the age in it. An
  // adsDelayCounter above zero holds interstitials back, so the default of 0 leaves that gate
  // open.
  AdController& Start(AgeRangeType age = AgeRangeType::EighteenAndOlder, int adsDelayCounter = 0) {
    UseScriptedAds();
    auto& record = StartEngine();
    record.AgeRangeType = age;
    record.AdsDelayCounter = adsDelayCounter;
    auto& ads = game::BuildAdController(settings);
    ads.SetupAdmob();
    RunFrames(2);  // the loads report back
    return ads;
  }
  // Gives the live record, not a copy, so a test can open or close a gate between two calls on the
  // same controller.
  game::SaveGameData& Record() { return save->SaveGameData(); }
};

// Launches once for each age range and checks all three requests of that launch. A child gets the
// child-directed tag and a PG rating, a teenager the under-age-of-consent extra and a T rating,
// while adults and players with no answer yet get nothing extra.
TEST_F(AdControllerTest, EveryRequestCarriesTheExtrasOfTheAgeRange) {
  struct Case {
    AgeRangeType age;
    // An empty optional means the tag is left unset, which is not the same as false; the
    // comparison below tells the two apart.
    std::optional<bool> childTag;
    std::vector<std::pair<std::string, std::string>> extras;
  };
  // The extras are compared as vectors, so their order counts as well: for a teenager the consent
  // tag has to come before the rating.
  const std::vector<Case> cases = {
      {AgeRangeType::YoungerThanThirteen, true, {{"max_ad_content_rating", "PG"}}},
      {AgeRangeType::ThirteenToSeventeen, std::nullopt, {{"tag_for_under_age_of_consent", "true"}, {"max_ad_content_rating", "T"}}},
      {AgeRangeType::EighteenAndOlder, std::nullopt, {}},
      {AgeRangeType::None, std::nullopt, {}},
  };
  for (const auto& c : cases) {
    Start(c.age);
    // An ASSERT, since the lines below index the list. Three in every pass also relies on
    // UseScriptedAds starting each launch with an empty request list.
    ASSERT_EQ(scripted->requests.size(), 3u);
    EXPECT_EQ(scripted->requests[0].kind, "banner");
    EXPECT_EQ(scripted->requests[1].kind, "interstitial");
    EXPECT_EQ(scripted->requests[2].kind, "rewarded");
    EXPECT_EQ(scripted->requests[2].unitId, "house-rewarded");
    for (const auto& r : scripted->requests) {
      EXPECT_EQ(r.request.tagForChildDirectedTreatment, c.childTag) << static_cast<int>(c.age);
      EXPECT_EQ(r.request.extras, c.extras) << static_cast<int>(c.age);
    }
    EXPECT_FALSE(scripted->banner()->isShown());  // requested, then hidden until a run starts
    engine.reset();
  }
}

// Closes one gate at a time. A call stopped by a gate leaves InterstitialReady true, whereas a
// call that passes the gates starts the cooldown and turns it false, so the flag shows how far
// each call got even when no ad appears.
TEST_F(AdControllerTest, InterstitialGatesAndCooldown) {
  auto& ads = Start(AgeRangeType::EighteenAndOlder, /*adsDelayCounter=*/1);
  ads.DisplayInterstitial();  // the delay counter still holds it back
  EXPECT_EQ(scripted->interstitialsShown, 0);
  EXPECT_TRUE(ads.InterstitialReady());

  // The counter is cleared before ads are switched off, so that only the switch can hold back the
  // next call.
  Record().AdsDelayCounter = 0;
  Record().AdsTemporarilyDisabled = true;
  ads.DisplayInterstitial();  // ads are off for the hour
  EXPECT_EQ(scripted->interstitialsShown, 0);
  EXPECT_TRUE(ads.InterstitialReady());

  Record().AdsTemporarilyDisabled = false;
  eng::Device::testHooks().reachability = eng::Device::NetworkReachability::NotReachable;
  ads.DisplayInterstitial();  // passes the gates: the cooldown starts although nothing shows
  EXPECT_EQ(scripted->interstitialsShown, 0);
  EXPECT_FALSE(ads.InterstitialReady());

  eng::Device::testHooks().reachability = eng::Device::NetworkReachability::ReachableViaLocalAreaNetwork;
  ads.DisplayInterstitial();  // cooling down
  EXPECT_EQ(scripted->interstitialsShown, 0);
  // At sixty frames a second, 7140 frames make 119 seconds, just short of the cooldown. The 70
  // frames after them bring the total to 7210, ten frames past 120 seconds.
  RunFrames(60 * 119);
  EXPECT_FALSE(ads.InterstitialReady());
  RunFrames(70);
  EXPECT_TRUE(ads.InterstitialReady());

  ads.DisplayInterstitial();
  EXPECT_EQ(scripted->interstitialsShown, 1);
  EXPECT_TRUE(scripted->fullScreenAdShowing());
  scripted->CloseInterstitial();
  RunFrames(2);
  EXPECT_EQ(scripted->requests.back().kind, "interstitial");  // the next one is requested at the close
  // Two in all: one from SetupAdmob and one from the close. The earlier call without a network
  // therefore asked for no replacement.
  EXPECT_EQ(std::count_if(scripted->requests.begin(), scripted->requests.end(),
                          [](const auto& r) { return r.kind == "interstitial"; }),
            2);
}

// The cooldown counts scaled game time: 200 seconds of frames at scale 0 bring it no nearer its
// end, and 121 seconds at scale 1 then finish it.
TEST_F(AdControllerTest, ThePausedGameHoldsTheCooldown) {
  auto& ads = Start();
  ads.DisplayInterstitial();
  EXPECT_FALSE(ads.InterstitialReady());
  eng::Time::timeScale = 0;
  RunFrames(60 * 200);
  EXPECT_FALSE(ads.InterstitialReady());
  // The scale is global, so it has to go back to 1. The check above is an EXPECT, so a failure
  // there does not skip this line.
  eng::Time::timeScale = 1;
  RunFrames(60 * 121);
  EXPECT_TRUE(ads.InterstitialReady());
}

TEST_F(AdControllerTest, AVideoForAnHourWithoutAdsKeepsTheFirstStartTime) {
  auto& ads = Start();
  ASSERT_TRUE(ads.IsRewardBasedVideoAdLoaded());
  ads.DisplayRewardBasedVideo(Type::AdsTemporarilyDisabled);
  EXPECT_EQ(scripted->rewardedShown, 1);
  scripted->FinishRewardedVideo(true);
  RunFrames(2);
  EXPECT_TRUE(Record().AdsTemporarilyDisabled);
  const std::string started = Record().AdsTemporarilyDisabledTimeLeft;
  // The field holds a date and time, not a remaining span. The length comparison makes sure the
  // stamp fills the whole string, with nothing after it.
  const auto stamp = test_support::ReadClockStamp(started, 2);
  EXPECT_TRUE(stamp && stamp->length == started.size()) << started;
  EXPECT_TRUE(ads.IsRewardBasedVideoAdLoaded());  // the next video was requested at the close

  // Plants an earlier start and grants the reward again. The date must survive, otherwise a second
  // video would restart the hour.
  Record().AdsTemporarilyDisabledTimeLeft = "01/02/2030 10:00:00 AM";
  ads.AdsTemporarilyDisabled();
  EXPECT_EQ(Record().AdsTemporarilyDisabledTimeLeft, "01/02/2030 10:00:00 AM");

  // While ads are off no banner shows; rewarded videos stay available.
  ads.DisplayBanner();
  EXPECT_FALSE(scripted->banner()->isShown());
  EXPECT_TRUE(ads.IsRewardBasedVideoAdLoaded());
}

TEST_F(AdControllerTest, AVideoClosedEarlyPaysNothing) {
  auto& ads = Start();
  ads.DisplayRewardBasedVideo(Type::AdsTemporarilyDisabled);
  // False reports a video closed before its end, where the test above passes true; the reward
  // hangs on this value alone.
  scripted->FinishRewardedVideo(false);
  RunFrames(2);
  EXPECT_FALSE(Record().AdsTemporarilyDisabled);
}

TEST_F(AdControllerTest, NothingShowsWhenNoVideoIsLoadedOrTheSwitchIsOff) {
  // Start is not used here because the script must refuse rewarded videos before SetupAdmob
  // requests one, and because the controller is also examined before that call.
  auto& sdk = UseScriptedAds();
  sdk.script.fillRewarded = false;
  auto& record = StartEngine();
  record.AgeRangeType = AgeRangeType::EighteenAndOlder;
  auto& ads = game::BuildAdController(settings);
  EXPECT_FALSE(ads.IsRewardBasedVideoAdLoaded());  // no video object before SetupAdmob
  ads.SetupAdmob();
  RunFrames(2);
  EXPECT_FALSE(ads.IsRewardBasedVideoAdLoaded());
  for (auto type : {Type::Currency, Type::AdsTemporarilyDisabled, Type::GameContinue}) ads.DisplayRewardBasedVideo(type);
  EXPECT_EQ(sdk.rewardedShown, 0);
  engine.reset();

  // The switches are changed before Start, which hands the settings to BuildAdController. With all
  // three off, SetupAdmob sends no request at all.
  settings.admobBannerAd = settings.admobInterstitialAd = settings.admobRewardBasedVideoAd = false;
  auto& off = Start();
  EXPECT_TRUE(scripted->requests.empty());
  off.DisplayBanner();
  off.DisplayInterstitial();
  off.DisplayRewardBasedVideo(Type::Currency);
  EXPECT_EQ(scripted->bannerShows + scripted->interstitialsShown + scripted->rewardedShown, 0);
}

TEST_F(AdControllerTest, TheBannerShowsOnlyWithANetworkAndAdsOn) {
  auto& ads = Start();
  eng::Device::testHooks().reachability = eng::Device::NetworkReachability::NotReachable;
  ads.DisplayBanner();
  EXPECT_FALSE(scripted->banner()->isShown());
  eng::Device::testHooks().reachability = eng::Device::NetworkReachability::ReachableViaLocalAreaNetwork;
  ads.DisplayBanner();
  EXPECT_TRUE(scripted->banner()->isShown());
  EXPECT_FALSE(ads.CustomAdDisplaying());  // headless: the custom banner is never in use
  ads.HideBanner();
  EXPECT_FALSE(scripted->banner()->isShown());
  // Shown again first, so that HideAllAds has a visible banner to hide.
  ads.DisplayBanner();
  ads.HideAllAds();
  EXPECT_FALSE(scripted->banner()->isShown());
}

// Covers the turns of the twelve-hour clock: hour 0 is written as 12 AM, 13 as 01 PM and 12 as 12
// PM. Months in tm count from zero, so 2 is March.
TEST_F(AdControllerTest, TheAdsDateReadsTheSameInEveryLocale) {
  std::tm tm{};
  tm.tm_year = 2026 - 1900;
  tm.tm_mon = 2;
  tm.tm_mday = 7;
  tm.tm_hour = 0;
  tm.tm_min = 5;
  tm.tm_sec = 9;
  // A negative value lets mktime work out whether daylight saving applies, so the hour survives
  // the trip through time_t in any time zone.
  tm.tm_isdst = -1;
  EXPECT_EQ(game::ads_pause_clock::Format(std::mktime(&tm)), "03/07/2026 12:05:09 AM");
  tm.tm_hour = 13;
  EXPECT_EQ(game::ads_pause_clock::Format(std::mktime(&tm)), "03/07/2026 01:05:09 PM");
  tm.tm_hour = 12;
  EXPECT_EQ(game::ads_pause_clock::Format(std::mktime(&tm)), "03/07/2026 12:05:09 PM");
}

}  // namespace
