// The looping decoration animators: their cycles, their rests, one-shot cycles, stopping, and
// playing on while the game is paused when asked to.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/animators/graphic_animators.h"
#include "ui/animators/path_animators.h"
#include "ui/animators/rotation_animators.h"
#include "ui/animators/scale_animators.h"

#include "ui/screen_stage.h"

namespace game {
namespace {

struct DecorationAnimatorTest : ::testing::Test {
  eng::Engine engine{eng::EngineSettings{.headless = true}};
  eng::GameObject* object = &eng::CreateUIObject("Badge", nullptr).gameObject();

  void TearDown() override { eng::Time::timeScale = 1; }
  void Seconds(float s) { testing_support::PlaySeconds(engine, s); }
  float ScaleX() const { return object->transform().localScale().x; }
};

TEST_F(DecorationAnimatorTest, TheScalePulseGrowsShrinksRestsAndRepeatsEveryCycle) {
  auto& pulse = object->AddComponent<UIRectTransformScaleAnimator>();
  pulse.StartAnimation();
  Seconds(0.4f);
  EXPECT_NEAR(ScaleX(), 1.04f, 1e-4f) << "104 % after 0.4 s";
  Seconds(0.4f);
  EXPECT_NEAR(ScaleX(), 1.0f, 1e-4f);
  Seconds(0.9f);
  EXPECT_NEAR(ScaleX(), 1.0f, 1e-4f) << "resting";
  Seconds(0.3f);  // 1.8 s + 0.2 s: the second cycle is on its way up
  EXPECT_GT(ScaleX(), 1.01f);
  // Stopping mid-cycle snaps back; starting again while running changes nothing.
  pulse.StopAnimation();
  Seconds(0.02f);
  EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
  EXPECT_FALSE(pulse.Animating());
  pulse.StartAnimation();
  pulse.StartAnimation();
  EXPECT_TRUE(pulse.Animating());
}

TEST_F(DecorationAnimatorTest, WithoutRepeatOneCyclePlaysAndAStopBeforeAnyStartDoesNothing) {
  AnimatorTiming once;
  once.repeat = false;
  auto& pulse = object->AddComponent<UIRectTransformScaleAnimator>(eng::Vector2{2, 2}, once);
  object->transform().SetLocalScale({1, 1, 1});
  pulse.StopAnimation();  // never started: nothing to put back
  EXPECT_FALSE(pulse.Animating());
  pulse.StartAnimation();
  Seconds(1.9f);
  EXPECT_FALSE(pulse.Animating()) << "one cycle and its rest, then the routine ends";
  EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
  pulse.StartAnimation();  // one more cycle
  Seconds(0.4f);
  EXPECT_NEAR(ScaleX(), 2.0f, 1e-4f);
}

TEST_F(DecorationAnimatorTest, OnGameTimeAnAnimatorFreezesWhilePausedAndOnRealTimeItPlaysOn) {
  auto& frozen = object->AddComponent<UIRectTransformScaleAnimator>();
  eng::GameObject* other = &eng::CreateUIObject("Tile", nullptr).gameObject();
  AnimatorTiming real;
  real.animateOnPause = true;
  auto& playing = other->AddComponent<UIRectTransformScaleAnimator>(eng::Vector2{1.04f, 1.04f}, real);
  eng::Time::timeScale = 0;
  frozen.StartAnimation();
  playing.StartAnimation();
  Seconds(0.4f);
  EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
  EXPECT_NEAR(other->transform().localScale().x, 1.04f, 1e-4f);
}

TEST_F(DecorationAnimatorTest, TheCycleLengthsOfTheOtherMembers) {
  // Double pulse: 0.2 + 0.2 + 0.2 + 0.2 + 0.8 + 0.05 = 1.65 s; the ease bends the whole cycle's
  // time, so the first pulse passes quicker than the second.
  auto& twice = object->AddComponent<UIRectTransformDoubleScaleAnimator>();
  twice.StartAnimation();
  float peak = 0;
  for (int i = 0; i < 48; ++i) {
    Seconds(1.0f / 60);
    peak = std::max(peak, ScaleX());
  }
  EXPECT_NEAR(peak, 1.08f, 2e-3f);
  Seconds(0.8f);
  EXPECT_NEAR(ScaleX(), 1.0f, 1e-4f);
  Seconds(0.15f);  // 1.75 s: the second cycle has begun
  EXPECT_GT(ScaleX(), 1.0f);
  twice.StopAnimation();

  // Full turn: -360 degrees about z every 4 s, at a steady pace, without a rest.
  eng::GameObject* wheel = &eng::CreateUIObject("Wheel", nullptr).gameObject();
  auto& turn = wheel->AddComponent<UIRectTransformFullRotationAnimator>();
  turn.StartAnimation();
  Seconds(1.0f);
  EXPECT_NEAR(wheel->transform().localEulerAngles().z, -90.0f, 0.5f);
  Seconds(1.0f);
  EXPECT_NEAR(wheel->transform().localEulerAngles().z, -180.0f, 0.5f);
  Seconds(2.5f);  // into the second turn
  const float z = wheel->transform().localEulerAngles().z;
  EXPECT_TRUE(z < -20.0f && z > -60.0f) << z;
  turn.StopAnimation();
  Seconds(0.02f);
  EXPECT_NEAR(std::fmod(wheel->transform().localEulerAngles().z, 360.0f), 0.0f, 0.01f);

  // Text alpha: to half and back.
  auto& label = eng::CreateUIObject("Hint", nullptr).gameObject().AddComponent<eng::Text>();
  label.color = {1, 1, 1, 1};
  auto& blink = label.gameObject().AddComponent<UITextAlphaAnimator>();
  blink.StartAnimation();
  Seconds(0.4f);
  EXPECT_NEAR(label.color.a, 0.5f, 1e-3f);
  blink.StopAnimation();
  Seconds(0.02f);
  EXPECT_FLOAT_EQ(label.color.a, 1.0f);
}

TEST_F(DecorationAnimatorTest, APathVisitsItsMarkersInTurnAndStopsOnTheFirst) {
  eng::GameObject* stage = &eng::CreateUIObject("Stage", nullptr).gameObject();
  std::vector<UIRectTransformAnchoredPositionAnimatorData> steps;
  for (eng::Vector2 at : {eng::Vector2{0, 0}, eng::Vector2{50, 0}, eng::Vector2{50, 50}}) {
    auto& marker = eng::CreateUIObject("Marker", stage);
    marker.SetAnchoredPosition(at);
    UIRectTransformAnchoredPositionAnimatorData step;
    step.Position = &marker;
    step.Duration = 0.5f;
    steps.push_back(step);
  }
  auto& knob = eng::CreateUIObject("Knob", stage);
  auto& path = knob.gameObject().AddComponent<UIRectTransformAnchoredPositionAnimator>(steps);
  path.StartAnimation();
  Seconds(1.0f);
  EXPECT_NEAR(knob.anchoredPosition().x, 50, 1e-3f);
  Seconds(0.45f);
  EXPECT_GT(knob.anchoredPosition().y, 40);
  Seconds(0.3f);  // a new cycle: back towards the first marker
  EXPECT_LT(knob.anchoredPosition().y, 50);
  path.StopAnimation();
  Seconds(0.02f);
  EXPECT_EQ(knob.anchoredPosition(), (eng::Vector2{0, 0}));
}

}  // namespace
}  // namespace game
