#pragma once
// Easing curves by their standard names. Each maps the normalised time t in [0, 1] to progress,
// 0 at t = 0 and 1 at t = 1; Back and Elastic overshoot on the way.
namespace eng {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr float kBackOvershoot = 1.70158f;

// Progress at time t (clamped to [0, 1]). overshoot only affects the Back curves.
float EaseValue(Ease ease, float t, float overshoot = kBackOvershoot);

}  // namespace eng
