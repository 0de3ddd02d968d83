// The game played without a mouse: a gamepad alone, then the keyboard alone, through the real
// screens, driven headless by input scripts; and a scripted tap on the real Play button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gameplay/player/player_controller.h"
#include "platform/ui/focus_navigator.h"
#include "scene/game_session.h"

namespace game {
namespace {

using UIType = UIController::UIType;

std::string Focused() {
  auto& focus = eng::FocusNavigator::Get();
  return focus.focused() && focus.focusVisible() ? focus.focused()->name : "none";
}

TEST(DesktopControls, AScriptedTapOnThePlayButtonStartsARun) {
  GameSession game;
  ASSERT_TRUE(game.RunUntil(UIType::MainMenu));
  eng::GameObject* play = game.Find("Play Button");
  ASSERT_NE(play, nullptr);
  game.Tap(*play);
  EXPECT_TRUE(game.Active() == UIType::Game || game.Active() == UIType::Tutorial) << static_cast<int>(game.Active());
}

TEST(DesktopControls, AGamepadAloneStartsARunSteersPausesAndResumes) {
  GameSession game;
  ASSERT_TRUE(game.RunUntil(UIType::MainMenu));
  game.Play("0 pad DPadDown", 2);
  EXPECT_EQ(Focused(), "Play Button") << "the first press shows the focus on the first button";
  game.Play("0 pad A", 2);
  if (game.RunUntil(UIType::Tutorial, 60)) game.Play("0 pad A", 2);  // the first run explains the controls
  ASSERT_TRUE(game.RunUntil(UIType::Game));

  ASSERT_TRUE(PlayerController::Instance && PlayerController::Instance->PlayerTransform());
  game.RunFrames(120);  // the run's start phase
  const float startX = PlayerController::Instance->PlayerTransform()->position().x;
  game.Play("0 stick 1 0\n90 stick 0 0", 91);
  EXPECT_GT(PlayerController::Instance->PlayerTransform()->position().x, startX + 1) << "the left stick steers";

  game.Play("0 pad B", 2);
  ASSERT_TRUE(game.RunUntil(UIType::Pause, 10)) << "B is the back action: it pauses a run";
  EXPECT_EQ(Focused(), "Resume Button") << "a pad player sees the focus at once";
  game.Play("0 pad A", 2);
  EXPECT_TRUE(game.RunUntil(UIType::Game, 10)) << "A presses the focused Resume";
}

TEST(DesktopControls, TheKeyboardAloneReachesTheMainMenuButtonsAndGoesBack) {
  GameSession game;
  ASSERT_TRUE(game.RunUntil(UIType::MainMenu));
  std::vector<std::string> seen;
  for (int i = 0; i < 8; ++i) {
    game.Play("0 key Tab", 2);
    seen.push_back(Focused());
  }
  for (const char* name : {"Play Button", "Shop Button", "Options Button"})
    EXPECT_NE(std::find(seen.begin(), seen.end(), name), seen.end()) << name;

  // To the options and back with Enter and Escape.
  for (int i = 0; i < 12 && Focused() != "Options Button"; ++i) game.Play("0 key Tab", 2);
  ASSERT_EQ(Focused(), "Options Button");
  game.Play("0 key Return", 2);
  ASSERT_TRUE(game.RunUntil(UIType::Options, 30));
  game.Play("0 key Escape", 2);
  EXPECT_TRUE(game.RunUntil(UIType::MainMenu, 30));
}

}  // namespace
}  // namespace game
