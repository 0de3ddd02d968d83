#pragma once
// The real game scene, headless, driven the way a player drives it: taps on the screens' buttons
// (injected pointer presses at the buttons' centres), the back key, and frames of a sixtieth of a
// second. Each test gets a fresh data folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "gameplay/player/player_controller.h"
#include "gameplay/world/world_controller.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/window/screen.h"
#include "settings/scene_settings.h"
#include "scene/scenes.h"
#include "services/save/save_game_controller.h"
#include "ui/ui_controller.h"
#include "ui/ui_screen.h"

namespace game::testing {

using UIType = UIController::UIType;
using State = WorldController::GameStateType;

class GameScreensTest : public ::testing::Test {
 protected:
  static constexpr int kTapFinger = 5;

  void SetUp() override {
    _oldDataPath = eng::Application::persistentDataPath;
    dir = std::filesystem::temp_directory_path() /
          ("screens_test_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    eng::Application::persistentDataPath = dir.string();
    std::string error;
    ASSERT_TRUE(SceneSettings::Load(SceneSettings::AssetsDir(), "", error)) << error;
  }
  void TearDown() override {
    Stop();
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SceneSettings::AssetsDir()) / "settings"))
      SceneSettings::Set(entry.path().stem().string(), nlohmann::json::object());
    eng::Application::persistentDataPath = _oldDataPath;
    eng::Time::timeScale = 1;
    eng::Screen::ResetDefaults();
    std::filesystem::remove_all(dir);
  }

  // Starts the game scene; with a size, renders offscreen at that size (drawing only when asked).
  void Start(int width = 0, int height = 0) {
    Stop();
    eng::Random::Seed(7);
    engine = std::make_unique<eng::Engine>(eng::EngineSettings{.headless = true});
    if (width > 0) {
      render = &eng::CreateOffscreenRenderer(width, height);
      render->SetEnabled(false);
      eng::Input::Get().SetScreenSize(width, height);
    }
    RegisterScenes(*engine);
    engine->scenes().LoadScene(kGameScene);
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

  // A control of a screen by its name ("Play Button").
  eng::GameObject* Find(UIType screen, const std::string& name) {
    UIScreen* s = ui().ScreenOf(screen);
    return s ? s->FindControl(name) : nullptr;
  }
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
  std::string _oldDataPath;
};

}  // namespace game::testing
