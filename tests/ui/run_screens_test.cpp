// What the run's screens keep and say: the game-over bookkeeping, the HUD's mission line, the
// dialogs' texts, the game reset, the rules of the pause and the hour without ads.
#include <gtest/gtest.h>

#include "gameplay/joystick/joystick_controller.h"
#include "platform/ads/house_ad_overlay.h"
#include "platform/input/input_script.h"
#include "platform/input/input_script_player.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "progression/mission_controller.h"
#include "services/game/game_controller.h"
#include "services/game/ui_view_counter.h"
#include "ui/game_screens.h"
#include "ui/screens/ads_pause_clock.h"
#include "ui/screens/ui_confirm.h"
#include "ui/screens/ui_game.h"
#include "ui/screens/ui_info.h"
#include "ui/screens/ui_pause.h"
#include "util/color_extension.h"

namespace game::testing {
namespace {

// Tests edit the save record and the controllers directly to reach a state that would take many
// runs, then go through taps and check both the record and what the screens show. Start has to
// come first, because Record() and ui() read singletons without checking them.
class RunScreensTest : public GameScreensTest {
 protected:
  // Neither the control nor its Text is checked for null, so the name must belong to a control
  // that carries a Text.
  std::string TextAt(UIType screen, const std::string& path) { return Find(screen, path)->GetComponent<eng::Text>()->text; }
  // Loses the run in progress and declines the offer: the game-over screen.
  void LoseRun() {
    // Die gives up after 600 frames or returns once another screen is on top. That screen need not
    // be the continue offer, hence the test before declining.
    Die();
    if (Active() == UIType::GameContinue) {
      // This adds to the 0.3 s that Tap waits by itself, so the press lands about 1.1 s after the
      // offer appears.
      Seconds(0.8f);
      Tap(UIType::GameContinue, "No Button");
    }
  }
};

TEST_F(RunScreensTest, TheGameOverKeepsTheBestLevelAndTheLastTenLevels) {
  Start();
  // The seeds sit on the edges of the rules: a best level that 1 cannot beat, an ads counter one
  // step above its floor, and a list already holding ten levels, so that one more must push the
  // oldest out.
  Record().HighScore = 3;
  Record().AdsDelayCounter = 1;
  Record().GameOverScoreList = {2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
  PlayFromMenu();
  LoseRun();
  ASSERT_EQ(Active(), UIType::GameOver);
  EXPECT_EQ(Record().HighScore, 3) << "level 1 is not better than 3";
  EXPECT_EQ(TextAt(UIType::GameOver, "High Score Text"), "Best: 3");
  EXPECT_EQ(Record().GameOverScoreList, (std::vector<int>{1, 2, 2, 2, 2, 2, 2, 2, 2, 2})) << "newest first, ten at most";
  EXPECT_EQ(Record().AdsDelayCounter, 0);
  EXPECT_EQ(eng::Time::timeScale, 0) << "the game-over screen pauses the game";

  // The longer settle of 2 s lets the new run get through its start phase before it is lost.
  Tap(UIType::GameOver, "Play Again Button", 2);
  Record().Score = 3;  // as if the run reached level 3: equal is not better
  LoseRun();
  EXPECT_EQ(Record().HighScore, 3);
  EXPECT_EQ(Record().AdsDelayCounter, 0) << "never below 0";
  Tap(UIType::GameOver, "Play Again Button", 2);
  // One above the best of 3, so this time the record and both texts have to move to 4.
  Record().Score = 4;
  LoseRun();
  EXPECT_EQ(Record().HighScore, 4);
  EXPECT_EQ(TextAt(UIType::GameOver, "Score Text"), "Level Reached: 4");
  EXPECT_EQ(TextAt(UIType::GameOver, "High Score Text"), "Best: 4");
  // Saved as shown.
  Stop();
  // The data folder lives until TearDown, so this second launch reads what the first one wrote.
  // The 4 at the front of the list is the newest game over.
  Start();
  EXPECT_EQ(Record().HighScore, 4);
  EXPECT_EQ(Record().GameOverScoreList.front(), 4);
}

TEST_F(RunScreensTest, OutsideADevelopmentBuildTheContinueNeedsAVideoAndWithoutOneTheRunEnds) {
  Start();
  // Has to be set before Yes is tapped on the offer, as the build type decides whether the
  // continue asks for a video.
  GameController::Instance->SetBuild(GameController::BuildType::PublishBuild);
  PlayFromMenu();
  Die();
  ASSERT_EQ(Active(), UIType::GameContinue);
  Tap(UIType::GameContinue, "Yes Button");
  // No video to show: the game-over screen, with the message over it.
  EXPECT_EQ(ui().UIStack(), (std::vector<UIType>{UIType::Display, UIType::Game, UIType::GameOver, UIType::Info}));
  EXPECT_EQ(ui().UIInfo()->Info(), UIInfo::InfoType::FailedToLoadRewardBasedVideoAd);
  // Two screens opened at once, yet the lost run is recorded a single time.
  EXPECT_EQ(Record().GameOverScoreList.size(), 1u);
  Tap(UIType::Info, "OK Button");
  EXPECT_EQ(Active(), UIType::GameOver);
  // The coin offer of the menu likewise says there is no video.
  Tap(UIType::GameOver, "Home Button");
  Tap(UIType::MainMenu, "Reward Video Coins Button");
  Tap(UIType::Confirm, "Yes Button");
  EXPECT_EQ(Active(), UIType::Info);
  // A fresh record has no coins, and accepting an offer that has no video to show must not pay
  // out.
  EXPECT_EQ(Record().Coin, 0);
}

TEST_F(RunScreensTest, TheContinueOfferEndsWhenItsTimeRunsOutAlsoInOneLongFrame) {
  // The countdown runs on real time: a window that stops drawing for a moment (dragged, hidden)
  // brings it one long frame, past the end.
  Start();
  PlayFromMenu();
  Die();
  ASSERT_EQ(Active(), UIType::GameContinue);
  // 9.5 s is 570 ordinary frames and leaves the offer open. The single frame of 2 s then carries
  // the countdown to about 11.5 s, beyond its end without ever landing on it.
  Seconds(9.5f);
  ASSERT_EQ(Active(), UIType::GameContinue);
  // Goes to the engine directly because Frames and Seconds step by a sixtieth of a second only.
  engine->Frame(2.0f);
  Frames(2);
  EXPECT_EQ(Active(), UIType::GameOver) << "declined, as when the bar empties";
}

TEST_F(RunScreensTest, ThePauseScreenStaysShutDuringTheStartPhase) {
  Start();
  Tap(UIType::MainMenu, "Play Button");
  // The short settle of 6 frames keeps the checks below inside the start phase; the later tap on
  // the pause button uses another 26 frames (18 waiting, 2 for press and release, 6 settling).
  Tap(UIType::Tutorial, "Close Button", 0.1f);
  ASSERT_EQ(GameState(), State::GameStartAnimation);
  EXPECT_FALSE(ui().UIPause()->PauseEnabled());
  Tap(UIType::Game, "Pause Button", 0.1f);
  EXPECT_EQ(Active(), UIType::Game);
  Seconds(1.5f);
  EXPECT_TRUE(ui().UIPause()->PauseEnabled());
  // The same request that was refused through the button is now made with the back key, and it
  // opens the pause screen.
  Back();
  EXPECT_EQ(Active(), UIType::Pause);
}

TEST_F(RunScreensTest, ARunLeftAloneWhileTheWindowHasNoFocusPausesAndWaitsForThePlayer) {
  // An input script's "cancel" is what a window records when it loses the focus.
  const auto loseFocus = [this] {
    std::string error;
    auto script = eng::InputScript::Parse("0 cancel\n", error);
    ASSERT_TRUE(script) << error;
    eng::InputScriptPlayer::Get().Play(*script);
    Frames(2);
  };
  Start();
  loseFocus();
  EXPECT_EQ(Active(), UIType::MainMenu) << "away from the menu, nothing changes";

  PlayFromMenu();
  // Makes sure the focus is lost in full play, the case where the pause comes at once, and not in
  // the start phase tested further down.
  ASSERT_EQ(GameState(), State::GamePlaying);
  loseFocus();
  EXPECT_EQ(Active(), UIType::Pause);
  EXPECT_EQ(eng::Time::timeScale, 0);
  // Frames keep running while the time scale is 0, so a pause that ended by itself would show
  // here.
  Seconds(5);
  EXPECT_EQ(Active(), UIType::Pause) << "still waiting when the player comes back";
  Tap(UIType::Pause, "Resume Button");
  EXPECT_EQ(Active(), UIType::Game);

  // Lost, the continue declined, and Play again: the next run is in its start phase.
  const auto loseAndPlayAgain = [this] {
    Die();
    if (Active() == UIType::GameContinue) {
      Seconds(0.8f);
      Tap(UIType::GameContinue, "No Button");
    }
    Tap(UIType::GameOver, "Play Again Button", 0.1f);
    // A fatal assertion leaves only the lambda. The ASSERT_NO_FATAL_FAILURE around each call is
    // what stops the test as well.
    ASSERT_EQ(GameState(), State::GameStartAnimation);
  };
  // Lost while the next run comes in, when it cannot pause yet: the pause comes once it can.
  ASSERT_NO_FATAL_FAILURE(loseAndPlayAgain());
  loseFocus();
  EXPECT_EQ(Active(), UIType::Game);
  // Long enough for the rest of the start phase to pass, after which the pause held back so far
  // opens without further input.
  Seconds(2);
  EXPECT_EQ(Active(), UIType::Pause);
  // The run must be back on top before the next loss, since Die stops waiting as soon as the
  // active screen is not the game.
  Tap(UIType::Pause, "Resume Button");

  // ... unless the player is back and playing before then.
  ASSERT_NO_FATAL_FAILURE(loseAndPlayAgain());
  loseFocus();
  // A touch at the centre of the stick stands for the player's return. The settle is the same 2 s
  // that brought the pause up in the case before, so staying in the game shows that the waiting
  // pause was dropped.
  TapAt(eng::RectTransform::Of(JoystickController::Instance->gameObject())->worldRect().Center(), 2);
  EXPECT_EQ(Active(), UIType::Game);
}

TEST_F(RunScreensTest, TheMissionLineShowsTheMissionItsCountAndTheEndOfTheLadder) {
  Start();
  PlayFromMenu();
  EXPECT_EQ(TextAt(UIType::Game, "Mission Content Text"), "Eat 10 dots");
  EXPECT_EQ(TextAt(UIType::Game, "Mission Current Counter Text"), "0");
  EXPECT_EQ(TextAt(UIType::Game, "Mission Max Counter Text"), "/10");
  LoseRun();
  // The last mission done: the ladder is complete.
  MissionController& missions = *MissionController::Instance;
  // The mission type doubles as the index into the record's counters. The last mission's counter
  // is filled to its maximum before the update, so that the update finds the mission done; the
  // next run then shows the closing line with an empty count.
  missions.SetMission(missions.LastMissionType());
  const auto last = static_cast<std::size_t>(missions.LastMissionType());
  Record().MissionCounterArray[last] = missions.CurrentMissionData()->MaxCounter;
  missions.UpdateAllMissionCounters();
  Tap(UIType::GameOver, "Play Again Button", 1);
  EXPECT_EQ(TextAt(UIType::Game, "Mission Content Text"), UIGame::kMissionsComplete);
  EXPECT_EQ(TextAt(UIType::Game, "Mission Current Counter Text"), "");
  EXPECT_FALSE(Find(UIType::Game, "Mission Complete Text")->activeSelf());
}

TEST_F(RunScreensTest, TheDialogsSayTheirKindsTextsWithTheSettingsHighlights) {
  Start();
  UIConfirm& confirm = *ui().UIConfirm();
  // Colours and the reward amount are read from the controller, so the expected texts follow the
  // settings instead of repeating their values.
  const std::string warning = ColorExtension::ColorToHex(GameController::Instance->WarningColor());
  const std::string reward = ColorExtension::ColorToHex(GameController::Instance->RewardColor());
  const std::string currency = ColorExtension::ColorToHex(GameController::Instance->CurrencyColor());
  const std::string amount = std::to_string(GameController::Instance->DerivedVideoRewardAmount());
  const struct {
    // Each row holds a pointer to the method that opens its dialog, so one loop can call them all
    // on the same screen object. A new kind of dialog needs only a new row.
    void (UIConfirm::*open)();
    const char* title;
    std::string text;
  } confirms[] = {
      {&UIConfirm::QuitApplication, "Exit Game", "Would you like to <#" + warning + ">exit the game</color>?"},
      {&UIConfirm::ResetGame, "Reset Game", "Are you sure you want to <#" + warning + ">reset the game</color>?"},
      {&UIConfirm::RewardBasedVideoAdCurrency, "Reward Video Ad",
       "View this ad to receive <#" + currency + ">" + amount + " coins</color>?"},
      {&UIConfirm::RewardBasedVideoAdsTemporarilyDisabled, "Reward Video Ad",
       "Watch whole video to <#" + reward + ">remove ads for 1 hour</color>?"},
      {&UIConfirm::MissionComplete, "Mission Complete",
       "Would you like to claim your <#" + reward + ">mission reward</color> now?"},
  };
  for (const auto& c : confirms) {
    (confirm.*c.open)();
    EXPECT_EQ(Active(), UIType::Confirm) << c.title;
    EXPECT_EQ(confirm.TitleText(), c.title);
    EXPECT_EQ(confirm.ContentText(), c.text);
    // Closing the dialog before the next row makes each one open over the main menu.
    Back();
    EXPECT_EQ(Active(), UIType::MainMenu);
  }
  UIInfo& info = *ui().UIInfo();
  const struct {
    void (UIInfo::*open)();
    UIInfo::InfoType kind;
    const char* title;
    std::string text;
  } infos[] = {
      {&UIInfo::FailedInternetConnection, UIInfo::InfoType::FailedInternetConnection, "Internet Failed",
       "Not connected to the internet!"},
      {&UIInfo::VersionInfo, UIInfo::InfoType::VersionInfo, "Version", "v" + eng::Application::version},
      {&UIInfo::SentFeedback, UIInfo::InfoType::SentFeedback, "Feedback", "Successfully sent. Thank you for the feedback!"},
      {&UIInfo::FailedShopItemPurchase, UIInfo::InfoType::FailedShopItemPurchase, "Purchase",
       "Purchase failed, not enough <#" + currency + ">coins</color>."},
      {&UIInfo::FailedToLoadRewardBasedVideoAd, UIInfo::InfoType::FailedToLoadRewardBasedVideoAd, "Video Ad",
       "Sorry, no video ads available. Please try again later!"},
  };
  for (const auto& i : infos) {
    (info.*i.open)();
    // Fatal here, because the steps below read and tap controls of the info screen.
    ASSERT_EQ(Active(), UIType::Info) << i.title;
    EXPECT_EQ(info.Info(), i.kind);
    EXPECT_EQ(TextAt(UIType::Info, "Title Text"), i.title);
    EXPECT_EQ(TextAt(UIType::Info, "Content Text"), i.text);
    EXPECT_TRUE(Interactable(UIType::Info, "OK Button"));
    Tap(UIType::Info, "OK Button");
    EXPECT_EQ(Active(), UIType::MainMenu);
  }
}

TEST_F(RunScreensTest, ResettingTheGameFromTheOptionsLeadsBackToTheMenuWithEverythingAtTheStart) {
  Start();
  Record().Coin = 40;
  Record().HighScore = 7;
  GameController::Instance->AddCoin(0, 0);
  Tap(UIType::MainMenu, "Options Button");
  Tap(UIType::Options, "Reset Button");
  ASSERT_EQ(Active(), UIType::Confirm);
  // A settle of 0 adds no frames after the press and release, so the menu and the cleared record
  // are checked right after the reset, before the coin counter has had time to run down.
  Tap(UIType::Confirm, "Yes Button", 0);
  EXPECT_EQ(Active(), UIType::MainMenu);
  // The exact stack shows that the options and the question are gone and not merely covered by the
  // menu.
  EXPECT_EQ(ui().UIStack(), (std::vector<UIType>{UIType::Display, UIType::MainMenu}));
  EXPECT_EQ(Record().Coin, 0);
  // The best level starts at 1, unlike the coins, which start at 0.
  EXPECT_EQ(Record().HighScore, 1);
  EXPECT_EQ(Record().GamePlayCounter, 1) << "the menu shown once since the reset";
  // A separate count from the record's field of the same name: this one belongs to the controller
  // and is not raised by showing the menu.
  EXPECT_EQ(GameController::Instance->GamePlayCounter(), 0);
  Seconds(0.5f);
  UIViewCoin* coins = ui().UICanvas()->gameObject().Find("Coin Container/Coin Text")->GetComponent<UIViewCoin>();
  // The coin text moves towards the amount over time, so it is read half a second after the record
  // already says 0.
  EXPECT_EQ(coins->shownAmount(), 0) << "the counter has counted down";
}

TEST_F(RunScreensTest, AnHourWithoutAdsCountsItsMinutesAndEndsAtSixty) {
  // The stored form, rounded to whole minutes with halves to the even neighbour.
  EXPECT_EQ(ads_pause_clock::RoundedMinutesBetween("12/24/2026 02:00:00 PM", "12/24/2026 02:59:29 PM"), 59);
  // 59.5 minutes lies between 59 and 60 and goes to the even 60, which is what ends the hour at
  // 59:30.
  EXPECT_EQ(ads_pause_clock::RoundedMinutesBetween("12/24/2026 02:00:00 PM", "12/24/2026 02:59:30 PM"), 60);
  // 0.5 minutes goes down to the even 0, where ordinary rounding of halves would give 1.
  EXPECT_EQ(ads_pause_clock::RoundedMinutesBetween("12/24/2026 02:00:00 PM", "12/24/2026 02:00:30 PM"), 0);
  // The date takes part in the difference, so an hour that crosses midnight still counts forward.
  EXPECT_EQ(ads_pause_clock::RoundedMinutesBetween("12/24/2026 11:59:00 PM", "12/25/2026 12:01:00 AM"), 2);
  EXPECT_FALSE(ads_pause_clock::RoundedMinutesBetween("yesterday", "12/24/2026 02:00:00 PM"));
  const auto now = std::time(nullptr);
  EXPECT_EQ(ads_pause_clock::Parse(ads_pause_clock::Format(now)), now);

  // A HUD that offers the hour without ads.
  Start();
  // Static, so that the lambda below can read it without a capture and the test can move the time
  // by assigning a new text.
  static std::string clock;
  UIGame::CurrentLocalTimeText = [] { return clock; };
  eng::GameObject* button = eng::GameObject::Create("No Ads Button");
  UIGame::Views views;
  views.adsTemporarilyDisabledButton = button;
  auto& hud = eng::GameObject::Create("HUD")->AddComponent<UIGame>(UIGame::DisplayRewardVasedVideoAdType::AdsTemporarilyDisabled, views);
  Record().AdsTemporarilyDisabled = true;
  // Despite its name the field holds the moment the hour began. At 02:59:29 PM 59 whole minutes
  // have gone by, which leaves 60 - 59 = 1.
  Record().AdsTemporarilyDisabledTimeLeft = "12/24/2026 02:00:00 PM";
  clock = "12/24/2026 02:59:29 PM";
  Frames(2);
  EXPECT_EQ(hud.AdsDisabledTimeLeftInMinutes(), 1);
  EXPECT_FALSE(button->activeSelf()) << "not offered while ads are off";
  // One second later the elapsed time rounds to 60, so nothing is left: the HUD clears the flag in
  // the record and brings the button back.
  clock = "12/24/2026 02:59:30 PM";
  Frames(2);
  EXPECT_FALSE(Record().AdsTemporarilyDisabled);
  EXPECT_EQ(hud.AdsDisabledTimeLeftInMinutes(), 0);
  EXPECT_TRUE(button->activeSelf()) << "offered again on the main menu";
  // The clock is a static member that outlives this test, so the real local time is put back for
  // whatever runs next in the process.
  UIGame::CurrentLocalTimeText = [] { return ads_pause_clock::Format(std::time(nullptr)); };
}

TEST_F(RunScreensTest, TheRunsBannerKeepsClearOfTheStickAndTheTutorialOnEveryScreenShape) {
  // The banner shows at the foot of the screen during a run, where the stick is: on a phone and in
  // a desktop window of any shape it stays below the stick's whole reach and the tutorial's button.
  const struct {
    int width, height;
  } screens[] = {{540, 960}, {1080, 1920}, {1280, 720}, {1920, 1080}, {800, 800}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height));
    // Starting stops the previous engine first, so each shape gets a newly launched scene, while
    // the data folder stays the same through all rounds.
    Start(screen.width, screen.height);
    // PlayFromMenu would close the tutorial, and its button has to be measured while it is still
    // on screen.
    Tap(UIType::MainMenu, "Play Button");
    ASSERT_EQ(Active(), UIType::Tutorial);
    eng::ads::HouseAd ad;
    ad.title = "Banner";
    eng::ads::HouseAdOverlay::Get().ShowBanner(ad, eng::ads::AdPosition::Bottom, {});
    Frames(2);
    const eng::GameObject* banner = engine->FindObject("Banner");
    ASSERT_NE(banner, nullptr);
    const eng::Rect bannerRect = eng::RectTransform::Of(*banner)->worldRect();
    // y is the lower edge of a rectangle and grows upwards, so the top is y plus the height, and
    // anything clear of the banner has its own y at or above that.
    const float bannerTop = bannerRect.y + bannerRect.height;
    // Without this a banner of no height could pass the comparisons below.
    EXPECT_GT(bannerRect.height, 0);
    EXPECT_GE(eng::RectTransform::Of(*Find(UIType::Tutorial, "Close Button"))->worldRect().y, bannerTop);

    Tap(UIType::Tutorial, "Close Button");
    const JoystickController& stick = *JoystickController::Instance;
    const eng::RectTransform* base = eng::RectTransform::Of(stick.gameObject());
    const eng::RectTransform* knob = eng::RectTransform::Of(*stick.gameObject().child(0));
    // The lowest point the knob can reach: the centre of the base, less the full travel, less half
    // the knob. With a centre at 300, a travel of 80 and a knob 60 high that is 300 - 80 - 30 =
    // 190.
    const float lowestKnob = base->worldRect().Center().y - stick.KnobMovementRadiusInPixels() - knob->worldRect().height / 2;
    // Ring and knob are checked separately, as the pulled knob may reach below the ring or stay
    // within it.
    EXPECT_GE(base->worldRect().y, bannerTop) << "the ring";
    EXPECT_GE(lowestKnob, bannerTop) << "the knob pulled all the way down";
  }
}

}  // namespace
}  // namespace game::testing
