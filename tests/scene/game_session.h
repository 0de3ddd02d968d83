#pragma once
// The real game scene, headless, in a fresh data folder, driven by input scripts: for tests that
// play through the screens as a player would. The age gate has been answered as an adult.
//
//   GameSession game;
//   ASSERT_TRUE(game.RunUntil(UIController::UIType::MainMenu));
//   game.Tap(*game.Find("Play Button"));          // a script line aimed at the button's centre
//   game.Play("0 key Escape\n", 2);               // any script; frame 0 is the next frame
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "platform/input/input_script_player.h"
#include "platform/ui/ui_script.h"
#include "support/fresh_game_data.h"
#include "support/game_launch.h"
#include "ui/ui_controller.h"

namespace game {

class GameSession {
 public:
  using UIType = UIController::UIType;

  explicit GameSession(std::uint64_t seed = 5)
      : _engine(testing_support::StartGameScene(seed)) {}
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  eng::Engine& engine() { return *_engine; }
  const std::filesystem::path& dataDir() const { return _data.dir(); }

  UIType Active() const { return UIController::Instance ? UIController::Instance->ActiveUI() : UIType::Display; }
  // Runs frames until the screen is on top, then half a second more for its entrance; false when
  // it does not come within the limit.
  bool RunUntil(UIType screen, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (Active() == screen) {
        _engine->RunFrames(30);
        return true;
      }
      _engine->RunFrames(1);
    }
    return false;
  }
  void RunFrames(int frames) { _engine->RunFrames(frames); }

  // Plays script lines whose frame 0 is the next frame, then runs the frames given.
  void Play(const std::string& lines, int frames) {
    std::string error;
    auto script = eng::InputScript::Parse(lines, error);
    ASSERT_TRUE(script) << error << "\n" << lines;
    eng::InputScriptPlayer::Get().Play(*script);
    _engine->RunFrames(frames);
  }
  // Taps the centre of a UI object (pressed on the next frame, released on the one after).
  void Tap(const eng::GameObject& uiObject) { Play(eng::TapLine(0, uiObject), 2); }
  // The first active object of that name.
  eng::GameObject* Find(const std::string& name) const { return _engine->FindObject(name); }

 private:
  // First: ready before the engine starts, and put back after it has gone.
  testing_support::FreshGameData _data{testing_support::FreshGameData::AgeGate::AnsweredAsAdult};
  std::unique_ptr<eng::Engine> _engine;
};

}  // namespace game
