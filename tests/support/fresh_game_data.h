#pragma once
// What every test of the real game stands on: a data folder of its own, empty, with the shipped
// settings loaded. When it goes, the process is as other tests expect it: the data folder is the
// one before, the settings hold only what a test sets, the game runs at normal speed on the default
// screen, and the folder is gone.
//
//   FreshGameData data(FreshGameData::AgeGate::AnsweredAsAdult);  // launches go past the gate
//   ... launch the game, play, read data.SaveFile() ...
//   data.Wipe();                                                   // a first launch again
//
// FreshDataFolderTest is the same for a whole gtest fixture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "platform/core/application.h"
#include "platform/core/time.h"
#include "platform/window/screen.h"
#include "settings/scene_settings.h"

namespace game::testing_support {

class FreshGameData {
 public:
  enum class AgeGate {
    Asked,            // a first launch asks the player's age before anything else
    AnsweredAsAdult,  // the development build's answer: launches go straight to the menu
  };

  explicit FreshGameData(AgeGate gate = AgeGate::Asked) {
    _oldDataPath = eng::Application::persistentDataPath;
    static int folders = 0;
    std::string test = "game";
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
      test = std::string(info->test_suite_name()) + "_" + info->name();
    std::replace(test.begin(), test.end(), '/', '_');  // parameterised tests are named "Name/0"
    _dir = std::filesystem::temp_directory_path() /
           (test + "_" + std::to_string(::getpid()) + "_" + std::to_string(++folders));
    Wipe();
    eng::Application::persistentDataPath = _dir.string();
    std::string error;
    _loaded = SceneSettings::Load(SceneSettings::AssetsDir(), "", error);
    EXPECT_TRUE(_loaded) << error;
    if (gate == AgeGate::AnsweredAsAdult)
      SceneSettings::Set("privacy", {{"debugAgeRangeEnabled", true}, {"debugAgeRangeType", "EighteenAndOlder"}});
  }
  ~FreshGameData() {
    // Other tests expect the settings they set and nothing else.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(SceneSettings::AssetsDir()) / "settings"))
      SceneSettings::Set(entry.path().stem().string(), nlohmann::json::object());
    eng::Application::persistentDataPath = _oldDataPath;
    eng::Time::timeScale = 1;
    eng::Screen::ResetDefaults();
    std::error_code ignored;
    std::filesystem::remove_all(_dir, ignored);
  }
  FreshGameData(const FreshGameData&) = delete;
  FreshGameData& operator=(const FreshGameData&) = delete;

  const std::filesystem::path& dir() const { return _dir; }
  // Whether the shipped settings loaded.
  bool loaded() const { return _loaded; }
  // Empties the folder: the next launch finds no save, as on a new phone.
  void Wipe() const {
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir);
  }
  // The save file as it is on the disk (empty when there is none).
  std::string SaveFile() const {
    std::ifstream in(_dir / "GameData.dat", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

 private:
  std::filesystem::path _dir;
  std::string _oldDataPath;
  bool _loaded = false;
};

// A test on a fresh data folder of its own, with the shipped settings; the age gate is asked.
class FreshDataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _data.emplace(_ageGate);
    _dataDir = _data->dir();
    ASSERT_TRUE(_data->loaded());
  }
  void TearDown() override { _data.reset(); }
  std::string SaveFile() const { return _data->SaveFile(); }
  void WipeDataFolder() const { _data->Wipe(); }

  FreshGameData::AgeGate _ageGate = FreshGameData::AgeGate::Asked;  // set before SetUp to change it
  std::optional<FreshGameData> _data;
  std::filesystem::path _dataDir;
};

}  // namespace game::testing_support
