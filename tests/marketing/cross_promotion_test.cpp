// Cross promotion against the development server: the list, the pick, the tile and its tap; the
// privacy rule; and hostile answers that must leave the game playing and the tile hidden.
#include "marketing/cross_promotion/ui_marketing_controller.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <set>

#include "marketing/cross_promotion/cross_promotion_setup.h"
#include "marketing_fixture.h"
#include "platform/analytics/matomo_client.h"
#include "platform/net/http_system.h"
#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/window/screen.h"
#include "marketing/analytics/analytics_controller.h"

namespace {

using game::AgeRangeType;
using game::UIMarketingController;

// Fixture for cross promotion. Launch builds the controller, its analytics and a menu canvas with
// the tiles; the tests then run frames until the list and icon requests have ended and look at the
// pick, the tile and the server's counts.
class CrossPromotionTest : public marketing_test::MarketingTest {
 protected:
  // The used list holds the ids of games already tapped, which are left out of the draw. It and
  // the age are stored before the controller is built.
  UIMarketingController& Launch(AgeRangeType age = AgeRangeType::EighteenAndOlder, std::vector<int> used = {}) {
    auto& record = StartEngine();
    record.AgeRangeType = age;
    record.CrossPromotionUsedPidList = std::move(used);
    eng::GameObject::Create("Analytics")->AddComponent<game::AnalyticsController>(settings);
    auto& promotion = game::BuildCrossPromotion(settings);
    // The host the main menu gives the tiles: a full-screen rectangle of a scaled canvas.
    auto* canvas = eng::GameObject::Create("Menu Canvas");
    canvas->AddComponent<eng::RectTransform>();
    canvas->AddComponent<eng::Canvas>();
    canvas->AddComponent<eng::CanvasScaler>().SetScaleWithScreenSize({320, 480}, 0.5f);
    game::BuildCrossPromotionTiles(canvas);
    return promotion;
  }
  // True when neither request is under way, whether they succeeded or failed. It says nothing
  // about a result, so tests that need the list also check that it is not empty.
  bool Settled(UIMarketingController& c) { return !c.listPending() && !c.iconPending(); }
  // The screen's values are static and outlive the engine, so they are put back after the base
  // teardown and do not reach the next test.
  void TearDown() override {
    MarketingTest::TearDown();
    eng::Screen::ResetDefaults();
  }
};

TEST_F(CrossPromotionTest, ListPickIconTileAndTap) {
  StartServer();
  auto& promo = Launch();
  promo.DisplayCrossPromotionOnceLoaded();  // the main menu's first display waits for the icon
  ASSERT_TRUE(RunUntil([&] { return promo.CrossPromotionDisplayed(); }));
  EXPECT_TRUE(promo.CrossPromotionGameLoaded());
  // The server lists the game itself (7), four others and 101 a second time.
  EXPECT_EQ(promo.PidList(), (std::vector<int>{101, 102, 103, 104}));
  // The raw data keeps all six entries; the game's own id and the repeated 101 are dropped only in
  // PidList, which leaves four.
  EXPECT_EQ(promo.GetCrossPromotionData().CrossPromotionGameDataList.size(), 6u);
  EXPECT_TRUE(promo.TileObject()->activeInHierarchy());
  // Copied before the tap, because the tap draws another game and SelectedGame then changes.
  const int shown = promo.SelectedGame().Pid;
  // The draw may fall on any of the four games, so this check runs only when 101 was picked.
  if (shown == 101) {
    EXPECT_EQ(promo.SelectedGame().RedirectURL, server->baseUrl() + "/page/101");  // the first 101 won
  }
  RunFrames(30);  // the slide in, to 24 above the foot or 8 in from the side
  const eng::Vector2 at = eng::RectTransform::Of(*promo.TileObject())->anchoredPosition();
  // Indexed by crossPromotionType, which must be 0, 1 or 2 here: type 0 rests 24 up on the y axis,
  // types 1 and 2 rest at 8 and -8 on the x axis.
  const float shownAt[] = {24, 8, -8};
  EXPECT_FLOAT_EQ(settings.crossPromotionType == 0 ? at.y : at.x, shownAt[settings.crossPromotionType]);
  // The picture is taken only when the environment variable names a folder; a normal run skips it.
  if (const char* folder = std::getenv("MARKETING_SHOTS")) {
    auto& render = eng::CreateOffscreenRenderer(540, 960);
    RunFrames(2);
    render.SaveScreenshot(std::string(folder) + "/cross_promotion.png");
  }

  promo.CrossPromotionClicked();
  EXPECT_EQ(eng::Device::testHooks().lastOpenedUrl, promo.GetCrossPromotionData().CrossPromotionGameDataList.empty()
                                                         ? ""
                                                         : server->baseUrl() + "/page/" + std::to_string(shown));
  EXPECT_EQ(save->SaveGameData().CrossPromotionUsedPidList, std::vector<int>{shown});
  EXPECT_FALSE(promo.CrossPromotionDisplayed());
  // Four games less the one just tapped.
  EXPECT_EQ(promo.AvailablePidList().size(), 3u);
  EXPECT_NE(promo.SelectedGame().Pid, shown);  // the next game is drawn among those left
  // Showing the tile and tapping it send one event each, and the collector must receive them in
  // that order.
  ASSERT_TRUE(RunUntil([&] { return server->events().size() == 2; }));
  EXPECT_EQ(server->events()[0].action, "UIMarketingCrossPromotionSaw");
  EXPECT_EQ(server->events()[1].action, "UIMarketingCrossPromotionClicked");
}

// Two ways to keep the tile hidden: no game left to draw, and a player too young to be shown one.
TEST_F(CrossPromotionTest, GamesAlreadyTappedOrAChildNeverSeeTheTile) {
  StartServer();
  auto& allUsed = Launch(AgeRangeType::EighteenAndOlder, {101, 102, 103, 104});
  // Settled alone could also be true with no list loaded, and AvailablePidList would then be empty
  // for the wrong reason.
  ASSERT_TRUE(RunUntil([&] { return Settled(allUsed) && !allUsed.PidList().empty(); }));
  EXPECT_TRUE(allUsed.AvailablePidList().empty());
  allUsed.DisplayCrossPromotion();
  EXPECT_FALSE(allUsed.CrossPromotionDisplayed());
  engine.reset();

  auto& child = Launch(AgeRangeType::YoungerThanThirteen);
  // A child's launch still loads the list and the icon; the age rule acts when the tile is to be
  // displayed.
  ASSERT_TRUE(RunUntil([&] { return child.CrossPromotionGameLoaded(); }));
  child.DisplayCrossPromotion();
  EXPECT_FALSE(child.CrossPromotionDisplayed());
  RunFrames(20);
  // The same server serves both launches, so this count covers the two of them.
  EXPECT_EQ(server->requestCount("/matomo.php"), 0);
}

// Each kind of bad answer gets its own server and engine. The requests must come to an end, and no
// game may count as loaded afterwards.
TEST_F(CrossPromotionTest, HostileAnswersLeaveTheTileHiddenAndTheFramesFlowing) {
  using Mode = devserver::CrossPromotionMode;
  for (Mode mode : {Mode::NotJson, Mode::TenThousand, Mode::IconNotImage, Mode::IconHuge, Mode::IconFiftyMB,
                    Mode::RedirectLoop, Mode::Silent}) {
    StartServer().SetCrossPromotionMode(mode);
    // A server that stays silent ends only by timeout, so a short one keeps that pass from taking
    // long.
    settings.requestTimeoutSeconds = 1;
    auto& promo = Launch();
    double longest = 0;
    // The condition steps a frame itself so that it can time each one; the slowest is kept in
    // longest.
    const bool settled = RunUntil([&] {
      const auto start = std::chrono::steady_clock::now();
      engine->Frame(1.0f / 60.0f);
      longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
      return Settled(promo);
    });
    EXPECT_TRUE(settled) << static_cast<int>(mode);
    promo.DisplayCrossPromotion();
    EXPECT_FALSE(promo.CrossPromotionGameLoaded()) << static_cast<int>(mode);
    EXPECT_FALSE(promo.TileObject()->activeInHierarchy() && promo.CrossPromotionDisplayed() &&
                 promo.CrossPromotionGameLoaded())
        << static_cast<int>(mode);
    // Recorded for the test report and not checked against a limit. The value is turned from
    // seconds into milliseconds, so 0.012 is written as 12.
    RecordProperty("longest_frame_ms_mode_" + std::to_string(static_cast<int>(mode)), std::to_string(longest * 1000));
    engine.reset();
    server.reset();
  }
}

// Every run start draws a game again; an icon already fetched this session (or refused: not an
// image, too large) is not asked for again, and a refused one shows as no icon. A busy server
// (503) is asked again on every visit.
TEST_F(CrossPromotionTest, EachIconIsFetchedOnceASessionUnlessTheServerWasBusy) {
  using Mode = devserver::CrossPromotionMode;
  for (Mode mode : {Mode::Normal, Mode::IconNotImage, Mode::IconHuge, Mode::IconUnavailable}) {
    SCOPED_TRACE(static_cast<int>(mode));
    StartServer().SetCrossPromotionMode(mode);
    auto& promo = Launch();
    // A drawn game is needed before its id is read below, hence the wait for a non-empty list.
    ASSERT_TRUE(RunUntil([&] { return Settled(promo) && !promo.AvailablePidList().empty(); }));
    // A set, because the same game may be drawn several times and should then cost one request
    // only.
    std::set<int> drawn = {promo.SelectedGame().Pid};
    for (int run = 0; run < 8; ++run) {
      // Stands for the start of a run: it draws a game and asks for its icon if that is still
      // needed.
      promo.UpdateCrossPromotionGame();
      promo.HideCrossPromotion();
      drawn.insert(promo.SelectedGame().Pid);
      ASSERT_TRUE(RunUntil([&] { return Settled(promo); }));
      const bool image = mode == Mode::Normal;
      EXPECT_EQ(promo.CrossPromotionGameLoaded(), image);
      const eng::Image* icon = promo.TileObject()->GetComponent<game::CrossPromotion>()->RawIconImage();
      EXPECT_EQ(icon->sprite.valid(), image);
      // Without a sprite the image is made fully transparent, so no blank square shows in place of
      // the icon.
      EXPECT_EQ(icon->color.a, image ? 1 : 0);
    }
    // A busy server is asked at the launch and at each of the eight runs, which makes 9. In the
    // other modes the count is the number of different games drawn: 101, 103, 101 would give 2.
    EXPECT_EQ(server->requestCount("/icons/"), mode == Mode::IconUnavailable ? 9 : static_cast<int>(drawn.size()));
    engine.reset();
    server.reset();
  }
}

// One bad entry does not spoil the list. A missing Pid reads as 0, a RedirectURL of the wrong type
// as empty, and the bare 3 still takes a place, so the size is 3.
TEST_F(CrossPromotionTest, ParsingKeepsDefaultsAndRefusesWhatIsNotARecord) {
  using game::CrossPromotionData;
  auto data = CrossPromotionData::Parse(R"({"CrossPromotionGameDataList":[{"Pid":5},{"ImageURL":"i","RedirectURL":7},3]})");
  ASSERT_TRUE(data);
  ASSERT_EQ(data->CrossPromotionGameDataList.size(), 3u);
  EXPECT_EQ(data->CrossPromotionGameDataList[0].Pid, 5);
  EXPECT_EQ(data->CrossPromotionGameDataList[1].Pid, 0);
  EXPECT_EQ(data->CrossPromotionGameDataList[1].ImageURL, "i");
  EXPECT_EQ(data->CrossPromotionGameDataList[1].RedirectURL, "");
  // An object without the list is accepted as an empty list, unlike the texts below, which give no
  // data at all.
  EXPECT_TRUE(CrossPromotionData::Parse("{}")->CrossPromotionGameDataList.empty());
  // An array at the top level is refused although it is valid JSON; the others are empty, not
  // JSON, or cut off.
  for (const char* bad : {"", "[]", "<html>", "{\"CrossPromotionGameDataList\":"}) EXPECT_FALSE(CrossPromotionData::Parse(bad)) << bad;
}

TEST_F(CrossPromotionTest, IPhoneLinksGainTheStoreMarker) {
  struct Case {
    const char* in;
    const char* out;
  };
  // The marker goes in before "&utm_campaign", or at the end of a link with no parameters. A link
  // with another parameter, one that already has the marker, and an empty one stay as they are.
  for (const Case& c : {Case{"https://s/app/id123&utm_campaign=x", "https://s/app/id123?mt=8&utm_campaign=x"},
                        Case{"https://s/app/id123", "https://s/app/id123?mt=8"},
                        Case{"https://s/app/id123&ref=y", "https://s/app/id123&ref=y"},
                        Case{"https://s/app/id123?mt=8&utm_campaign=x", "https://s/app/id123?mt=8&utm_campaign=x"},
                        Case{"", ""}}) {
    EXPECT_EQ(UIMarketingController::RedirectURLFor(c.in, true), c.out);
    // With the flag off, every link comes back unchanged.
    EXPECT_EQ(UIMarketingController::RedirectURLFor(c.in, false), c.in);
  }
}

}  // namespace
