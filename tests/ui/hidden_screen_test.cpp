// A hidden screen does no work: once its exit has played, its panel is switched off (its texts,
// buttons and decorations cost nothing frame after frame), and it is on again before it comes
// back, its decorations moving as before. The tween that ends last still decides where the panel
// stands: a screen shown and hidden at once ends in sight, and stays on.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "scene/ui_builder.h"
#include "ui/animation/ui_animator.h"
#include "ui/animators/scale_animators.h"

#include "ui/screen_stage.h"

namespace game {
namespace {

struct HiddenScreenTest : testing_support::ScreenStageTest {
  eng::GameObject* panel = nullptr;
  UIRectTransformScaleAnimator* pulse = nullptr;

  // A screen whose panel wears a pulsing badge.
  UIAnimator& Screen(Display display, Hide hide) {
    return ScreenStageTest::Screen(display, hide, [this](eng::GameObject& p) {
      panel = &p;
      eng::GameObject* badge = &ui::Rect(panel, "Badge", ui::Place::Centered({0, 0}, {40, 40})).gameObject();
      pulse = &badge->AddComponent<UIRectTransformScaleAnimator>();
      pulse->timing().animateOnPause = true;
    });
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
  EXPECT_FLOAT_EQ(animator.Panel()->transform().localScale().x, 1);
  EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
}  // namespace game
