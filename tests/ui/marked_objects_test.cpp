// The objects the scene marks for an age range or a platform: the credits' social link is not for
// children, and the rate request's App Store panel exists only on iOS, where the stars make way for it.
#include <gtest/gtest.h>

#include "platform/core/application.h"
#include "services/game/game_controller.h"
#include "ui/game_screens.h"

namespace game::testing {
namespace {

class MarkedObjectsTest : public GameScreensTest {
 protected:
  void TearDown() override {
    GameScreensTest::TearDown();
    eng::Application::platform = _platform;
  }
  eng::GameObject& On(UIType screen, const std::string& name) {
    eng::GameObject* object = Find(screen, name);
    EXPECT_NE(object, nullptr) << name;
    return *object;
  }
  eng::Application::Platform _platform = eng::Application::platform;
};

TEST_F(MarkedObjectsTest, TheAppStorePanelIsThereOnlyOnIOS) {
  const struct {
    eng::Application::Platform platform;
    bool iOS;
  } cases[] = {{eng::Application::Platform::Desktop, false},
               {eng::Application::Platform::Android, false},
               {eng::Application::Platform::IPhonePlayer, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.platform));
    eng::Application::platform = c.platform;
    Start(540, 960);
    for (int i = 0; i < 5; ++i) GameController::Instance->IncrementGamePlayCounter();
    ui().DisplayUIRateGame();
    Seconds(0.5f);
    ASSERT_EQ(Active(), UIType::RateGame);
    eng::GameObject& appStore = On(UIType::RateGame, "iOS Panel");
    EXPECT_EQ(appStore.activeInHierarchy(), c.iOS);
    EXPECT_EQ(On(UIType::RateGame, "Star Panel").activeInHierarchy(), !c.iOS);
    EXPECT_EQ(Interactable(UIType::RateGame, "Review Button"), c.iOS);
    EXPECT_TRUE(Interactable(UIType::RateGame, "No Button")) << "Not now is there on every platform";
    // Switched on again elsewhere, it switches itself off again.
    appStore.SetActive(true);
    Frames(1);
    EXPECT_EQ(appStore.activeSelf(), c.iOS);
  }
}

TEST_F(MarkedObjectsTest, TheSocialLinkIsHiddenFromChildrenOnly) {
  const struct {
    const char* range;
    bool shown;
  } cases[] = {{"YoungerThanThirteen", false}, {"ThirteenToSeventeen", true}, {"EighteenAndOlder", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range);
    SceneSettings::Set("privacy", {{"debugAgeRangeEnabled", true}, {"debugAgeRangeType", c.range}});
    Start(540, 960);
    Tap(UIType::MainMenu, "Credits Button");
    ASSERT_EQ(Active(), UIType::Credits);
    EXPECT_EQ(On(UIType::Credits, "Social Button").activeInHierarchy(), c.shown);
    EXPECT_TRUE(Interactable(UIType::Credits, "More Games Button"));
  }
}

}  // namespace
}  // namespace game::testing
