#include "ui/animators/rotation_animators.h"

#include "platform/tween/tweens.h"

namespace game {

void UIRectTransformRotationAnimator::BuildCycle(eng::Sequence& sequence) {
  eng::Transform& t = transform();
  sequence.Append(Prepare(eng::tween::LocalRotate(t, _animationRotation, _timing.duration)))
      .Append(Prepare(eng::tween::LocalRotate(t, _sourceRotation, _timing.duration)));
}

void UIRectTransformRotationAnimator::SnapBack(eng::Sequence& sequence) {
  sequence.Append(Prepare(eng::tween::LocalRotate(transform(), _sourceRotation, 0)));
}

void UIRectTransformFullRotationAnimator::BuildCycle(eng::Sequence& sequence) {
  const float turn = _rotateDirectionType == RotateDirectionType::Forwards ? -360.0f : 360.0f;
  eng::Vector3 angles;
  if (_rotateAxisType == RotateAxisType::X) angles.x = turn;
  else if (_rotateAxisType == RotateAxisType::Y) angles.y = turn;
  else angles.z = turn;
  // The whole turn, not the shortest way (which would be no turn at all).
  sequence.Append(Prepare(eng::tween::LocalRotate(transform(), angles, _timing.duration, eng::RotateMode::FullTurns)));
}

void UIRectTransformFullRotationAnimator::SnapBack(eng::Sequence& sequence) {
  sequence.Append(Prepare(eng::tween::LocalRotate(transform(), _sourceRotation, 0)));
}

}  // namespace game
