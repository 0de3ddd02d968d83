#pragma once
// Decoration animators of an object's scale: a pulse to a scale and back, a punch, and a double
// pulse. The rectangle and plain-object forms behave the same (a UI rectangle's scale is its
// object's scale); both exist so that scenes name what they animate.
#include "platform/core/math.h"
#include "ui/animators/decoration_animator.h"

namespace game {

// Pulses the local scale to (x, y of the animation scale, z of the source) and back.
template <class Derived>
class ScalePulseAnimator : public DecorationAnimatorOf<Derived> {
 public:
  explicit ScalePulseAnimator(eng::Vector2 animationScale = {1.04f, 1.04f}, AnimatorTiming timing = {})
      : DecorationAnimatorOf<Derived>(timing), _animationScale(animationScale) {}
  eng::Vector3 SourceScale() const { return _sourceScale; }

 protected:
  void CaptureSource() override { _sourceScale = this->transform().localScale(); }
  void BuildCycle(eng::Sequence& sequence) override;
  void SnapBack(eng::Sequence& sequence) override;

  eng::Vector3 _sourceScale{1, 1, 1};
  eng::Vector2 _animationScale;
};

class UIRectTransformScaleAnimator : public ScalePulseAnimator<UIRectTransformScaleAnimator> {
 public:
  using ScalePulseAnimator::ScalePulseAnimator;
};
class TransformScaleAnimator : public ScalePulseAnimator<TransformScaleAnimator> {
 public:
  using ScalePulseAnimator::ScalePulseAnimator;
};

struct PunchSettings {
  eng::Vector3 punch{0.05f, 0.05f, 0.05f};
  int vibrato = 8;
  float elasticity = 1;
};

// One punch of the scale per cycle; waits d + 0.05 + n.
template <class Derived>
class ScalePunchAnimator : public DecorationAnimatorOf<Derived> {
 public:
  explicit ScalePunchAnimator(PunchSettings punch = {}, AnimatorTiming timing = {})
      : DecorationAnimatorOf<Derived>(timing), _punch(punch) {}

 protected:
  void CaptureSource() override { _sourceScale = this->transform().localScale(); }
  void BuildCycle(eng::Sequence& sequence) override;
  float CycleWait() const override { return this->_timing.duration + 0.05f + this->_timing.nextAnimationDelay; }
  void SnapBack(eng::Sequence& sequence) override;

  eng::Vector3 _sourceScale{1, 1, 1};
  PunchSettings _punch;
};

class TransformPunchScaleAnimator : public ScalePunchAnimator<TransformPunchScaleAnimator> {
 public:
  using ScalePunchAnimator::ScalePunchAnimator;
};
class UIRectTransformPunchScaleAnimator : public ScalePunchAnimator<UIRectTransformPunchScaleAnimator> {
 public:
  using ScalePunchAnimator::ScalePunchAnimator;
};

struct DoubleScaleSettings {
  eng::Vector3 first{1.04f, 1.04f, 1.04f};
  eng::Vector3 second{1.08f, 1.08f, 1.08f};
  float firstDuration = 0.2f;
  float secondDuration = 0.2f;
};

// To a first scale and back, then to a second and back; the ease is on the whole sequence.
class UIRectTransformDoubleScaleAnimator : public DecorationAnimatorOf<UIRectTransformDoubleScaleAnimator> {
 public:
  using Scales = DoubleScaleSettings;
  static AnimatorTiming DefaultTiming() {
    AnimatorTiming t;
    t.nextAnimationDelay = 0.8f;
    return t;
  }
  explicit UIRectTransformDoubleScaleAnimator(Scales scales = {}, AnimatorTiming timing = DefaultTiming())
      : DecorationAnimatorOf(timing), _scales(scales) {}

 protected:
  void CaptureSource() override { _sourceScale = transform().localScale(); }
  void BuildCycle(eng::Sequence& sequence) override;
  float CycleWait() const override {
    return 2 * _scales.firstDuration + 2 * _scales.secondDuration + _timing.nextAnimationDelay + 0.05f;
  }
  void SnapBack(eng::Sequence& sequence) override;

  eng::Vector3 _sourceScale{1, 1, 1};
  Scales _scales;
};

}  // namespace game
