#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::Ease;
using eng::EaseValue;

struct EasePoint {
  Ease ease;
  float t;
  float expected;
};

TEST(Ease, KnownValues) {
  const std::vector<EasePoint> points = {
      {Ease::Linear, 0.5f, 0.5f},       {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InCubic, 0.5f, 0.125f},    {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InQuint, 0.5f, 0.03125f},  {Ease::OutSine, 0.5f, 0.70710678f}, {Ease::InSine, 0.5f, 0.29289322f},
      {Ease::OutExpo, 0.5f, 0.96875f},  {Ease::InExpo, 0.5f, 0.03125f},   {Ease::OutCirc, 0.5f, 0.8660254f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutBounce, 1.0f / 2.75f, 1.0f},  // the first landing
      // The InOut curves away from the middle: the first half is the In curve compressed, the
      // second the Out curve.
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InOutQuart, 0.25f, 0.03125f}, {Ease::InOutQuart, 0.75f, 0.96875f},
      {Ease::InOutQuint, 0.25f, 0.015625f}, {Ease::InOutQuint, 0.75f, 0.984375f},
      {Ease::InOutSine, 0.25f, 0.14644661f}, {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InOutCirc, 0.25f, 0.0669873f}, {Ease::OutQuart, 0.5f, 0.9375f}, {Ease::OutQuint, 0.5f, 0.96875f},
      // Each arc of the bounce between its landings, and the In and InOut bounces built from it.
      {Ease::OutBounce, 0.2f, 0.3025f},   {Ease::OutBounce, 0.6f, 0.7725f},
      {Ease::OutBounce, 0.8f, 0.94f},     {Ease::OutBounce, 0.95f, 0.98453125f},
      {Ease::InBounce, 0.2f, 0.06f},      {Ease::InOutBounce, 0.25f, 0.1171875f},
      {Ease::InOutBounce, 0.75f, 0.8828125f},
      // InBack dips below 0 by about 10 % with the usual overshoot; OutBack rises above 1 by as much.
      {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
  };
  for (const auto& p : points)
    EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 1e-5f) << "ease " << static_cast<int>(p.ease) << " at " << p.t;
}

TEST(Ease, EveryCurveRunsFromZeroToOneAndInOutCrossesTheMiddle) {
  for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const auto ease = static_cast<Ease>(i);
    EXPECT_NEAR(EaseValue(ease, 0.0f), 0.0f, 1e-5f) << i;
    EXPECT_NEAR(EaseValue(ease, 1.0f), 1.0f, 1e-5f) << i;
    EXPECT_NEAR(EaseValue(ease, -1.0f), 0.0f, 1e-5f) << i;  // clamped
    EXPECT_NEAR(EaseValue(ease, 2.0f), 1.0f, 1e-5f) << i;
  }
  for (Ease ease : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                    Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce})
    EXPECT_NEAR(EaseValue(ease, 0.5f), 0.5f, 1e-5f) << static_cast<int>(ease);
}

TEST(Ease, BackOvershootsAndElasticOscillates) {
  float highest = 0;
  for (int i = 0; i <= 100; ++i) highest = std::max(highest, EaseValue(Ease::OutBack, i / 100.0f));
  EXPECT_NEAR(highest, 1.1f, 0.01f);  // the usual overshoot peaks about 10 % past the end
  EXPECT_GT(EaseValue(Ease::OutBack, 0.8f, 3.0f), EaseValue(Ease::OutBack, 0.8f));  // a larger overshoot

  bool above = false, below = false;
  for (int i = 1; i < 100; ++i) {
    const float v = EaseValue(Ease::OutElastic, i / 100.0f);
    above = above || v > 1.0f;
    below = below || (i > 20 && v < 1.0f);
  }
  EXPECT_TRUE(above && below);
}

}  // namespace
