// The screens around the runs on the real game scene, through taps: the main menu into a run and back
// through the pause screen, options that are still set after a restart, the reset through its question,
// and the game binary answering the age gate from an input file.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "services/save/save_game_controller.h"
#include "services/save/save_game_json.h"
#include "support/game_launch.h"

namespace game {
namespace {

using UIType = UIController::UIType;
using testing_support::GameLaunch;

class HomeFlowTest : public testing_support::FreshDataFolderTest {};

TEST_F(HomeFlowTest, TheMenuLeadsIntoARunAndThePauseScreenBackToIt) {
  GameLaunch launch;
  launch.PassGateAsAdult();
  ASSERT_EQ(launch.Active(), UIType::MainMenu);
  const int visits = SaveGameController::Instance->SaveGameData().GamePlayCounter;
  launch.Tap(launch.On(UIType::MainMenu, "Panel/Play Button"));
  launch.engine.RunFrames(60);
  if (launch.Active() == UIType::Tutorial) launch.Tap(launch.On(UIType::Tutorial, "Panel/Close Button"));
  launch.engine.RunFrames(30);
  ASSERT_EQ(launch.Active(), UIType::Game);
  // While the run comes in a pause is refused, and the pause button shows it.
  eng::GameObject& pause = launch.On(UIType::Game, "Panel/Pause Button");
  EXPECT_FALSE(pause.GetComponent<eng::Button>()->IsInteractable());
  launch.Tap(pause);
  EXPECT_EQ(launch.Active(), UIType::Game);
  // Once it plays: back through the pause screen to the main menu.
  launch.engine.RunFrames(60);
  EXPECT_TRUE(pause.GetComponent<eng::Button>()->IsInteractable());
  launch.Tap(launch.On(UIType::Game, "Panel/Pause Button"));
  launch.engine.RunFrames(30);
  ASSERT_EQ(launch.Active(), UIType::Pause);
  EXPECT_EQ(eng::Time::timeScale, 0);
  launch.Tap(launch.On(UIType::Pause, "Panel/Card/Home Button"));
  launch.engine.RunFrames(60);
  EXPECT_EQ(launch.Active(), UIType::MainMenu);
  EXPECT_EQ(eng::Time::timeScale, 1);
  EXPECT_EQ(SaveGameController::Instance->SaveGameData().GamePlayCounter, visits + 1) << "the menu counts its display";
}

TEST_F(HomeFlowTest, OptionsAreInEffectAtOnceAndStillSetAfterARestart) {
  {
    GameLaunch launch;
    launch.PassGateAsAdult();
    launch.Tap(launch.On(UIType::MainMenu, "Panel/Options Button"));
    launch.engine.RunFrames(30);
    ASSERT_EQ(launch.Active(), UIType::Options);
    eng::GameObject& music = launch.On(UIType::Options, "Panel/Content/Music Slider");
    // A tap halfway along the music slider halves the music; the two switches go off.
    launch.Tap(music);
    EXPECT_NEAR(SaveGameController::Instance->SaveGameData().BackgroundMusicVolume, 0.5f, 0.05f);
    launch.Tap(launch.On(UIType::Options, "Panel/Content/Vibrate Toggle"));
    launch.Tap(launch.On(UIType::Options, "Panel/Content/Tutorial Toggle"));
    EXPECT_FALSE(SaveGameController::Instance->SaveGameData().VibrateEnabled);
    EXPECT_FALSE(SaveGameController::Instance->SaveGameData().TutorialEnabled);
    EXPECT_EQ(SaveFile().find("\"VibrateEnabled\": false"), std::string::npos) << "saved when the screen hides";
    launch.Tap(launch.On(UIType::Options, "Panel/Back Button"));
    launch.engine.RunFrames(30);
    EXPECT_EQ(launch.Active(), UIType::MainMenu);
    EXPECT_NE(SaveFile().find("\"VibrateEnabled\": false"), std::string::npos);
  }
  GameLaunch again;
  ASSERT_EQ(again.Active(), UIType::MainMenu);
  again.Tap(again.On(UIType::MainMenu, "Panel/Options Button"));
  again.engine.RunFrames(30);
  EXPECT_FALSE(again.On(UIType::Options, "Panel/Content/Vibrate Toggle").GetComponent<eng::Toggle>()->isOn());
  EXPECT_FALSE(again.On(UIType::Options, "Panel/Content/Tutorial Toggle").GetComponent<eng::Toggle>()->isOn());
  EXPECT_NEAR(again.On(UIType::Options, "Panel/Content/Music Slider").GetComponent<eng::Slider>()->value(), 0.5f, 0.05f);
  EXPECT_GT(again.On(UIType::Options, "Panel/Content/Sound Slider").GetComponent<eng::Slider>()->value(), 0.99f);
}

TEST_F(HomeFlowTest, OptionsChangedRightBeforeTheGameGoesAwayAreKept) {
  {
    GameLaunch launch;
    launch.PassGateAsAdult();
    launch.Tap(launch.On(UIType::MainMenu, "Panel/Options Button"));
    launch.engine.RunFrames(30);
    launch.Tap(launch.On(UIType::Options, "Panel/Content/Vibrate Toggle"));
    // Sent to the background, or its window closed, with the options still open.
    launch.engine.SetApplicationPaused(true);
  }
  GameLaunch again;
  EXPECT_FALSE(SaveGameController::Instance->SaveGameData().VibrateEnabled);
}

TEST_F(HomeFlowTest, TheResetGoesThroughItsQuestionAndBringsTheGateBack) {
  {
    GameLaunch launch;
    launch.PassGateAsAdult();
    launch.Tap(launch.On(UIType::MainMenu, "Panel/Options Button"));
    launch.engine.RunFrames(30);
    launch.Tap(launch.On(UIType::Options, "Panel/Content/Reset Button"));
    launch.engine.RunFrames(30);
    ASSERT_EQ(launch.Active(), UIType::Confirm);
    launch.Tap(launch.On(UIType::Confirm, "Panel/Yes Button"));
    launch.engine.RunFrames(60);
    EXPECT_EQ(SaveGameController::Instance->SaveGameData().AgeRangeType, AgeRangeType::None);
  }
  GameLaunch again;
  EXPECT_EQ(again.Active(), UIType::Privacy) << "a reset game asks again";
}

TEST_F(HomeFlowTest, TheGameBinaryAnswersTheGateFromAnInputFile) {
  const std::string game = std::string("'") + GAME_BINARY + "' --headless --data-dir '" + _dataDir.string() + "'";
  const std::string script = std::string(GAME_SOURCE_DIR) + "/tests/data/first_launch_adult.txt";
  ASSERT_EQ(std::system((game + " --input '" + script + "' > /dev/null 2>&1").c_str()), 0);
  const SaveFileRead read = ReadSaveFile(SaveFile());
  ASSERT_EQ(read.state, SaveFileState::Sealed) << read.reason;
  EXPECT_EQ(read.data.AgeRangeType, AgeRangeType::EighteenAndOlder);
  EXPECT_FALSE(read.data.CCPAComplianceEnabled);
  EXPECT_EQ(read.data.GamePlayCounter, 1) << "the main menu came up after the answer";
}

}  // namespace
}  // namespace game
