#include "gameplay/autoplay/autoplay_run_tracker.h"

#include <gtest/gtest.h>

namespace game::autoplay {
namespace {

using State = WorldController::GameStateType;

// Feeds frames to a tracker in the shape the game produces them.
struct Script {
  AutoplayRunTracker tracker;
  FrameObservation frame;
  int closed = 0;

  Script& At(State state) {
    frame.state = state;
    return Step();
  }
  Script& Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      if (tracker.Observe(frame)) ++closed;
      frame.damageTaken = 0;
    }
    return *this;
  }
  Script& StartRun() {
    frame = {State::GameStartAnimation, 1, 5, 5, 1, 0};
    Step();
    return At(State::GamePlaying);
  }
};

TEST(AutoplayRunTrackerTest, CountsDotsEnemiesAndLevelsOfARun) {
  Script s;
  s.At(State::GameNotPlaying).Step(10);  // before the first run: not counted
  s.StartRun();
  s.frame.playerSize = 4;  // three dots
  s.Step();
  s.frame.enemiesLeft = 3;  // two enemies destroyed
  s.Step();
  // Eating a dot and taking a hit of 2 in one frame: the size only shows -1.
  s.frame.playerSize = 3;
  s.frame.damageTaken = 2;
  s.Step();
  s.frame.playerSize = 1;  // a hit of 2
  s.frame.damageTaken = 2;
  s.Step();
  s.frame.enemiesLeft = 1;
  s.Step();
  // The last enemy goes and the next level fills up in the same frame.
  s.frame.level = 2;
  s.frame.enemiesLeft = 9;
  s.frame.totalEnemies = 9;
  s.Step();
  s.frame.enemiesLeft = 8;
  s.Step(3);
  EXPECT_EQ(s.closed, 0);
  EXPECT_TRUE(s.tracker.RunInProgress());

  s.frame.playerSize = 0;
  s.At(State::GameOverAnimation).Step(4);
  s.At(State::GameOver).Step(9);  // waiting for the next run: not part of this one
  s.StartRun();
  EXPECT_EQ(s.closed, 1);
  ASSERT_EQ(s.tracker.Finished().size(), 1u);
  const RunRecord& run = s.tracker.Finished()[0];
  EXPECT_EQ(run.levelReached, 2);
  EXPECT_EQ(run.dotsEaten, 4);
  EXPECT_EQ(run.enemiesDestroyed, 6);  // 2 + 2 + the last of level 1 + 1 of level 2
  EXPECT_EQ(run.frames, 2 + 9 + 5 + 1);  // start, play, game-over phase, the end-of-run frame
}

TEST(AutoplayRunTrackerTest, AContinueKeepsTheRunAndTheReviveIsNotADot) {
  Script s;
  s.StartRun();
  s.frame.playerSize = 3;
  s.Step();
  s.frame.playerSize = 0;
  s.At(State::GameOverAnimation);
  s.At(State::GameOver).Step(5);
  s.frame.playerSize = 1;  // revived at size 1
  s.At(State::GameContinueAnimation).Step(2);
  s.At(State::GameContinuePlaying);
  s.frame.playerSize = 2;
  s.Step();
  EXPECT_EQ(s.closed, 0);
  s.frame.playerSize = 0;
  s.At(State::GameOver);
  s.At(State::GameNotPlaying);  // cleared from the menu
  EXPECT_EQ(s.closed, 1);
  ASSERT_EQ(s.tracker.Finished().size(), 1u);
  EXPECT_EQ(s.tracker.Finished()[0].dotsEaten, 3);
  EXPECT_EQ(s.tracker.Finished()[0].frames, 2 + 1 + 1 + 6 + 3 + 1 + 1 + 1);
}

TEST(AutoplayRunTrackerTest, ARestartInPlayAndTheStopCloseRuns) {
  Script s;
  s.StartRun();
  s.frame.level = 3;
  s.frame.enemiesLeft = 10;
  s.frame.totalEnemies = 10;
  s.Step();
  // A new run straight from play, its start phase shorter than a frame: the level goes back to 1.
  s.frame = {State::GamePlaying, 1, 5, 5, 1, 0};
  s.Step();
  EXPECT_EQ(s.closed, 1);
  EXPECT_EQ(s.tracker.Finished()[0].levelReached, 3);
  EXPECT_TRUE(s.tracker.Close());
  EXPECT_FALSE(s.tracker.Close()) << "nothing left to close";
  EXPECT_EQ(s.tracker.Finished().size(), 2u);
}

TEST(AutoplayRunTrackerTest, ThePlayersOwnDotCountIsTakenOverTheSizeEstimate) {
  Script s;
  s.StartRun();
  s.frame.dotsEaten = 0;
  s.Step();
  // Two dots eaten in the frame a bullet of 2 lands unseen: the size alone would say none.
  s.frame.dotsEaten = 2;
  s.frame.playerSize = 1;
  s.Step();
  EXPECT_EQ(s.tracker.Current().dotsEaten, 2);
}

TEST(AutoplayRunTrackerTest, FormatsTheRunAndTotalLines) {
  const std::vector<RunRecord> runs{{3, 81, 14, 5210}, {4, 120, 20, 6000}, {1, 0, 0, 90}};
  EXPECT_EQ(AutoplayRunTracker::FormatRun(1, runs[0]), "run 1: level 3, dots 81, enemies 14, frames 5210");
  EXPECT_EQ(AutoplayRunTracker::FormatTotal(runs, 36000),
            "total: runs 3, best level 4, dots 201, enemies 34, frames 36000");
  EXPECT_EQ(AutoplayRunTracker::FormatTotal({}, 12), "total: runs 0, best level 0, dots 0, enemies 0, frames 12");
}

}  // namespace
}  // namespace game::autoplay
