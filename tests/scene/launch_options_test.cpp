/*
 * Checks the command-line parser without starting the game: argument lists go in, and either the
 * filled options or one error text comes out. The error is empty on success, so it is asserted
 * before the options are read.
 */
#include <gtest/gtest.h>

#include "scene/launch_options.h"

namespace {

TEST(LaunchOptions, ParsesEveryFlag) {
  auto r = game::ParseLaunchOptions({"--headless", "--frames", "36000", "--seed", "1", "--data-dir", "/tmp/d",
                                     "--settings", "s.json", "--screenshot", "a.png", "--autoplay", "--audio-out", "run.wav",
                                     "--bot-skill", "0.25"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_EQ(r.options.frames, 36000);
  EXPECT_EQ(r.options.seed, 1u);
  EXPECT_EQ(r.options.dataDir, "/tmp/d");
  EXPECT_EQ(r.options.settingsFile, "s.json");
  EXPECT_EQ(r.options.screenshotFile, "a.png");
  EXPECT_TRUE(r.options.autoplay);
  EXPECT_EQ(r.options.audioOutFile, "run.wav");
  // 0.25 has an exact binary form, so comparing the floats with EXPECT_EQ holds.
  EXPECT_EQ(r.options.botSkill, 0.25f);
  EXPECT_EQ(game::ParseLaunchOptions({}).options.botSkill, 1.0f) << "the bot plays its best by default";
}

TEST(LaunchOptions, RejectsBadInputWithAClearMessage) {
  // Each row pairs an argument list with its whole error text. A following flag does not count as
  // a value ("--data-dir --headless" lacks one), whereas "-3" is taken as a value and then
  // refused.
  struct Case {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--fly"}, "unknown option \"--fly\""},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "--frames needs a positive whole number, not \"ten\""},
      {{"--frames", "0"}, "--frames needs a positive whole number, not \"0\""},
      {{"--seed", "-3"}, "--seed needs a whole number of zero or more, not \"-3\""},
      {{"--data-dir", "--headless"}, "--data-dir needs a value"},
      {{"--audio-out", "run.wav"}, "--audio-out needs --headless (a window plays on the sound device)"},
      {{"--bot-skill", "1.5"}, "--bot-skill needs a number from 0 to 1, not \"1.5\""},
      {{"--bot-skill", "half"}, "--bot-skill needs a number from 0 to 1, not \"half\""},
  };
  for (auto& c : cases) EXPECT_EQ(game::ParseLaunchOptions(c.args).error, c.error);
}

}  // namespace
