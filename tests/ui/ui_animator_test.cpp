// The screens' entrances and exits, the shared background they pull behind them, and the button
// ripple: on real time, so that they play while the game is paused.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/sprite_library.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "scene/ui_builder.h"
#include "ui/animation/ui_animator.h"
#include "ui/animation/ui_button_android_native_animation.h"
#include "ui/ui_controller.h"

#include "ui/screen_stage.h"

namespace game {
namespace {

using UIAnimatorTest = testing_support::ScreenStageTest;
using Display = UIAnimatorTest::Display;
using Hide = UIAnimatorTest::Hide;

TEST_F(UIAnimatorTest, ByDefaultAScreenGrowsInWithAnOvershootAndShrinksAway) {
  UIAnimator& animator = Screen(Display::ScaleSmallToNormalAtCenter, Hide::ScaleNormalToSmallAtCenter);
  eng::Transform& panel = animator.Panel()->transform();
  eng::Time::timeScale = 0;  // the game is paused: screens move all the same
  animator.DisplayAnimation();
  // DisplayAnimation sets the starting scale itself, before a frame has run, so the panel is not
  // drawn at full size first.
  EXPECT_EQ(panel.localScale().x, 0);
  float peak = 0;
  // Nine frames of 1/60 s make 0.15 s, just past the 0.14 s entrance. The peak is sampled after
  // each frame because the final scale is 1 with or without an overshoot.
  for (int i = 0; i < 9; ++i) {
    engine.Frame(1.0f / 60.0f);
    peak = std::max(peak, panel.localScale().x);
  }
  EXPECT_FLOAT_EQ(panel.localScale().x, 1) << "0.14 s";
  EXPECT_GT(peak, 1.0f) << "OutBack overshoots";
  animator.HideAnimation();
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(panel.localScale().x, 0);
  EXPECT_EQ(animator.Panel()->anchoredPosition(), (eng::Vector2{0, 0})) << "it shrinks where it stands";
}

TEST_F(UIAnimatorTest, PositionalKindsSlideFromAndToTheirSidesAndRestoreTheScale) {
  // The y axis points up, so the top is +1000 and the bottom -1000. After the first row, each exit
  // leaves by another side than the entrance used, so an exit that merely went back to its start
  // would fail.
  const struct {
    Display display;
    Hide hide;
    eng::Vector2 from, to;
  } cases[] = {
      {Display::TopToCenter, Hide::CenterToTop, {0, 1000}, {0, 1000}},
      {Display::RightToCenter, Hide::CenterToLeft, {1000, 0}, {-1000, 0}},
      {Display::BottomToCenter, Hide::CenterToRight, {0, -1000}, {1000, 0}},
      {Display::LeftToCenter, Hide::CenterToBottom, {-1000, 0}, {0, -1000}},
  };
  for (const auto& c : cases) {
    UIAnimator& animator = Screen(c.display, c.hide);
    eng::RectTransform& panel = *animator.Panel();
    // A slide by itself moves only the position: unless DisplayAnimation also put the scale back
    // to 1, a panel last closed by shrinking would arrive at scale 0, unseen.
    panel.transform().SetLocalScale({0, 0, 0});  // as a scale exit leaves it
    animator.DisplayAnimation();
    EXPECT_EQ(panel.anchoredPosition(), c.from);
    EXPECT_EQ(panel.transform().localScale().x, 1);
    Seconds(0.2f);
    EXPECT_EQ(panel.anchoredPosition(), (eng::Vector2{0, 0}));
    animator.HideAnimation();
    Seconds(0.2f);
    EXPECT_EQ(panel.anchoredPosition(), c.to);
  }
}

TEST_F(UIAnimatorTest, TheBigExitEndsAtNothingWhenItsTimeIsUp) {
  UIAnimator& animator = Screen(Display::ScaleBigToNormalAtCenter, Hide::ScaleNormalToBigAtCenter);
  eng::Transform& panel = animator.Panel()->transform();
  animator.DisplayAnimation();
  EXPECT_EQ(panel.localScale().x, 2);
  // Lets the entrance from scale 2 finish; otherwise the check for a scale above 1 could pass on
  // what is left of it.
  Seconds(0.2f);
  animator.HideAnimation();
  Seconds(0.06f);
  EXPECT_GT(panel.localScale().x, 1.0f);
  // Together the two waits make 0.12 s: the panel is still enlarged halfway and must have dropped
  // to 0 by the end.
  Seconds(0.06f);
  EXPECT_EQ(panel.localScale().x, 0);
}

TEST_F(UIAnimatorTest, TheBackgroundComesBehindTheScreenAndGoesOffScreen) {
  UIAnimator& animator = Screen(Display::ScaleSmallToNormalAtCenter, Hide::ScaleNormalToSmallAtCenter);
  eng::GameObject* background = ui->UIBackgroundGO();
  ASSERT_NE(background, nullptr);
  animator.DisplayBackgroundAnimation();
  EXPECT_EQ(background->parent(), &animator.gameObject());
  EXPECT_EQ(background->siblingIndex(), 0) << "drawn behind the panel";
  EXPECT_TRUE(ui->UIBackgroundButton()->interactable());
  // The background now holds index 0 under the screen, so a panel lookup that took the first child
  // would return the wrong object.
  EXPECT_EQ(animator.Panel()->gameObject().name, "Panel") << "the background is not the panel";
  animator.HideBackgroundAnimation();
  EXPECT_FALSE(ui->UIBackgroundButton()->interactable());
  // No time has been advanced since HideBackgroundAnimation, so the move off screen has to happen
  // within the call.
  EXPECT_EQ(eng::RectTransform::Of(*background)->anchoredPosition(), (eng::Vector2{0, -1000}));
  // Placed at once for launch: hidden off screen, or shown in the middle.
  animator.HideUI();
  EXPECT_EQ(animator.Panel()->anchoredPosition(), (eng::Vector2{0, -1000}));
  animator.DisplayUI();
  EXPECT_EQ(animator.Panel()->anchoredPosition(), (eng::Vector2{0, 0}));
}

TEST_F(UIAnimatorTest, ARippleGrowsFromThePressAndNotOnADisabledButton) {
  auto& body = ui::Image(canvas, "Button", ui::Place::Centered({0, 0}, {200, 60}), {}, eng::Color::White());
  auto& circle = ui::Image(&body.gameObject(), "Ripple", ui::Place::Centered({0, 0}, {400, 400}), {}, eng::Color::White());
  // The 400 by 400 circle reaches past the 200 by 60 button it belongs to, so as a raycast target
  // it could take the press itself.
  circle.raycastTarget = false;
  auto& button = body.gameObject().AddComponent<eng::Button>();
  body.gameObject().AddComponent<UIButtonAndroidNativeAnimation>(&circle, eng::Color::White());
  engine.Frame(1.0f / 60.0f);
  eng::Transform& ripple = circle.transform();
  EXPECT_EQ(ripple.localScale().x, 0);
  eng::Time::timeScale = 0;
  // Pressing 40 to the right of the centre is what gives the position check below its meaning: a
  // centred press would leave x at 0 anyway.
  const eng::Vector2 press = eng::RectTransform::Of(body.gameObject())->worldRect().Center() + eng::Vector2{40, 0};
  eng::Input::Get().InjectPointerDown(3, press);
  Seconds(0.25f);
  EXPECT_GT(ripple.localScale().x, 0.3f);
  EXPECT_LT(circle.color.a, 1.0f);
  EXPECT_GT(eng::RectTransform::Of(circle.gameObject())->anchoredPosition().x, 1.0f) << "from where the finger is";
  // 0.55 s after the press the ripple is full size and transparent, though the pointer is still
  // down: it does not wait for the release.
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(ripple.localScale().x, 1);
  EXPECT_FLOAT_EQ(circle.color.a, 0);
  eng::Input::Get().InjectPointerUp(3);
  Seconds(0.1f);

  button.SetInteractable(false);
  // The finished ripple stayed at scale 1, so it is reset by hand; only then does a scale of 0
  // show that the disabled button started nothing.
  ripple.SetLocalScale({0, 0, 0});
  eng::Input::Get().InjectPointerDown(3, press);
  Seconds(0.2f);
  EXPECT_EQ(ripple.localScale().x, 0);
}

}  // namespace
}  // namespace game
