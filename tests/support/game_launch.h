#pragma once
// A launch of the real game scene for end-to-end tests, driven by input scripts aimed at UI
// objects: taps, typed text, the age gate's form filled in as a player would. Launched inside a
// FreshDataFolderTest, whose data folder it plays on.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "marketing/privacy/ui_privacy_controller.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/input/input.h"
#include "platform/input/input_script.h"
#include "platform/input/input_script_player.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_script.h"
#include "scene/scenes.h"
#include "ui/ui_controller.h"
#include "ui/ui_screen.h"

#include "support/fresh_game_data.h"
#include "support/screen_controls.h"

namespace game::testing_support {

// The game scene loaded on a new headless engine, the shared generator seeded first. With a size,
// an offscreen renderer of that size is made and left off until a test turns it on (`render`
// receives it).
inline std::unique_ptr<eng::Engine> StartGameScene(std::uint64_t seed, int width = 0, int height = 0,
                                                   eng::RenderSystem** render = nullptr) {
  eng::Random::Seed(seed);
  auto engine = std::make_unique<eng::Engine>(eng::EngineSettings{.headless = true});
  if (width > 0) {
    eng::RenderSystem& renderer = eng::CreateOffscreenRenderer(width, height);
    renderer.SetEnabled(false);
    eng::Input::Get().SetScreenSize(width, height);
    if (render) *render = &renderer;
  }
  RegisterScenes(*engine);
  engine->scenes().LoadScene(kGameScene);
  return engine;
}

// A launch of the game scene, run until its first screen has settled.
struct GameLaunch {
  eng::Engine engine{eng::EngineSettings{.headless = true}};
  GameLaunch() {
    RegisterScenes(engine);
    engine.scenes().LoadScene(kGameScene);
    engine.RunFrames(90);
  }
  void Script(const std::string& text, int frames = 12) {
    std::string error;
    auto script = eng::InputScript::Parse(text, error);
    ASSERT_TRUE(script) << error;
    eng::InputScriptPlayer::Get().Play(*script);
    engine.RunFrames(frames);
  }
  void Tap(const eng::GameObject& object) { Script(eng::TapLine(0, object)); }
  void Type(const std::string& text) { Script("0 text \"" + text + "\"\n"); }
  // Opens the month list and taps the row of the month (1..7 are on the list without scrolling).
  void PickMonth(const UIPrivacyController::Layout& form, int month) {
    Tap(form.monthDropdown->gameObject());
    eng::Canvas* canvas = eng::RectTransform::Of(form.monthDropdown->gameObject())->rootCanvas();
    eng::GameObject* row = canvas->gameObject().Find("Dropdown List/List/Content/Item " + std::to_string(month - 1));
    ASSERT_NE(row, nullptr);
    Tap(*row);
  }
  void Fill(int month, const std::string& day, const std::string& year, bool dayFirst = false) {
    const auto& form = UIPrivacyController::Instance->CurrentLayout();
    auto typeDay = [&] {
      Tap(form.dayInputField->gameObject());
      Type(day);
    };
    if (dayFirst) typeDay();
    PickMonth(form, month);
    if (!dayFirst) typeDay();
    Tap(form.yearInputField->gameObject());
    Type(year);
  }
  void Submit() {
    Tap(UIPrivacyController::Instance->CurrentLayout().submitButton->gameObject());
    engine.RunFrames(60);
  }
  UIController::UIType Active() const { return UIController::Instance->ActiveUI(); }

  // A control of a screen by its name ("Play Button"; see screen_controls.h). A path as older
  // tests give it ("Panel/Play Button") names the same control.
  eng::GameObject& On(UIController::UIType screen, const std::string& name) const {
    eng::GameObject* object = FindControl(screen, name);
    EXPECT_NE(object, nullptr) << name;
    return *object;
  }
  // Answers the gate as an adult.
  void PassGateAsAdult() {
    Fill(1, "1", "1990");
    Submit();
  }
};

}  // namespace game::testing_support
