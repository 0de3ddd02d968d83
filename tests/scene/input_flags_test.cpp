// --input and --record as the game binary takes them: a bad script stops the launch with status 2
// and says what is wrong; a good one plays to its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "scene/launch_options.h"

#include "support/game_binary.h"
#include "support/test_folder.h"

namespace {

using game::testing_support::RunGameBinary;

// folder is declared before dir because dir is initialised from it. Scripts lie beside data, the
// folder handed to the game, not inside it.
struct InputFlagsTest : ::testing::Test {
  testing_support::TestFolder folder;
  const std::filesystem::path dir = folder.dir();
  void SetUp() override { std::filesystem::create_directories(dir / "data"); }
  // The unnamed stream closes at the end of its statement, so the text is written out before a
  // test starts the game with the returned path.
  std::string Write(const std::string& name, const std::string& text) {
    auto path = (dir / name).string();
    std::ofstream(path) << text;
    return path;
  }
  // The single quotes keep a path with spaces in one argument, and the trailing space lets a test
  // append its own flags directly.
  std::string Headless() const { return "--headless --data-dir '" + (dir / "data").string() + "' "; }
};

TEST(LaunchOptions, TakesAnInputScriptOrARecordingButNotBoth) {
  auto r = game::ParseLaunchOptions({"--input", "taps.txt", "--headless"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.inputFile, "taps.txt");
  r = game::ParseLaunchOptions({"--record", "session.txt"});
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.options.recordFile, "session.txt");
  EXPECT_EQ(game::ParseLaunchOptions({"--record", "a.txt", "--headless"}).error,
            "--record writes down a window session; it cannot be used with --headless");
  EXPECT_EQ(game::ParseLaunchOptions({"--record", "a.txt", "--input", "b.txt"}).error,
            "--record and --input cannot be used together");
  EXPECT_EQ(game::ParseLaunchOptions({"--input"}).error, "--input needs a value");
}

TEST_F(InputFlagsTest, ABadScriptIsRefusedWithStatusTwoAndAClearMessage) {
  // Frame 5 stands on the third line, after frame 10 on the second, hence the ":3:" in the
  // expected message.
  const std::string bad = Write("bad.txt", "size 540 960\n10 tap 270 480\n5 tap 1 1\n");
  auto ran = RunGameBinary(Headless() + "--input '" + bad + "'");
  EXPECT_EQ(ran.status, 2);
  EXPECT_EQ(ran.output, "game: " + bad + ":3: frame 5 comes after frame 10; the lines must be in frame order\n");

  ran = RunGameBinary(Headless() + "--input '" + (dir / "missing.txt").string() + "'");
  EXPECT_EQ(ran.status, 2);
  // Only the end of the message is matched here, so the text around it may vary.
  EXPECT_NE(ran.output.find("missing.txt: cannot read the input script (no such file)"), std::string::npos) << ran.output;
}

TEST_F(InputFlagsTest, AGoodScriptPlaysHeadlessToItsEnd) {
  // Frames count from 0, so an end at frame 299 makes 300 frames, the number looked for in the
  // output.
  const std::string script = Write("taps.txt", "size 540 960\nseed 3\n20 tap 270 480\n40 key Escape\n299 end\n");
  auto ran = RunGameBinary(Headless() + "--autoplay --input '" + script + "'");
  EXPECT_EQ(ran.status, 0) << ran.output;
  EXPECT_NE(ran.output.find("frames 300"), std::string::npos) << "the run stops after the end frame\n" << ran.output;
}

}  // namespace
