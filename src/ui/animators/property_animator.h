#pragma once
// The common decoration animator: one property of the animator's own object tweened to the
// animation value and back each cycle.
#include "ui/animators/decoration_animator.h"

namespace eng {
class GameObject;
}  // namespace eng

namespace game {

// One property of a component on the animator's own object, tweened to the animation value and
// back each cycle, and snapped back to the value it had at creation. Property says which:
//   struct Property {
//     using Target = ...; using Value = ...;
//     static Value DefaultValue();                    // the animation value when none is given
//     static Target* Find(eng::GameObject& object);   // null: the animator does nothing
//     static Value Read(const Target& target);
//     static eng::Tween To(Target& target, Value value, float duration);
//   };
template <class Property>
class UIPropertyAnimator : public DecorationAnimatorOf<UIPropertyAnimator<Property>> {
 public:
  using Target = typename Property::Target;
  using Value = typename Property::Value;

  explicit UIPropertyAnimator(Value animationValue = Property::DefaultValue(), AnimatorTiming timing = {})
      : DecorationAnimatorOf<UIPropertyAnimator>(timing), _animationValue(animationValue) {}

 protected:
  void CaptureSource() override {
    _target = Property::Find(this->gameObject());
    if (_target) _sourceValue = Property::Read(*_target);
  }
  void BuildCycle(eng::Sequence& sequence) override {
    if (!_target) return;
    const float duration = this->_timing.duration;
    sequence.Append(this->Prepare(Property::To(*_target, _animationValue, duration)))
        .Append(this->Prepare(Property::To(*_target, _sourceValue, duration)));
  }
  void SnapBack(eng::Sequence& sequence) override {
    if (_target) sequence.Append(this->Prepare(Property::To(*_target, _sourceValue, 0)));
  }

  Target* _target = nullptr;
  Value _sourceValue{};
  Value _animationValue;
};

}  // namespace game
