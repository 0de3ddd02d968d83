// The bot on the real game scene: it plays through the stick and the same seed replays the same runs.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "gameplay/autoplay/autoplay_bot.h"
#include "gameplay/autoplay/autoplay_session.h"
#include "gameplay/joystick/joystick_controller.h"
#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "support/fresh_game_data.h"
#include "support/game_launch.h"

namespace game {
namespace {

// On a fresh data folder: a first launch, with the age gate to answer.
class AutoplayGameTest : public testing_support::FreshDataFolderTest {
 protected:
  struct Played {
    std::vector<std::string> lines;
    int framesDriven = 0;  // frames on which the bot's finger drove the stick
  };

  // The game scene as the binary loads it, with the bot added once the field is up.
  static Played Play(std::uint64_t seed, long frames, float skill = 1) {
    Played played;
    const auto engine = testing_support::StartGameScene(seed);
    AutoplaySession session([&](const std::string& line) { played.lines.push_back(line); }, skill);
    for (long i = 0; i < frames; ++i) {
      engine->Frame(1.0f / 60.0f);
      session.AfterFrame();
      const JoystickController* stick = JoystickController::Instance;
      if (stick && stick->PlayerIsTouchingJoystick() && eng::Input::Get().FindTouch(AutoplayBot::kFingerId))
        ++played.framesDriven;
    }
    session.Finish(frames);
    return played;
  }
};

TEST_F(AutoplayGameTest, PlaysThroughTheStickAndTheSameSeedReplaysTheSameRuns) {
  const Played first = Play(1, 3600);
  ASSERT_FALSE(first.lines.empty());
  int runs = 0, best = 0, dots = 0, enemies = 0;
  long frames = 0;
  ASSERT_EQ(std::sscanf(first.lines.back().c_str(), "total: runs %d, best level %d, dots %d, enemies %d, frames %ld",
                        &runs, &best, &dots, &enemies, &frames),
            5)
      << first.lines.back();
  EXPECT_EQ(frames, 3600);
  EXPECT_GE(runs, 1);
  EXPECT_GE(best, 2) << "a minute of play clears the first level";
  EXPECT_GT(dots, 0);
  EXPECT_GE(enemies, 5);
  EXPECT_GT(first.framesDriven, 600) << "all of it through the injected finger on the stick";
  // Each run's line is followed by the line of the screens it went through.
  int reported = 0;
  for (std::size_t i = 0; i + 1 < first.lines.size(); ++i) {
    if (first.lines[i].find(" screens: ") != std::string::npos) continue;
    int number = 0, level = 0, eaten = 0, destroyed = 0;
    long runFrames = 0;
    EXPECT_EQ(std::sscanf(first.lines[i].c_str(), "run %d: level %d, dots %d, enemies %d, frames %ld", &number, &level,
                          &eaten, &destroyed, &runFrames),
              5)
        << first.lines[i];
    EXPECT_EQ(number, ++reported);
  }

  // Again from a fresh data folder: the bot answers the age gate the same way and plays the same.
  WipeDataFolder();
  const Played second = Play(1, 3600);
  EXPECT_EQ(first.lines, second.lines);

  // With the save file that play left behind the gate is passed at once and the bot plays on.
  const Played third = Play(1, 3600);
  EXPECT_GE(third.lines.size(), 2u);
  EXPECT_GT(third.framesDriven, 600);
}

TEST_F(AutoplayGameTest, AtSkillZeroEveryRunEndsThroughTheContinueOfferAndTheGameOverScreen) {
  const Played first = Play(1, 12000, 0);
  // "run N: ..." and then "run N screens: ..." for each closed run, then the totals.
  std::vector<std::string> screens;
  for (const std::string& line : first.lines)
    if (line.find(" screens: ") != std::string::npos) screens.push_back(line);
  ASSERT_GE(screens.size(), 4u);
  // The last run is cut short by the end of the play; every other one went all the way.
  for (std::size_t i = 0; i + 1 < screens.size(); ++i) {
    EXPECT_NE(screens[i].find("continue offer"), std::string::npos) << screens[i];
    EXPECT_NE(screens[i].find("game over"), std::string::npos) << screens[i];
    // The bot takes the offer in odd runs and declines it in even ones.
    EXPECT_NE(screens[i].find(i % 2 == 0 ? "taken" : "declined"), std::string::npos) << screens[i];
  }
  EXPECT_NE(screens[0].find("tutorial"), std::string::npos) << "the first run of a launch shows how to play";
  EXPECT_NE(first.lines.back().find("best level 1, dots"), std::string::npos) << first.lines.back();
  EXPECT_NE(first.lines.back().find("enemies 0,"), std::string::npos) << "it never fires: " << first.lines.back();
  // Again from a fresh save. (A save further on can bring questions between runs, a mission
  // reward or the rating, whose click sounds draw their pitch from the shared generator.)
  WipeDataFolder();
  EXPECT_EQ(Play(1, 12000, 0).lines, first.lines);
}

}  // namespace
}  // namespace game
