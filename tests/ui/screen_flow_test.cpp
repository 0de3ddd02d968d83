// A whole session through the screens, by taps and the back key, as a player plays it.
#include <gtest/gtest.h>

#include "gameplay/player/player_controller.h"
#include "platform/ui/text.h"
#include "progression/mission_controller.h"
#include "ui/game_screens.h"
#include "ui/screens/ui_confirm.h"
#include "ui/screens/ui_game_continue.h"
#include "ui/screens/ui_game_over.h"

namespace game::testing {
namespace {

class ScreenFlowTest : public GameScreensTest {};

std::string TextOf(eng::GameObject* object) { return object ? object->GetComponent<eng::Text>()->text : std::string(); }

TEST_F(ScreenFlowTest, PlayPauseDieDeclineAcceptGameOverPlayAgainAndQuit) {
  Start();
  ASSERT_EQ(Active(), UIType::MainMenu);
  EXPECT_EQ(GameState(), State::GameNotPlaying);

  // The first run opens the tutorial over the HUD, with game time stopped.
  Tap(UIType::MainMenu, "Play Button");
  ASSERT_EQ(Active(), UIType::Tutorial);
  EXPECT_EQ(eng::Time::timeScale, 0);
  EXPECT_EQ(GameState(), State::GameStartAnimation) << "the start phase waits for the tutorial";
  Tap(UIType::Tutorial, "Close Button");
  EXPECT_EQ(Active(), UIType::Game);
  Seconds(2);
  EXPECT_EQ(GameState(), State::GamePlaying);

  // Pause and resume through the HUD's button and the pause screen's.
  Tap(UIType::Game, "Pause Button");
  ASSERT_EQ(Active(), UIType::Pause);
  EXPECT_EQ(eng::Time::timeScale, 0);
  Tap(UIType::Pause, "Resume Button");
  EXPECT_EQ(Active(), UIType::Game);
  EXPECT_EQ(eng::Time::timeScale, 1);

  // Die: the continue offer, whose No button shows only after a moment. Decline.
  Die();
  ASSERT_EQ(Active(), UIType::GameContinue);
  EXPECT_EQ(eng::Time::timeScale, 0);
  Tap(UIType::GameContinue, "Yes Button", 0);
  ASSERT_EQ(Active(), UIType::Game) << "a debug build continues at once";
  Seconds(2);
  EXPECT_EQ(GameState(), State::GameContinuePlaying);
  EXPECT_FALSE(PlayerController::Instance->IsDead());

  // A second death in the run goes straight to the game-over screen.
  Die();
  ASSERT_EQ(Active(), UIType::GameOver);
  EXPECT_EQ(TextOf(Find(UIType::GameOver, "Score Text")), "Level Reached: 1");
  EXPECT_EQ(TextOf(Find(UIType::GameOver, "High Score Text")), "Best: 1");
  EXPECT_EQ(Record().GameOverScoreList.size(), 1u);

  // Play again: a new run, whose offer is declined with No.
  Tap(UIType::GameOver, "Play Again Button", 2);
  ASSERT_EQ(Active(), UIType::Game);
  EXPECT_EQ(GameState(), State::GamePlaying);
  Die();
  ASSERT_EQ(Active(), UIType::GameContinue);
  EXPECT_FALSE(Interactable(UIType::GameContinue, "No Button"));
  Seconds(0.6f);
  EXPECT_FALSE(Interactable(UIType::GameContinue, "No Button"));
  Seconds(0.15f);
  ASSERT_TRUE(Interactable(UIType::GameContinue, "No Button"));
  Tap(UIType::GameContinue, "No Button");
  ASSERT_EQ(Active(), UIType::GameOver);
  EXPECT_EQ(Record().GameOverScoreList.size(), 2u);

  // Home, then quit through the exit question.
  Tap(UIType::GameOver, "Home Button");
  ASSERT_EQ(Active(), UIType::MainMenu);
  EXPECT_EQ(GameState(), State::GameNotPlaying);
  EXPECT_EQ(eng::Time::timeScale, 1);
  Back();
  ASSERT_EQ(Active(), UIType::Confirm);
  EXPECT_EQ(ui().UIConfirm()->TitleText(), "Exit Game");
  EXPECT_FALSE(engine->quitRequested());
  Tap(UIType::Confirm, "Yes Button");
  EXPECT_TRUE(engine->quitRequested());
}

TEST_F(ScreenFlowTest, TheOfferClosesItselfWhenTheCountdownRunsOut) {
  Start();
  PlayFromMenu();
  Die();
  ASSERT_EQ(Active(), UIType::GameContinue);
  const UIGameContinue& offer = *ui().UIGameContinue();
  Seconds(9.8f);
  EXPECT_EQ(Active(), UIType::GameContinue);
  EXPECT_GT(offer.Amount(), 0.008f);
  Seconds(0.3f);
  EXPECT_EQ(Active(), UIType::GameOver) << "the empty bar declines the offer";
  EXPECT_FALSE(offer.TimerEnabled());
  EXPECT_FALSE(Interactable(UIType::GameContinue, "No Button")) << "No hides with the offer";
}

TEST_F(ScreenFlowTest, MissionsAdvanceAcrossTheRunsOfOneSession) {
  Start();
  MissionController& missions = *MissionController::Instance;
  ASSERT_EQ(missions.CurrentMissionType(), MissionType::Mission1);
  PlayFromMenu();
  // Mission 1 is ten dots: report them as the dots' pickups do.
  for (int i = 0; i < 10; ++i)
    missions.UpdateMissionGroupCounter(missions.DotsMissionTypeGroupList(), 1, MissionController::MissionCounterType::AddToCounter);
  EXPECT_EQ(missions.CurrentMissionType(), MissionType::Mission2);
  EXPECT_TRUE(missions.MissionCompleteDuringGameplay());
  EXPECT_TRUE(Find(UIType::Game, "Mission Complete Text")->activeSelf());

  // The game over offers the claim; "No" keeps it for the missions screen.
  Die();
  Tap(UIType::GameContinue, "Yes Button");
  Seconds(2);
  Die();
  ASSERT_EQ(Active(), UIType::Confirm);
  EXPECT_EQ(ui().UIConfirm()->TitleText(), "Mission Complete");
  EXPECT_FALSE(missions.MissionCompleteDuringGameplay());
  Tap(UIType::Confirm, "No Button");
  ASSERT_EQ(Active(), UIType::GameOver);

  // The next run of the same session advances mission 2 (a size mission).
  Tap(UIType::GameOver, "Play Again Button", 2);
  missions.UpdateMissionGroupCounter(missions.SizeMissionTypeGroupList(), 4, MissionController::MissionCounterType::SetToCounter);
  EXPECT_EQ(Record().MissionCounterArray[static_cast<int>(MissionType::Mission2)], 4);
  EXPECT_EQ(TextOf(Find(UIType::Game, "Mission Current Counter Text")), "4");
  EXPECT_EQ(TextOf(Find(UIType::Game, "Mission Max Counter Text")), "/10");
}

TEST_F(ScreenFlowTest, ClaimingTheMissionRewardLeadsToTheMissionsScreen) {
  Start();
  MissionController& missions = *MissionController::Instance;
  PlayFromMenu();
  for (int i = 0; i < 10; ++i)
    missions.UpdateMissionGroupCounter(missions.DotsMissionTypeGroupList(), 1, MissionController::MissionCounterType::AddToCounter);
  Die();
  Tap(UIType::GameContinue, "Yes Button");
  Seconds(2);
  Die();
  ASSERT_EQ(Active(), UIType::Confirm);
  const int menuShows = Record().GamePlayCounter;
  Tap(UIType::Confirm, "Yes Button");
  EXPECT_EQ(Active(), UIType::Mission);
  EXPECT_EQ(Record().GamePlayCounter, menuShows + 1) << "the main menu was shown once on the way";
  EXPECT_EQ(GameState(), State::GameNotPlaying);
  EXPECT_EQ(eng::Time::timeScale, 1);
  Back();
  EXPECT_EQ(Active(), UIType::MainMenu);
}

}  // namespace
}  // namespace game::testing
