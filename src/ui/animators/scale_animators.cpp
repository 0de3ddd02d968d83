/*
 * Fills the sequences of the scale animators: what one cycle plays, and how the object gets back
 * to its own scale. The targets are built around _sourceScale, which CaptureSource must have read
 * before a cycle is built.
 */
#include "ui/animators/scale_animators.h"

#include "platform/tween/tweens.h"

namespace game {

template <class Derived>
void ScalePulseAnimator<Derived>::BuildCycle(eng::Sequence& sequence) {
  eng::Transform& t = this->transform();
  // The animation scale is an absolute target, not a factor: a source of (2, 2, 1) with the
  // default settings goes to (1.04, 1.04, 1).
  const eng::Vector3 top{_animationScale.x, _animationScale.y, _sourceScale.z};
  // Each leg takes the full duration, so the movement lasts twice _timing.duration.
  sequence.Append(this->Prepare(eng::tween::Scale(t, top, this->_timing.duration)))
      .Append(this->Prepare(eng::tween::Scale(t, _sourceScale, this->_timing.duration)));
}

template <class Derived>
void ScalePulseAnimator<Derived>::SnapBack(eng::Sequence& sequence) {
  sequence.Append(this->Prepare(eng::tween::Scale(this->transform(), _sourceScale, 0)));
}

template <class Derived>
void ScalePunchAnimator<Derived>::BuildCycle(eng::Sequence& sequence) {
  sequence.Append(this->Prepare(
      eng::tween::PunchScale(this->transform(), _punch.punch, this->_timing.duration, _punch.vibrato, _punch.elasticity)));
}

template <class Derived>
void ScalePunchAnimator<Derived>::SnapBack(eng::Sequence& sequence) {
  sequence.Append(this->Prepare(eng::tween::Scale(this->transform(), _sourceScale, 0)));
}

// The bodies live in this source file, so a new derived animator needs its own line here or it
// will not link.
template class ScalePulseAnimator<UIRectTransformScaleAnimator>;
template class ScalePulseAnimator<TransformScaleAnimator>;
template class ScalePunchAnimator<TransformPunchScaleAnimator>;
template class ScalePunchAnimator<UIRectTransformPunchScaleAnimator>;

void UIRectTransformDoubleScaleAnimator::BuildCycle(eng::Sequence& sequence) {
  eng::Transform& t = transform();
  // The legs skip Prepare because the ease is set on the sequence. With the defaults they take 4 *
  // 0.2 = 0.8 seconds.
  sequence.Append(eng::tween::Scale(t, _scales.first, _scales.firstDuration))
      .Append(eng::tween::Scale(t, _sourceScale, _scales.firstDuration))
      .Append(eng::tween::Scale(t, _scales.second, _scales.secondDuration))
      .Append(eng::tween::Scale(t, _sourceScale, _scales.secondDuration))
      .SetEase(_timing.ease);
}

void UIRectTransformDoubleScaleAnimator::SnapBack(eng::Sequence& sequence) {
  sequence.Append(Prepare(eng::tween::Scale(transform(), _sourceScale, 0)));
}

}  // namespace game
