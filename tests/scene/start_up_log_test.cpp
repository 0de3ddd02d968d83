// The log works from the very first frame: what goes wrong while the game starts (a broken record
// file read by the asset registry in the loading scene, a broken save file read by the game scene)
// all reaches Debug.dat.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "diagnostics/debug.h"
#include "platform/core/engine.h"
#include "scene/scenes.h"
#include "settings/scene_settings.h"

#include "support/fresh_game_data.h"

namespace game {
namespace {

// A fresh data folder, and a copy of the shipped assets to break.
class StartUpLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy(_shippedAssets, _assets.dir(), std::filesystem::copy_options::recursive);
    Debug::ResetForTests();
  }
  void TearDown() override {
    Debug::ResetForTests();
    std::string error;
    SceneSettings::Load(_shippedAssets, "", error);
  }

  std::vector<std::string> LogLines() const {
    std::ifstream in(_data.dir() / "Debug.dat", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static bool AnyLineHas(const std::vector<std::string>& lines, const std::string& a, const std::string& b) {
    for (const auto& line : lines)
      if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
    return false;
  }

  const std::string _shippedAssets = SceneSettings::AssetsDir();
  testing_support::TestFolder _assets;
  testing_support::FreshGameData _data{testing_support::FreshGameData::AgeGate::Asked,
                                       testing_support::FreshGameData::Settings::Defaults};
};

TEST_F(StartUpLogTest, ABrokenRecordFileAndABrokenSaveFileBothReachTheLog) {
  testing_support::WriteFileText(_assets.dir() / "missions.json", "{ \"MissionDictionary\": [");
  testing_support::WriteFileText(_data.dir() / "GameData.dat", "{ \"Coin\": 12, ");
  std::string error;
  ASSERT_TRUE(SceneSettings::Load(_assets.dir().string(), "", error)) << error;

  // The binary's start-up: the loading scene, which switches to the game scene on its own.
  eng::Engine engine(eng::EngineSettings{.headless = true});
  RegisterScenes(engine);
  engine.scenes().LoadScene(kLoadingScene);
  for (int frame = 0; frame < 600 && engine.scenes().activeSceneName() != kGameScene; ++frame) engine.Frame(1.0f / 60.0f);
  ASSERT_EQ(engine.scenes().activeSceneName(), kGameScene);
  engine.Frame(1.0f / 60.0f);

  const auto lines = LogLines();
  std::ostringstream all;
  for (const auto& line : lines) all << line << "\n";
  EXPECT_TRUE(AnyLineHas(lines, " - LogError: Asset Error - ", "missions.json")) << all.str();
  EXPECT_TRUE(AnyLineHas(lines, " - LogWarning: Save - ", "save file cannot be loaded")) << all.str();
}

}  // namespace
}  // namespace game
