// The whole game against the development server on a free loopback port, its addresses given as
// the settings overlay that --settings reads: the feed request of a headless run of the game
// binary, the cross-promotion tile on the main menu tapped like a player, the collector receiving
// what the player caused in order, a stopped or garbage-answering server, and the privacy answers
// that keep a child's or an opted-out player's data at home.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "../platform/net/dev_server_fixture.h"
#include "marketing/ads/ad_controller.h"
#include "marketing/analytics/analytics_controller.h"
#include "marketing/cross_promotion/ui_marketing_controller.h"
#include "marketing/marketing_settings.h"
#include "platform/ads/house_ad_overlay.h"
#include "platform/analytics/matomo_client.h"
#include "platform/device/device.h"
#include "platform/render/render_system.h"
#include "platform/ui/toggle.h"
#include "platform/window/screen.h"
#include "scene/game_session.h"
#include "services/save/save_game_controller.h"
#include "support/game_binary.h"
#include "support/game_launch.h"
#include "ui/ui_screen.h"

namespace game {
namespace {

using UIType = UIController::UIType;

// The marketing addresses of the shipped settings, pointed at the server (the --settings overlay).
nlohmann::json MarketingAt(const devserver::DevServer& server) {
  const std::string base = server.baseUrl();
  // The {dataobject} mark stays literal, to be filled in by the game. The same object serves two
  // uses: written to a file for the separate game process, and merged into this process's settings
  // by PointMarketingAt. The two-second timeout is what the failure test below sizes its wait by.
  return {{"adFeedBaseURL", base + "/ad?d={dataobject}&p=u&size=320x50&type=0"},
          {"tessalineServerURL", base},
          {"houseAdsURL", base},
          {"analyticsURL", base + "/matomo.php"},
          {"caFile", server.caFile()},
          {"requestTimeoutSeconds", 2}};
}

// Works on a copy and writes it back. The merge goes by top-level key: the keys named in
// MarketingAt are replaced and the rest of the marketing section stays as loaded, so an address
// left out of MarketingAt would keep pointing where the shipped settings say.
void PointMarketingAt(const devserver::DevServer& server) {
  nlohmann::json marketing = SceneSettings::Get("marketing");
  marketing.update(MarketingAt(server));
  SceneSettings::Set("marketing", std::move(marketing));
}

// Hands the caller a running server that decrypts with the game's own key and IV. A failed load or
// start is recorded with EXPECT, since ASSERT cannot be used in a function that returns a value,
// so the test still goes on. Tests declare the server before the game; locals are destroyed in
// reverse order, so the server outlives the game that talks to it.
std::unique_ptr<devserver::DevServer> StartServer() {
  std::string error;
  // Must come before FromSceneSettings, which reads what was loaded here.
  EXPECT_TRUE(SceneSettings::Load(SceneSettings::AssetsDir(), "", error)) << error;
  const MarketingSettings shipped = MarketingSettings::FromSceneSettings();
  auto server = std::make_unique<devserver::DevServer>(testing_net::DevServerOptions(shipped.aesKey, shipped.aesIvBase64));
  EXPECT_TRUE(server->Start(error)) << error;
  return server;
}

// Frames (1/60 s of game time each) with the network given real time between them, until the
// condition holds or 20 seconds have passed.
bool RunUntil(eng::Engine& engine, const std::function<bool()>& condition, double realSeconds = 20) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
  // The condition is tested before the deadline, so one that comes true in the last frame still
  // counts. Passing a condition that stays false turns the function into a timed wait.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    engine.Frame(1.0f / 60.0f);
    // Sockets need real time, while a frame adds 1/60 s of game time however fast it runs. With at
    // least 1 ms a round, 1.5 real seconds cover at most about 1500 frames, or 25 s of game time.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Keeps the order in which the server lists its events, which the menu test compares exactly.
std::vector<std::string> Actions(const devserver::DevServer& server) {
  std::vector<std::string> out;
  for (const auto& e : server.events()) out.push_back(e.action);
  return out;
}

// An absent parameter and an empty one both give "", which lets the privacy test write "not sent"
// as an expected value. Using at() would throw instead.
std::string Param(const devserver::AdRequest& request, const std::string& key) {
  auto it = request.params.find(key);
  return it == request.params.end() ? std::string() : it->second;
}

// Reads the file on disk rather than the controller's memory, so a check through it also proves
// that the save was written. A missing or malformed file gives a discarded value instead of an
// exception: contains() is then false, but value() throws.
nlohmann::json SaveRecord(const std::filesystem::path& dataDir) {
  std::ifstream in(dataDir / "GameData.dat");
  return nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
}

// Holds the process-wide device hooks for one scope. Clearing them on entry keeps a link opened by
// an earlier test out of lastOpenedUrl, and the destructor clears them even when an ASSERT leaves
// the test early. Declare it before the game, so that the hooks are still active while the game
// shuts down.
struct DeviceHooks {
  DeviceHooks() {
    eng::Device::testHooks() = {};
    eng::Device::testHooks().active = true;  // links are recorded, not opened
  }
  ~DeviceHooks() { eng::Device::testHooks() = {}; }
};

// The game runs as a process of its own, so settings changed in this process would not reach it;
// they travel in the overlay file. RunGameBinary returns the exit status, so the counts below are
// read after the game has ended and cannot grow any more.
TEST(MarketingGameBinary, AHeadlessRunSendsTheFeedRequestOnceWithTheFiveFields) {
  auto server = StartServer();
  const testing_support::TestFolder folder;
  const auto& dir = folder.dir();
  std::filesystem::create_directories(dir / "data");
  const auto overlay = dir / "settings.json";
  // A development build answers the age gate as an adult.
  std::ofstream(overlay) << nlohmann::json{{"privacy", {{"debugAgeRangeEnabled", true}}}, {"marketing", MarketingAt(*server)}};
  // The single quotes open and close around each path, so a folder name with spaces stays one
  // argument.
  const auto [status, output] = testing_support::RunGameBinary("--headless --frames 900 --data-dir '" + (dir / "data").string() +
                                                               "' --settings '" + overlay.string() + "'");
  ASSERT_EQ(status, 0) << output;

  const auto feeds = server->feedRequests();
  // ASSERT, because feeds[0] below needs an element; the check for five fields guards the indexing
  // in the same way.
  ASSERT_EQ(feeds.size(), 1u) << "one request per launch";
  const auto& feed = feeds[0];
  ASSERT_EQ(feed.fields.size(), 5u) << feed.plain;
  // Rebuilds the decrypted text from its parts: "7" and "circle game" become "7|circle game" and
  // so on. Equality with plain shows that the server's split lost nothing.
  std::string joined = feed.fields[0];
  for (std::size_t i = 1; i < feed.fields.size(); ++i) joined += "|" + feed.fields[i];
  EXPECT_EQ(joined, feed.plain);
  EXPECT_EQ(feed.fields[0], "7");
  EXPECT_EQ(feed.fields[1], "circle game");
  EXPECT_FALSE(feed.fields[4].empty());
  EXPECT_EQ(server->adRequests().size(), 3u) << "banner, interstitial and rewarded video, once the gate is passed";
}

TEST(MarketingGame, TheMenuTileIsTappedAndTheCollectorHearsThePlayerInOrder) {
  auto server = StartServer();
  DeviceHooks hooks;
  GameSession game;
  PointMarketingAt(*server);
  ASSERT_TRUE(game.RunUntil(UIType::MainMenu));
  UIMarketingController* promotion = UIMarketingController::Instance;
  ASSERT_NE(promotion, nullptr);
  // The tile needs both the promotion answer and the icon of the chosen game, which arrive over
  // the network at their own pace, so this waits in real time and not for a number of frames.
  ASSERT_TRUE(RunUntil(game.engine(), [&] { return promotion->CrossPromotionDisplayed() && promotion->CrossPromotionGameLoaded(); }));
  game.RunFrames(40);  // the slide in
  if (const char* folder = std::getenv("MARKETING_SHOTS")) {
    auto& render = eng::CreateOffscreenRenderer(540, 960);
    game.RunFrames(2);
    render.SaveScreenshot(std::string(folder) + "/main_menu_tile.png");
  }

  // Taken before the tap, because the selection moves on afterwards. The opened link, the save
  // file and the next selection are all compared with this value.
  const int pid = promotion->SelectedGame().Pid;
  game.Tap(*promotion->TileObject()->Find("Card"));
  game.RunFrames(2);
  EXPECT_EQ(eng::Device::testHooks().lastOpenedUrl, server->baseUrl() + "/page/" + std::to_string(pid));
  EXPECT_FALSE(promotion->CrossPromotionDisplayed());
  const nlohmann::json record = SaveRecord(game.dataDir());
  // Guards the next line: indexing a const json object with a missing key is undefined behaviour.
  ASSERT_TRUE(record.contains("CrossPromotionUsedPidList")) << "the save file holds the tapped game";
  EXPECT_EQ(record["CrossPromotionUsedPidList"], nlohmann::json::array({pid}));

  // Leaving the menu and coming back makes the tile display again, this time with another game
  // than the one just tapped.
  game.Tap(*game.Find("Shop Button"));
  ASSERT_TRUE(game.RunUntil(UIType::Shop));
  game.Play("0 key Escape\n", 2);
  ASSERT_TRUE(game.RunUntil(UIType::MainMenu));
  EXPECT_TRUE(promotion->CrossPromotionDisplayed()) << "later displays show the next game at once";
  EXPECT_NE(promotion->SelectedGame().Pid, pid);
  game.Tap(*game.Find("Play Button"));
  game.RunFrames(30);
  EXPECT_FALSE(promotion->CrossPromotionDisplayed()) << "a run puts the tile away";

  // The trace of the steps above: the launch, the tile shown, the tap on it, the shop, the tile
  // shown again on return, then the tutorial and the run from one tap on Play. Putting the tile
  // away adds no event.
  const std::vector<std::string> expected = {"GameFirstPlay",
                                             "UIMarketingCrossPromotionSaw",
                                             "UIMarketingCrossPromotionClicked",
                                             "UIShop",
                                             "UIMarketingCrossPromotionSaw",
                                             "UITutorial",
                                             "UIGame"};
  // Waits for at least seven events, then runs 20 more frames so that an unwanted eighth has a
  // chance to arrive before the exact comparison. EXPECT lets the lists be compared and printed
  // even after a timeout.
  EXPECT_TRUE(RunUntil(game.engine(), [&] { return server->events().size() >= expected.size(); }));
  game.RunFrames(20);
  EXPECT_EQ(Actions(*server), expected);
}

// Every run draws the menu's next game; coming back to the menu shows an icon fetched before at
// once, and only a game not drawn before is fetched.
TEST(MarketingGame, TheMenuTileFetchesEachIconOnceASession) {
  auto server = StartServer();
  DeviceHooks hooks;
  GameSession game;
  PointMarketingAt(*server);
  // The house ads (which show the same icons) stay off the server: only the tile asks for icons.
  nlohmann::json marketing = SceneSettings::Get("marketing");
  marketing["houseAdsURL"] = "https://127.0.0.1:9";
  SceneSettings::Set("marketing", std::move(marketing));
  ASSERT_TRUE(game.RunUntil(UIType::MainMenu));
  UIMarketingController* promotion = UIMarketingController::Instance;
  ASSERT_TRUE(RunUntil(game.engine(), [&] { return promotion->CrossPromotionDisplayed() && promotion->CrossPromotionGameLoaded(); }));
  // A set, so a game drawn again does not raise the count. The first menu visit is entered here
  // and the loop adds six more.
  std::set<int> drawn = {promotion->SelectedGame().Pid};
  for (int visit = 0; visit < 6; ++visit) {
    SCOPED_TRACE(visit);
    game.Tap(*game.Find("Play Button"));
    game.RunFrames(60);
    // The tutorial covers the HUD on a first run, and the Pause button is wanted next, so it is
    // closed when it is there.
    if (game.Active() == UIType::Tutorial) game.Tap(*game.Find("Close Button"));
    ASSERT_TRUE(game.RunUntil(UIType::Game));
    game.RunFrames(60);
    game.Tap(*game.Find("Pause Button"));
    ASSERT_TRUE(game.RunUntil(UIType::Pause));
    game.Tap(*game.Find("Home Button"));
    ASSERT_TRUE(game.RunUntil(UIType::MainMenu));
    drawn.insert(promotion->SelectedGame().Pid);
    // With the icon of an earlier draw this holds at once; a newly drawn game needs the fetch to
    // finish before the tile can count as loaded.
    ASSERT_TRUE(RunUntil(game.engine(), [&] { return !promotion->iconPending(); }));
    EXPECT_TRUE(promotion->CrossPromotionDisplayed());
    EXPECT_TRUE(promotion->CrossPromotionGameLoaded());
  }
  // Seven visits with at most four different games mean at least three repeats, so the request
  // count below does test reuse. Draws of A, B, C, D, A, B, C must give four icon requests, not
  // seven.
  EXPECT_LE(drawn.size(), 4u);
  EXPECT_EQ(server->requestCount("/icons/"), static_cast<int>(drawn.size())) << "seven menu visits";
  if (const char* folder = std::getenv("MARKETING_SHOTS")) {
    auto& render = eng::CreateOffscreenRenderer(540, 960);
    game.RunFrames(40);
    render.SaveScreenshot(std::string(folder) + "/main_menu_tile_after_runs.png");
  }
}

TEST(MarketingGame, FreeCoinsPlayAHouseVideoAndTheRunShowsTheBanner) {
  auto server = StartServer();
  DeviceHooks hooks;
  GameSession game;
  PointMarketingAt(*server);
  ASSERT_TRUE(game.RunUntil(UIType::MainMenu));
  AdController* ads = AdController::Instance;
  ASSERT_TRUE(RunUntil(game.engine(), [&] { return ads->IsRewardBasedVideoAdLoaded(); }));
  // The balance before the video, from disk; -1 marks a record without the key.
  const int coins = SaveRecord(game.dataDir()).value("Coin", -1);

  game.Tap(*game.Find("Reward Video Coins Button"));
  ASSERT_TRUE(game.RunUntil(UIType::Confirm));
  // Looked up within the Confirm screen, so a button of the same name on another screen cannot be
  // hit.
  game.Tap(*UIController::Instance->ScreenOf(UIType::Confirm)->FindControl("Yes Button"));
  game.RunFrames(2);
  auto* overlay = eng::ads::HouseAdOverlay::Current();
  ASSERT_TRUE(overlay && overlay->fullScreenShown());
  // 360 frames are six seconds of game time. The countdown has to reach 0 before the close button
  // is tapped, since a video closed early pays nothing.
  game.RunFrames(60 * 6);  // the countdown runs out
  ASSERT_EQ(overlay->rewardSecondsLeft(), 0);
  game.Tap(*overlay->fullScreenCloseButton());
  game.RunFrames(30);
  EXPECT_FALSE(overlay->fullScreenShown());
  // The amount is asked of the controller, so the test holds when the configured reward changes.
  EXPECT_EQ(SaveRecord(game.dataDir()).value("Coin", -1), coins + ads->AdmobRewardBasedVideoRewardAmount());

  game.Tap(*game.Find("Play Button"));
  ASSERT_TRUE(RunUntil(game.engine(), [&] { return overlay->bannerShown(); })) << "the house banner over the run";
  EXPECT_EQ(game.Active(), UIType::Tutorial) << "the first run opens the tutorial over the HUD";
}

TEST(MarketingGame, AStoppedOrGarbageServerLeavesTheGamePlaying) {
  for (const bool stopped : {true, false}) {
    SCOPED_TRACE(stopped ? "stopped" : "garbage");
    auto server = StartServer();
    // Stopped after starting, so the server has had an address to point the game at but no longer
    // answers.
    if (stopped) server->Stop();
    else server->SetBehaviour(devserver::Behaviour::Garbage);
    server->SetCrossPromotionMode(devserver::CrossPromotionMode::NotJson);
    DeviceHooks hooks;
    GameSession game;
    PointMarketingAt(*server);
    ASSERT_TRUE(game.RunUntil(UIType::MainMenu));
    // Every request comes back failed within its timeout; the menu stays as it is.
    game.RunFrames(1);
    // A timed wait, its result unused. 2.5 s is longer than the two-second request timeout, so
    // requests sent at the start have failed by the time of the checks.
    RunUntil(game.engine(), [] { return false; }, 2.5);
    EXPECT_EQ(game.Active(), UIType::MainMenu);
    EXPECT_FALSE(UIMarketingController::Instance->CrossPromotionDisplayed());
    EXPECT_TRUE(UIMarketingController::Instance->AvailablePidList().empty());
    EXPECT_FALSE(AdController::Instance->IsRewardBasedVideoAdLoaded());

    // The player asks for free coins: no video, so the info dialog says so; then a run plays.
    game.Tap(*game.Find("Reward Video Coins Button"));
    ASSERT_TRUE(game.RunUntil(UIType::Confirm));
    game.Tap(*UIController::Instance->ScreenOf(UIType::Confirm)->FindControl("Yes Button"));
    EXPECT_TRUE(game.RunUntil(UIType::Info));
    game.Play("0 key Escape\n", 2);
    ASSERT_TRUE(game.RunUntil(UIType::MainMenu));
    game.Tap(*game.Find("Play Button"));
    game.RunFrames(240);
    auto* overlay = eng::ads::HouseAdOverlay::Current();
    EXPECT_TRUE(!overlay || !overlay->bannerShown()) << "no banner without an ad";
    // The events wait in the data folder for a collector that answers.
    auto& analytics = static_cast<eng::analytics::MatomoClient&>(*AnalyticsController::Instance->Service());
    // With no collector accepting them, the events stay queued. The bound is a minimum, so further
    // events do not break the test.
    EXPECT_GE(analytics.queued(), 3u);
    EXPECT_FALSE(AdController::Instance->CustomAdDisplaying());
  }
}

class MarketingPrivacyGameTest : public testing_support::FreshDataFolderTest {};

TEST_F(MarketingPrivacyGameTest, AChildOrAnOptedOutPlayerSendsNothingPersonal) {
  struct Case {
    const char* who;
    std::string year;
    bool toggleOff;
  };
  // The child leaves the personal data switch alone and the adult turns it off, so each privacy
  // reason is tested by itself. The year 2019 counts as a child while the current year is 2031 or
  // earlier (2031 - 2019 = 12).
  for (const Case& c : {Case{"a child", "2019", false}, Case{"an adult who opted out", "1990", true}}) {
    SCOPED_TRACE(c.who);
    // Without this the second case would find the first one's stored answer and go straight to the
    // menu.
    WipeDataFolder();
    auto server = StartServer();
    PointMarketingAt(*server);
    DeviceHooks hooks;
    testing_support::GameLaunch launch;
    ASSERT_EQ(launch.Active(), UIType::Privacy);
    launch.Fill(6, "15", c.year);
    if (c.toggleOff) launch.Tap(UIPrivacyController::Instance->CurrentLayout().personalDataToggle->gameObject());
    launch.Submit();
    ASSERT_EQ(launch.Active(), UIType::MainMenu);
    // Three ad requests prove that the marketing services started and reach this server. Without
    // that, the zero counts below would also hold for a game that sent nothing at all.
    ASSERT_TRUE(RunUntil(launch.engine, [&] { return server->adRequests().size() >= 3; }));
    launch.Tap(launch.On(UIType::MainMenu, "Play Button"));
    // Play normally causes tutorial and run events; the 1.5 s give a wrongly sent one time to
    // arrive.
    RunUntil(launch.engine, [] { return false; }, 1.5);

    EXPECT_EQ(server->requestCount("/matomo.php"), 0) << "the collector receives nothing";
    EXPECT_EQ(server->feedRequests().size(), 0u) << "no custom banner request leaves";
    // Holds for these two cases because just the adult has toggleOff set. A case with a child who
    // opts out would need a field of its own.
    const bool child = !c.toggleOff;
    for (const auto& r : server->adRequests()) {
      EXPECT_EQ(Param(r, "child"), child ? "1" : "") << r.format;
      EXPECT_EQ(Param(r, "max_ad_content_rating"), child ? "PG" : "") << r.format;
    }
  }
}

}  // namespace
}  // namespace game
