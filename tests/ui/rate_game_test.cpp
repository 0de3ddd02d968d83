// The rating request on the real game scene: the star rating a player sets and where Rate then
// sends them, the store's review page for three stars or more and the feedback e-mail below that.
#include <gtest/gtest.h>

#include "platform/device/device.h"
#include "platform/ui/slider.h"
#include "services/game/game_controller.h"
#include "ui/game_screens.h"
#include "ui/screens/ui_rate_game.h"

namespace game::testing {
namespace {

class RateGameTest : public GameScreensTest {
 protected:
  void SetUp() override {
    GameScreensTest::SetUp();
    eng::Device::testHooks() = {};
    eng::Device::testHooks().active = true;
  }
  void TearDown() override {
    eng::Device::testHooks() = {};
    GameScreensTest::TearDown();
  }
  // The request from the main menu, once more than four runs were started since launch.
  void OpenRequest() {
    for (int i = 0; i < 5; ++i) GameController::Instance->IncrementGamePlayCounter();
    ui().DisplayUIRateGame();
    Seconds(0.5f);
    ASSERT_EQ(Active(), UIType::RateGame);
  }
};

TEST_F(RateGameTest, ThreeStarsOrMoreOpenTheReviewPageAndFewerTheFeedbackMail) {
  // The slider under the stars, as a tap or a drag along them leaves it; the boundaries of the
  // stars' bands on either side.
  const struct {
    float value;
    int stars;
    bool review;  // else the feedback e-mail
  } cases[] = {
      {0.16f, 1, false}, {0.17f, 2, false}, {0.4f, 2, false}, {0.41f, 3, true},
      {0.63f, 3, true},  {0.64f, 4, true},  {0.86f, 5, true},
  };
  Start(540, 960);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    Record().UIRateGameEnabled = true;
    OpenRequest();
    UIRateGame& rate = *ui().UIRateGame();
    EXPECT_FALSE(Interactable(UIType::RateGame, "Submit Button")) << "no rating yet";
    Find(UIType::RateGame, "Star Slider")->GetComponent<eng::Slider>()->SetValue(c.value);
    EXPECT_EQ(rate.StarsLit(), c.stars);
    eng::Device::testHooks().lastOpenedUrl.clear();
    Tap(UIType::RateGame, "Submit Button");
    const std::string opened = eng::Device::testHooks().lastOpenedUrl;
    if (c.review) {
      EXPECT_EQ(opened, GameController::Instance->AndroidURL());
    } else {
      EXPECT_EQ(opened.rfind("mailto:support@orbitdot.com?subject=Circle%20Game%20Issue%20-%20Android%20V", 0), 0u) << opened;
    }
    EXPECT_FALSE(opened.empty());
    EXPECT_EQ(Active(), UIType::MainMenu);
    EXPECT_FALSE(Record().UIRateGameEnabled) << "a rating ends the requests";
    EXPECT_FALSE(rate.CanDisplay());
  }
}

TEST_F(RateGameTest, TappingAStarLightsItAndTheOnesBeforeIt) {
  Start(540, 960);
  OpenRequest();
  UIRateGame& rate = *ui().UIRateGame();
  for (int star : {3, 1, 5}) {
    Tap(UIType::RateGame, "Star " + std::to_string(star));
    EXPECT_EQ(rate.StarsLit(), star);
  }
  EXPECT_TRUE(Interactable(UIType::RateGame, "Submit Button"));
}

}  // namespace
}  // namespace game::testing
