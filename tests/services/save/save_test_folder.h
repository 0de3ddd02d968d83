#pragma once
// A fresh persistent data folder and a restartable headless game holding the save controller.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "diagnostics/debug.h"
#include "diagnostics/debug_file.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "services/save/save_game_controller.h"

#include "support/fresh_game_data.h"

namespace save_test {

class SaveFolderTest : public ::testing::Test {
 public:
  static std::string ReadText(const std::string& path) { return game::testing_support::ReadFileText(path); }
  static void WriteText(const std::string& path, const std::string& text) {
    game::testing_support::WriteFileText(path, text);
  }

 protected:
  void SetUp() override {
    // The save record reads no settings: it is tested on the built-in ones.
    _data.emplace(game::testing_support::FreshGameData::AgeGate::Asked,
                  game::testing_support::FreshGameData::Settings::Defaults);
    dir = _data->dir();
    _savedVersion = eng::Application::version;
    eng::Application::version = "1.0.0";
    eng::Application::isPlaying = true;
  }
  void TearDown() override {
    Stop();
    eng::Application::version = _savedVersion;
    _data.reset();
  }

  // Starts the game: a log file object, then the save controller, which loads at once.
  game::SaveGameController& Start() {
    Stop();
    game::Debug::ResetForTests();
    engine = std::make_unique<eng::Engine>();
    eng::GameObject::Create("Log")->AddComponent<game::DebugFile>();
    auto& controller = eng::GameObject::Create("SaveGameController")->AddComponent<game::SaveGameController>();
    engine->RunFrames(1);
    return controller;
  }
  // Ends the game the way quitting does (queued saves are finished).
  void Stop() {
    engine.reset();
    game::Debug::ResetForTests();
  }
  game::SaveGameController& Restart() { return Start(); }

  std::string SavePath() const { return (dir / "GameData.dat").string(); }
  std::string LogText() const { return ReadText((dir / "Debug.dat").string()); }
  std::vector<std::string> LogLines() const {
    std::vector<std::string> lines;
    std::istringstream in(LogText());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::filesystem::path dir;
  std::unique_ptr<eng::Engine> engine;

 private:
  std::optional<game::testing_support::FreshGameData> _data;
  std::string _savedVersion;
};

}  // namespace save_test
