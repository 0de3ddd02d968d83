/*
 * Supplies the tweens behind the rotation animators. The property functions find, read and drive
 * an object's Euler angles for the generic property animator, while the full turn appends one
 * tween per cycle and returns to the angles kept in _sourceRotation.
 */
#include "ui/animators/rotation_animators.h"

#include "platform/core/game_object.h"
#include "platform/tween/tweens.h"

namespace game {

eng::Transform* LocalRotationProperty::Find(eng::GameObject& object) { return &object.transform(); }
eng::Vector3 LocalRotationProperty::Read(const eng::Transform& target) { return target.eulerAngles(); }
eng::Tween LocalRotationProperty::To(eng::Transform& target, eng::Vector3 value, float duration) {
  return eng::tween::LocalRotate(target, value, duration);
}

void UIRectTransformFullRotationAnimator::BuildCycle(eng::Sequence& sequence) {
  // Forwards is the negative turn: with the default Z axis, angles.z becomes -360.
  const float turn = _rotateDirectionType == RotateDirectionType::Forwards ? -360.0f : 360.0f;
  eng::Vector3 angles;
  if (_rotateAxisType == RotateAxisType::X) angles.x = turn;
  else if (_rotateAxisType == RotateAxisType::Y) angles.y = turn;
  else angles.z = turn;
  // The whole turn, not the shortest way (which would be no turn at all).
  sequence.Append(Prepare(eng::tween::LocalRotate(transform(), angles, _timing.duration, eng::RotateMode::FullTurns)));
}

void UIRectTransformFullRotationAnimator::SnapBack(eng::Sequence& sequence) {
  // Zero duration makes this a jump to the captured angles, not a visible turn.
  sequence.Append(Prepare(eng::tween::LocalRotate(transform(), _sourceRotation, 0)));
}

}  // namespace game
