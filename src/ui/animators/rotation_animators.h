#pragma once
// Decoration animators of an object's rotation: a swing to given angles and back the shortest
// way, and a full turn about one axis at a steady pace.
#include "platform/core/math.h"
#include "ui/animators/decoration_animator.h"
#include "ui/animators/property_animator.h"

namespace game {

// The object's rotation by its Euler angles, turned the shortest way.
struct LocalRotationProperty {
  using Target = eng::Transform;
  using Value = eng::Vector3;
  static Value DefaultValue() { return {0, 0, 35}; }
  static Target* Find(eng::GameObject& object);
  static Value Read(const Target& target);
  static eng::Tween To(Target& target, Value value, float duration);
};

using UIRectTransformRotationAnimator = UIPropertyAnimator<LocalRotationProperty>;

class UIRectTransformFullRotationAnimator : public DecorationAnimatorOf<UIRectTransformFullRotationAnimator> {
 public:
  enum class RotateDirectionType : int { Forwards = 0, Backwards = 1 };
  enum class RotateAxisType : int { X = 0, Y = 1, Z = 2 };

  static AnimatorTiming DefaultTiming() {
    AnimatorTiming t;
    t.ease = eng::Ease::Linear;
    t.duration = 4;
    t.nextAnimationDelay = 0;
    return t;
  }
  explicit UIRectTransformFullRotationAnimator(RotateDirectionType direction = RotateDirectionType::Forwards,
                                               RotateAxisType axis = RotateAxisType::Z,
                                               AnimatorTiming timing = DefaultTiming())
      : DecorationAnimatorOf(timing), _rotateDirectionType(direction), _rotateAxisType(axis) {}

 protected:
  void CaptureSource() override { _sourceRotation = transform().localEulerAngles(); }
  void BuildCycle(eng::Sequence& sequence) override;
  float CycleWait() const override { return _timing.duration + _timing.nextAnimationDelay; }
  void SnapBack(eng::Sequence& sequence) override;

  eng::Vector3 _sourceRotation;
  RotateDirectionType _rotateDirectionType;
  RotateAxisType _rotateAxisType;
};

}  // namespace game
