/*
 * Maps a clamped time to progress with closed formulas, one switch case per curve. The power
 * curves share three helpers, and the bounce family is built from OutBounce alone by mirroring and
 * halving. Exponential and elastic cases return exact end values before their formulas run.
 * Nothing is kept between calls, so the result depends on the arguments alone.
 */
#include "platform/tween/ease.h"

#include <cmath>

#include "platform/core/math.h"

namespace eng {
namespace {

// Four parabolas of equal steepness, each shifted to its own low point, meet at height 1 because n
// is d squared. For t = 0.5 the second applies: t becomes about -0.045, giving 0.0156 + 0.75 =
// 0.7656.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
  if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Power curves: In = t^p, Out mirrors it, InOut joins the two halves.
float InPow(float t, int p) { return std::pow(t, static_cast<float>(p)); }
float OutPow(float t, int p) { return 1.0f - std::pow(1.0f - t, static_cast<float>(p)); }
// The factor 2^(p-1) makes the halves meet at 0.5: for p = 2 and t = 0.5 both formulas give 0.5.
float InOutPow(float t, int p) {
  return t < 0.5f ? std::pow(2.0f, static_cast<float>(p - 1)) * std::pow(t, static_cast<float>(p))
                  : 1.0f - std::pow(-2.0f * t + 2.0f, static_cast<float>(p)) / 2.0f;
}

}  // namespace

float EaseValue(Ease ease, float t, float s) {
  // The circular curves rely on this clamp: beyond 1 their square roots would take negative
  // numbers.
  t = mathf::Clamp01(t);
  constexpr float elasticIn = 2.0f * kPi / 3.0f;
  constexpr float elasticInOut = 2.0f * kPi / 4.5f;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine: return std::sin(t * kPi / 2.0f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return InPow(t, 2);
    case Ease::OutQuad: return OutPow(t, 2);
    case Ease::InOutQuad: return InOutPow(t, 2);
    case Ease::InCubic: return InPow(t, 3);
    case Ease::OutCubic: return OutPow(t, 3);
    case Ease::InOutCubic: return InOutPow(t, 3);
    case Ease::InQuart: return InPow(t, 4);
    case Ease::OutQuart: return OutPow(t, 4);
    case Ease::InOutQuart: return InOutPow(t, 4);
    case Ease::InQuint: return InPow(t, 5);
    case Ease::OutQuint: return OutPow(t, 5);
    case Ease::InOutQuint: return InOutPow(t, 5);
    // The bare formula would start at 2^-10, about 0.001, instead of 0.
    case Ease::InExpo: return t <= 0 ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return t >= 1 ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      if (t <= 0) return 0.0f;
      if (t >= 1) return 1.0f;
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
    // Negative while t is below s / (s + 1), about 0.63 for the default overshoot.
    case Ease::InBack: return (s + 1.0f) * t * t * t - s * t * t;
    case Ease::OutBack: {
      float u = t - 1.0f;
      return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
      // Halving the output would halve the dip as well; the larger c brings it back to about 0.1
      // for the default s.
      float c = s * 1.525f;
      return t < 0.5f ? (4.0f * t * t * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                      : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c + 1.0f) * (2.0f * t - 2.0f) + c) + 2.0f) / 2.0f;
    }
    case Ease::InElastic:
      if (t <= 0) return 0.0f;
      if (t >= 1) return 1.0f;
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * elasticIn);
    case Ease::OutElastic:
      if (t <= 0) return 0.0f;
      if (t >= 1) return 1.0f;
      return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * elasticIn) + 1.0f;
    case Ease::InOutElastic:
      if (t <= 0) return 0.0f;
      if (t >= 1) return 1.0f;
      // At t = 0.5 the sine is -1, so both halves give 0.5.
      return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * elasticInOut)) / 2.0f
                      : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * elasticInOut)) / 2.0f + 1.0f;
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      // Each half runs a full bounce at double speed: t = 0.25 gives (1 - 0.7656) / 2, about
      // 0.117.
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  return t;
}

}  // namespace eng
