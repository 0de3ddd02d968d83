// A hidden screen does no work: once its exit has played, its panel is switched off (its texts,
// buttons and decorations cost nothing frame after frame), and it is on again before it comes
// back, its decorations moving as before. The tween that ends last still decides where the panel
// stands: a screen shown and hidden at once ends in sight, and stays on.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "scene/ui_builder.h"
#include "ui/animation/ui_animator.h"
#include "ui/animators/scale_animators.h"
#include "ui/ui_controller.h"

namespace game {
namespace {

using Display = UIAnimator::DisplayAnimationType;
using Hide = UIAnimator::HideAnimationType;

struct HiddenScreenTest : ::testing::Test {
  eng::Engine engine{eng::EngineSettings{.headless = true}};
  eng::GameObject* canvas = nullptr;
  eng::GameObject* panel = nullptr;
  UIRectTransformScaleAnimator* pulse = nullptr;

  void SetUp() override {
    eng::GameObject* root = eng::GameObject::Create("UI Controller");
    canvas = &ui::ScreenCanvas("UI Canvas", 20, root).gameObject();
    eng::GameObject* templates = eng::GameObject::Create("Templates", root);
    templates->SetActive(false);
    auto& background = ui::Image(templates, "Background", ui::Place::Stretch(), {}, {0, 0, 0, 0.5f});
    background.gameObject().AddComponent<eng::Button>();
    root->AddComponent<UIController>(UIController::Settings{}, &background.gameObject());
  }

  UIAnimator& Screen(Display display, Hide hide) {
    eng::GameObject* root = &ui::Rect(canvas, "Screen", ui::Place::Stretch()).gameObject();
    panel = &ui::Rect(root, "Panel", ui::Place::Centered({0, 0}, {200, 200})).gameObject();
    eng::GameObject* badge = &ui::Rect(panel, "Badge", ui::Place::Centered({0, 0}, {40, 40})).gameObject();
    pulse = &badge->AddComponent<UIRectTransformScaleAnimator>();
    pulse->timing().animateOnPause = true;
    UIAnimator::Settings s;
    s.displayAnimation = display;
    s.hideAnimation = hide;
    return root->AddComponent<UIAnimator>(s);
  }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) engine.Frame(1.0f / 60.0f);
  }
};

TEST_F(HiddenScreenTest, AHiddenPanelIsSwitchedOffAndComesBackWithItsDecorationMoving) {
  const struct {
    Display display;
    Hide hide;
  } kinds[] = {{Display::ScaleSmallToNormalAtCenter, Hide::ScaleNormalToSmallAtCenter},
               {Display::TopToCenter, Hide::CenterToBottom},
               {Display::ScaleBigToNormalAtCenter, Hide::ScaleNormalToBigAtCenter}};
  for (const auto& kind : kinds) {
    UIAnimator& animator = Screen(kind.display, kind.hide);
    animator.DisplayAnimation();
    pulse->StartAnimation();
    Seconds(0.3f);
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_TRUE(pulse->Animating());

    animator.HideAnimation();
    EXPECT_TRUE(panel->activeSelf()) << "on while it moves out";
    Seconds(0.2f);
    EXPECT_FALSE(panel->activeSelf()) << "off once out of sight";
    EXPECT_TRUE(animator.Parked());
    EXPECT_FALSE(pulse->Animating()) << "its decoration rests";

    animator.DisplayAnimation();
    EXPECT_TRUE(panel->activeSelf()) << "on before it moves in";
    Seconds(0.3f);
    EXPECT_TRUE(pulse->Animating()) << "its decoration moves again";
    eng::GameObject::Destroy(&animator.gameObject());
    engine.Frame(1.0f / 60.0f);
  }
}

TEST_F(HiddenScreenTest, AScreenShownAndHiddenAtOnceEndsInSightAndStaysOn) {
  UIAnimator& animator = Screen(Display::ScaleSmallToNormalAtCenter, Hide::ScaleNormalToSmallAtCenter);
  animator.HideUI();
  Seconds(0.1f);
  ASSERT_FALSE(panel->activeSelf()) << "hidden at launch";

  // The entrance ends after the exit: it sets the final scale.
  animator.DisplayAnimation();
  animator.HideAnimation();
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(animator.Panel()->transform().localScale.x, 1);
  EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
}  // namespace game
