#pragma once
// A stage for screens without the game scene: a headless engine, the UI controller with its canvas
// and the shared background it pulls behind screens, and screens built on the canvas. Time moves at
// 60 frames a second.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "scene/ui_builder.h"
#include "ui/animation/ui_animator.h"
#include "ui/ui_controller.h"

namespace game::testing_support {

// Plays `seconds` of 60-a-second frames on `engine`.
inline void PlaySeconds(eng::Engine& engine, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) engine.Frame(1.0f / 60.0f);
}

struct ScreenStageTest : ::testing::Test {
  using Display = UIAnimator::DisplayAnimationType;
  using Hide = UIAnimator::HideAnimationType;

  eng::Engine engine{eng::EngineSettings{.headless = true}};
  UIController* ui = nullptr;
  eng::GameObject* canvas = nullptr;

  void SetUp() override {
    eng::GameObject* root = eng::GameObject::Create("UI Controller");
    canvas = &ui::ScreenCanvas("UI Canvas", 20, root).gameObject();
    eng::GameObject* templates = eng::GameObject::Create("Templates", root);
    templates->SetActive(false);
    auto& background = ui::Image(templates, "Background", ui::Place::Stretch(), {}, {0, 0, 0, 0.5f});
    background.gameObject().AddComponent<eng::Button>();
    ui = &root->AddComponent<UIController>(UIController::Settings{}, &background.gameObject());
  }
  void TearDown() override { eng::Time::timeScale = 1; }

  // A screen root with its panel, and the animator on the root; `decorate` may fill the panel
  // before the animator is added.
  UIAnimator& Screen(Display display, Hide hide, const std::function<void(eng::GameObject& panel)>& decorate = {}) {
    eng::GameObject* root = &ui::Rect(canvas, "Screen", ui::Place::Stretch()).gameObject();
    eng::GameObject& panel = ui::Rect(root, "Panel", ui::Place::Centered({0, 0}, {200, 200})).gameObject();
    if (decorate) decorate(panel);
    UIAnimator::Settings s;
    s.displayAnimation = display;
    s.hideAnimation = hide;
    return root->AddComponent<UIAnimator>(s);
  }
  void Seconds(float s) { PlaySeconds(engine, s); }
};

}  // namespace game::testing_support
