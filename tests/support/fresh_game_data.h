#pragma once
// What every test of the real game stands on: a data folder of its own, empty, with the shipped
// settings loaded. When it goes, the process is as other tests expect it: the data folder is the
// one before, the settings hold only what a test sets, the game runs at normal speed on the default
// screen, and the folder is gone. Tests of a part that reads no settings may start from the
// built-in defaults instead (Settings::Defaults).
//
//   FreshGameData data(FreshGameData::AgeGate::AnsweredAsAdult);  // launches go past the gate
//   ... launch the game, play, read data.SaveFile() ...
//   data.Wipe();                                                   // a first launch again
//
// FreshDataFolderTest is the same for a whole gtest fixture.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/application.h"
#include "platform/core/time.h"
#include "platform/window/screen.h"
#include "settings/scene_settings.h"

#include "support/test_folder.h"

namespace game::testing_support {

using ::testing_support::ReadFileText;
using ::testing_support::TestFolder;
using ::testing_support::WriteFileText;

class FreshGameData {
 public:
  enum class AgeGate {
    Asked,            // a first launch asks the player's age before anything else
    AnsweredAsAdult,  // the development build's answer: launches go straight to the menu
  };
  enum class Settings {
    Shipped,   // the game's settings files, loaded as a launch loads them
    Defaults,  // none loaded: every section keeps its built-in values
  };

  explicit FreshGameData(AgeGate gate = AgeGate::Asked, Settings settings = Settings::Shipped) {
    _oldDataPath = eng::Application::persistentDataPath;
    eng::Application::persistentDataPath = _folder.dir().string();
    if (settings == Settings::Shipped) {
      std::string error;
      _loaded = SceneSettings::Load(SceneSettings::AssetsDir(), "", error);
      EXPECT_TRUE(_loaded) << error;
    }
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
  }
  FreshGameData(const FreshGameData&) = delete;
  FreshGameData& operator=(const FreshGameData&) = delete;

  const std::filesystem::path& dir() const { return _folder.dir(); }
  // Whether the shipped settings loaded.
  bool loaded() const { return _loaded; }
  // Empties the folder: the next launch finds no save, as on a new phone.
  void Wipe() const { _folder.Wipe(); }
  // The save file as it is on the disk (empty when there is none).
  std::string SaveFile() const { return ReadFileText(dir() / "GameData.dat"); }

 private:
  TestFolder _folder;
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
