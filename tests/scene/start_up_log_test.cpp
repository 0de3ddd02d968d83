// The log works from the very first frame: what goes wrong while the game starts (a broken record
// file read by the asset registry in the loading scene, a broken save file read by the game scene)
// all reaches Debug.dat.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "diagnostics/debug.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "scene/scenes.h"
#include "settings/scene_settings.h"

namespace game {
namespace {

class StartUpLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _oldDataPath = eng::Application::persistentDataPath;
    _shippedAssets = SceneSettings::AssetsDir();
    _root = std::filesystem::temp_directory_path() / ("start_up_log_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(_root);
    std::filesystem::create_directories(_root / "data");
    std::filesystem::copy(_shippedAssets, _root / "assets", std::filesystem::copy_options::recursive);
    eng::Application::persistentDataPath = (_root / "data").string();
    Debug::ResetForTests();
  }
  void TearDown() override {
    Debug::ResetForTests();
    std::string error;
    SceneSettings::Load(_shippedAssets, "", error);
    eng::Application::persistentDataPath = _oldDataPath;
    std::filesystem::remove_all(_root);
  }

  static void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
  }
  std::vector<std::string> LogLines() const {
    std::ifstream in(_root / "data" / "Debug.dat", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  static bool AnyLineHas(const std::vector<std::string>& lines, const std::string& a, const std::string& b) {
    for (const auto& line : lines)
      if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return true;
    return false;
  }

  std::filesystem::path _root;
  std::string _shippedAssets;
  std::string _oldDataPath;
};

TEST_F(StartUpLogTest, ABrokenRecordFileAndABrokenSaveFileBothReachTheLog) {
  Write(_root / "assets" / "missions.json", "{ \"MissionDictionary\": [");
  Write(_root / "data" / "GameData.dat", "{ \"Coin\": 12, ");
  std::string error;
  ASSERT_TRUE(SceneSettings::Load((_root / "assets").string(), "", error)) << error;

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
