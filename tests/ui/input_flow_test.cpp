// The session of flows/session.txt, replayed through input scripts: taps and a key at frame
// numbers on the real game, from the loading scene on, as --input plays them. In the game process
// it is checked screen by screen; through the game binary, by what the session leaves behind.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "platform/input/input_script.h"
#include "platform/input/input_script_player.h"
#include "support/game_binary.h"
#include "ui/game_screens.h"

namespace game::testing {
namespace {

const std::string kFlows = std::string(GAME_SOURCE_DIR) + "/tests/ui/flows/";

class InputFlowTest : public GameScreensTest {
 protected:
  void LoadOverlay() {
    std::string error;
    ASSERT_TRUE(SceneSettings::Load(SceneSettings::AssetsDir(), kFlows + "deadly_enemies.json", error)) << error;
  }
};

TEST_F(InputFlowTest, TheScriptedSessionPlaysEveryScreenOfARunInTurn) {
  LoadOverlay();
  std::string error;
  auto script = eng::InputScript::Load(kFlows + "session.txt", error);
  ASSERT_TRUE(script) << error;
  eng::Random::Seed(1);
  engine = std::make_unique<eng::Engine>(eng::EngineSettings{.headless = true});
  eng::Input::Get().SetScreenSize(540, 960);
  RegisterScenes(*engine);
  engine->scenes().LoadScene(kLoadingScene);
  eng::InputScriptPlayer::Get().Play(*script);

  // What is on top just before each scripted step (and at the end of the lost runs).
  const std::map<long, UIType> expected = {
      {319, UIType::MainMenu},  {379, UIType::Tutorial}, {469, UIType::Game},      {519, UIType::Pause},
      {600, UIType::Game},      {929, UIType::GameContinue}, {989, UIType::GameOver}, {1100, UIType::Game},
      {1479, UIType::GameContinue}, {1600, UIType::Game}, {2199, UIType::GameOver}, {2279, UIType::MainMenu},
      {2339, UIType::Confirm},
  };
  std::vector<UIType> seen;
  long frame = 0;
  for (; frame < 2600 && !engine->quitRequested(); ++frame) {
    engine->Frame(1.0f / 60.0f);
    if (seen.empty() || seen.back() != Active()) seen.push_back(Active());
    if (auto it = expected.find(frame); it != expected.end()) {
      EXPECT_EQ(static_cast<int>(Active()), static_cast<int>(it->second)) << "at frame " << frame;
    }
    if (frame == 519) {
      EXPECT_EQ(eng::Time::timeScale, 0) << "paused";
    }
  }
  EXPECT_TRUE(engine->quitRequested()) << "the exit question's Yes ends the game";
  EXPECT_LT(frame, 2400);
  const std::vector<UIType> order = {UIType::Display,      UIType::MainMenu, UIType::Tutorial, UIType::Game,
                                     UIType::Pause,        UIType::Game,     UIType::GameContinue, UIType::GameOver,
                                     UIType::Game,         UIType::GameContinue, UIType::Game, UIType::GameOver,
                                     UIType::MainMenu,     UIType::Confirm};
  EXPECT_EQ(seen, order);
  EXPECT_EQ(Record().GameOverScoreList.size(), 2u);
  EXPECT_EQ(Record().GamePlayCounter, 2) << "the main menu at launch and after the second run";
}

TEST_F(InputFlowTest, TheGameBinaryPlaysTheSameSessionFromItsInputFile) {
  const std::filesystem::path data = dir / "data";
  std::filesystem::create_directories(data);
  const auto [status, output] = testing_support::RunGameBinary("--headless --input '" + kFlows + "session.txt' --settings '" +
                                                               kFlows + "deadly_enemies.json' --data-dir '" + data.string() + "'");
  ASSERT_NE(status, -1) << output;
  EXPECT_EQ(status, 0) << output;

  // The session's traces in the save file: two game overs at level 1, two main-menu displays.
  std::stringstream text;
  text << std::ifstream(data / "GameData.dat").rdbuf();
  const auto saved = nlohmann::json::parse(text.str(), nullptr, false);
  ASSERT_FALSE(saved.is_discarded()) << text.str();
  EXPECT_EQ(saved["GameOverScoreList"], nlohmann::json::array({1, 1}));
  EXPECT_EQ(saved["GamePlayCounter"], 2);
  EXPECT_EQ(saved["HighScore"], 1);
}

}  // namespace
}  // namespace game::testing
