// The back key (Escape, the phone's back button) and taps on the dimmed background: one back action
// per screen, ignored on the screens that only their own buttons close, and on a tampered save.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/ui/button.h"
#include "ui/game_screens.h"
#include "ui/screens/ui_confirm.h"
#include "ui/screens/ui_info.h"
#include "ui/screens/ui_rate_game.h"

namespace game::testing {
namespace {

class BackActionTest : public GameScreensTest {
 protected:
  // A tap on the dimmed background, away from any card.
  void TapBackground() { TapAt({8, 8}); }
  bool BackgroundShown() {
    eng::GameObject* background = ui().UIBackgroundGO();
    return background && eng::RectTransform::Of(*background)->anchoredPosition().y == 0;
  }
};

TEST_F(BackActionTest, FullScreensGoBackToTheMainMenuAndTheMenuAsksBeforeExiting) {
  Start();
  for (const char* button : {"Options Button", "Credits Button", "Shop Button", "Missions Button"}) {
    Tap(UIType::MainMenu, button);
    EXPECT_NE(Active(), UIType::MainMenu) << button;
    Back();
    EXPECT_EQ(Active(), UIType::MainMenu) << button;
  }
  // The exit question; back closes it and takes the background with it.
  Back();
  ASSERT_EQ(Active(), UIType::Confirm);
  EXPECT_TRUE(BackgroundShown());
  Back();
  EXPECT_EQ(Active(), UIType::MainMenu);
  EXPECT_FALSE(BackgroundShown());
  // So does a tap on the background.
  Back();
  ASSERT_EQ(Active(), UIType::Confirm);
  TapBackground();
  EXPECT_EQ(Active(), UIType::MainMenu);
  EXPECT_FALSE(engine->quitRequested());
}

TEST_F(BackActionTest, InARunBackPausesAndTheOverlaysIgnoreBackAndBackgroundTaps) {
  Start();
  PlayFromMenu();
  ASSERT_EQ(Active(), UIType::Game);
  Back();
  ASSERT_EQ(Active(), UIType::Pause) << "back pauses the run";
  Back();
  TapBackground();
  EXPECT_EQ(Active(), UIType::Pause) << "only Resume closes the pause screen";
  Tap(UIType::Pause, "Resume Button");
  ASSERT_EQ(Active(), UIType::Game);

  Die();
  ASSERT_EQ(Active(), UIType::GameContinue);
  Back();
  TapBackground();
  EXPECT_EQ(Active(), UIType::GameContinue);
  Tap(UIType::GameContinue, "No Button");
  ASSERT_EQ(Active(), UIType::GameOver);
  Back();
  TapBackground();
  EXPECT_EQ(Active(), UIType::GameOver);

  // A dialog over the game-over screen: back closes it and leaves the background there.
  ui().UIConfirm()->MissionComplete();
  ASSERT_EQ(Active(), UIType::Confirm);
  Back();
  EXPECT_EQ(Active(), UIType::GameOver);
  EXPECT_TRUE(BackgroundShown());
  EXPECT_EQ(ui().UIBackgroundGO()->parent(), &ui().ScreenOf(UIType::GameOver)->Root());
}

TEST_F(BackActionTest, NavigationFromAScreenThatDoesNotLeadThereIsRefusedAndLogged) {
  Start();
  auto refusals = [this] {
    std::stringstream log;
    log << std::ifstream(dir / "Debug.dat").rdbuf();
    const std::string text = log.str();
    int n = 0;
    for (auto at = text.find(UIController::kDisplayRefused); at != std::string::npos;
         at = text.find(UIController::kDisplayRefused, at + 1))
      ++n;
    return n;
  };
  ui().DisplayUIPause();  // the main menu leads to no pause screen
  EXPECT_EQ(Active(), UIType::MainMenu);
  // A confirm over the menu: an info request over it is dropped without a word, the options
  // screen is refused with one.
  ui().UIConfirm()->QuitApplication();
  ASSERT_EQ(Active(), UIType::Confirm);
  ui().UIInfo()->VersionInfo();
  EXPECT_EQ(Active(), UIType::Confirm);
  ui().DisplayUIOptions();
  EXPECT_EQ(Active(), UIType::Confirm);
  EXPECT_EQ(ui().UIStack(), (std::vector<UIType>{UIType::Display, UIType::MainMenu, UIType::Confirm}));
  Stop();
  EXPECT_EQ(refusals(), 2);
}

TEST_F(BackActionTest, ATamperedSaveLeavesTheGameOnTheHackedMessage) {
  Start();
  Frames(5);
  Stop();
  // Edit the saved coins by hand: the hash no longer matches.
  const std::string path = SaveGameController::FilePath();
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  std::string edited = text.str();
  const auto at = edited.find("\"Coin\": 0");
  ASSERT_NE(at, std::string::npos);
  edited.replace(at, 9, "\"Coin\": 99999");
  std::ofstream(path, std::ios::trunc) << edited;

  Start();
  ASSERT_EQ(Active(), UIType::Info);
  EXPECT_EQ(ui().UIInfo()->Info(), UIInfo::InfoType::Hacked);
  EXPECT_FALSE(Interactable(UIType::Info, "OK Button"));
  // Nothing gets past it: the OK button, the background, the back key, keys and taps anywhere.
  Tap(UIType::Info, "OK Button");
  TapBackground();
  Back();
  eng::Input::Get().InjectKey(eng::Key::Return, true);
  Frames(1);
  eng::Input::Get().InjectKey(eng::Key::Return, false);
  for (float y : {100.0f, 300.0f, 500.0f, 700.0f}) TapAt({270, y});
  ui().DisplayUIMainMenu();
  Seconds(2);
  EXPECT_EQ(Active(), UIType::Info);
  EXPECT_EQ(ui().UIStack().size(), 2u) << "[Display, Info]: nothing was opened beneath or over it";
  EXPECT_EQ(Record().Coin, 99999) << "the edited value is shown as loaded, never saved over";
}

}  // namespace
}  // namespace game::testing
