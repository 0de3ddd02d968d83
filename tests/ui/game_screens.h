#pragma once
// The real game scene, headless, driven the way a player drives it: taps on the screens' buttons
// (injected pointer presses at the buttons' centres), the back key, and frames of a sixtieth of a
// second. Each test gets a fresh data folder, past the age gate.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "gameplay/player/player_controller.h"
#include "gameplay/world/world_controller.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "services/save/save_game_controller.h"
#include "support/fresh_game_data.h"
#include "support/game_launch.h"
#include "support/screen_controls.h"
#include "ui/ui_controller.h"

namespace game::testing {

using UIType = UIController::UIType;
using State = WorldController::GameStateType;

class GameScreensTest : public ::testing::Test {
 protected:
  static constexpr int kTapFinger = 5;

  void SetUp() override {
    _data.emplace(testing_support::FreshGameData::AgeGate::AnsweredAsAdult);
    dir = _data->dir();
    ASSERT_TRUE(_data->loaded());
  }
  void TearDown() override {
    Stop();
    _data.reset();
  }

  // Starts the game scene; with a size, renders offscreen at that size (drawing only when asked).
  void Start(int width = 0, int height = 0) {
    Stop();
    engine = testing_support::StartGameScene(7, width, height, &render);
    Seconds(1);  // the first screen has come in
  }
  void Stop() {
    render = nullptr;
    engine.reset();
    eng::Time::timeScale = 1;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame(1.0f / 60.0f);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  UIController& ui() { return *UIController::Instance; }
  UIType Active() { return UIController::Instance ? UIController::Instance->ActiveUI() : UIType::Display; }
  State GameState() { return WorldController::Instance->GameState(); }
  SaveGameData& Record() { return SaveGameController::Instance->SaveGameData(); }

  // A control of a screen by its name ("Play Button"; see screen_controls.h).
  eng::GameObject* Find(UIType screen, const std::string& name) { return testing_support::FindControl(screen, name); }
  // After a moment to see the screen (its entrance has played), presses and releases a finger at
  // the button's centre, then lets the next screen settle.
  void Tap(UIType screen, const std::string& name, float settleSeconds = 0.5f) {
    Seconds(0.3f);
    eng::GameObject* button = Find(screen, name);
    ASSERT_NE(button, nullptr) << name;
    TapAt(eng::RectTransform::Of(*button)->worldRect().Center(), settleSeconds);
  }
  void TapAt(eng::Vector2 pixel, float settleSeconds = 0.5f) {
    eng::Input::Get().InjectPointerDown(kTapFinger, pixel);
    Frames(1);
    eng::Input::Get().InjectPointerUp(kTapFinger);
    Frames(1);
    Seconds(settleSeconds);
  }
  void Back(float settleSeconds = 0.5f) {
    eng::Input::Get().InjectBack();
    Frames(2);
    Seconds(settleSeconds);
  }
  bool Interactable(UIType screen, const std::string& name) {
    eng::GameObject* object = Find(screen, name);
    auto* button = object ? object->GetComponent<eng::Button>() : nullptr;
    return button && object->activeInHierarchy() && button->IsInteractable();
  }

  // From the main menu into a run (closing the tutorial of the first run), up to play.
  void PlayFromMenu() {
    Tap(UIType::MainMenu, "Play Button");
    if (Active() == UIType::Tutorial) Tap(UIType::Tutorial, "Close Button");
    Seconds(2);
  }
  // The player's circle is destroyed; returns on the frame the end of the run shows a screen.
  void Die() {
    PlayerController* player = PlayerController::Instance;
    player->TakeDamage(player->Size());
    for (int i = 0; i < 600 && Active() == UIType::Game; ++i) Frames(1);
  }

  std::filesystem::path dir;
  std::unique_ptr<eng::Engine> engine;
  eng::RenderSystem* render = nullptr;

 private:
  std::optional<testing_support::FreshGameData> _data;
};

}  // namespace game::testing
