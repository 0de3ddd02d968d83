#pragma once
// A fresh persistent data folder and a restartable headless game holding the save controller.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "diagnostics/debug.h"
#include "diagnostics/debug_file.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "services/save/save_game_controller.h"

namespace save_test {

class SaveFolderTest : public ::testing::Test {
 public:
  static std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }

 protected:
  void SetUp() override {
    _savedPath = eng::Application::persistentDataPath;
    _savedVersion = eng::Application::version;
    dir = std::filesystem::temp_directory_path() /
          ("save_test_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    eng::Application::persistentDataPath = dir.string();
    eng::Application::version = "1.0.0";
    eng::Application::isPlaying = true;
  }
  void TearDown() override {
    Stop();
    eng::Application::persistentDataPath = _savedPath;
    eng::Application::version = _savedVersion;
    std::filesystem::remove_all(dir);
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

  std::filesystem::path dir;
  std::unique_ptr<eng::Engine> engine;

 private:
  std::string _savedPath;
  std::string _savedVersion;
};

}  // namespace save_test
