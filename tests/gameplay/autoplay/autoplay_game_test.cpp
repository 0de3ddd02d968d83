// The bot on the real game scene: it plays through the stick and the same seed replays the same runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstdio>
#include <string>
#include <vector>

#include "gameplay/autoplay/autoplay_bot.h"
#include "gameplay/autoplay/autoplay_session.h"
#include "gameplay/joystick/joystick_controller.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "settings/scene_settings.h"
#include "scene/scenes.h"

namespace game {
namespace {

class AutoplayGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _oldDataPath = eng::Application::persistentDataPath;
    _dataDir = std::filesystem::temp_directory_path() /
               ("autoplay_game_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(_dataDir);
    std::filesystem::create_directories(_dataDir);
    eng::Application::persistentDataPath = _dataDir.string();
    std::string error;
    ASSERT_TRUE(SceneSettings::Load(SceneSettings::AssetsDir(), "", error)) << error;
  }
  void TearDown() override {
    // Other tests expect the settings they set and nothing else.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SceneSettings::AssetsDir()) / "settings"))
      SceneSettings::Set(entry.path().stem().string(), nlohmann::json::object());
    eng::Application::persistentDataPath = _oldDataPath;
    std::filesystem::remove_all(_dataDir);
  }

  struct Played {
    std::vector<std::string> lines;
    int framesDriven = 0;  // frames on which the bot's finger drove the stick
  };

  // The game scene as the binary loads it, with the bot added once the field is up.
  static Played Play(std::uint64_t seed, long frames, float skill = 1) {
    Played played;
    eng::Random::Seed(seed);
    eng::Engine engine(eng::EngineSettings{.headless = true});
    RegisterScenes(engine);
    engine.scenes().LoadScene(kGameScene);
    AutoplaySession session([&](const std::string& line) { played.lines.push_back(line); }, skill);
    for (long i = 0; i < frames; ++i) {
      engine.Frame(1.0f / 60.0f);
      session.AfterFrame();
      const JoystickController* stick = JoystickController::Instance;
      if (stick && stick->PlayerIsTouchingJoystick() && eng::Input::Get().FindTouch(AutoplayBot::kFingerId))
        ++played.framesDriven;
    }
    session.Finish(frames);
    return played;
  }

  std::filesystem::path _dataDir;
  std::string _oldDataPath;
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

  // Again with the save file the first play left behind.
  const Played second = Play(1, 3600);
  EXPECT_EQ(first.lines, second.lines);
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
  std::filesystem::remove_all(_dataDir);
  std::filesystem::create_directories(_dataDir);
  EXPECT_EQ(Play(1, 12000, 0).lines, first.lines);
}

}  // namespace
}  // namespace game
