#pragma once
// Decoration animators of a rectangle's size and of the look of an image or a text: size, colour,
// alpha, and a sprite swap timed by two colour tweens.
#include "platform/core/math.h"
#include "platform/render/sprite.h"
#include "ui/animators/decoration_animator.h"

namespace eng {
class GameObject;
class Image;
class Text;
class RectTransform;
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

struct RectSizeDeltaProperty {
  using Target = eng::RectTransform;
  using Value = eng::Vector2;
  static Value DefaultValue() { return {}; }
  static Target* Find(eng::GameObject& object);
  static Value Read(const Target& target);
  static eng::Tween To(Target& target, Value value, float duration);
};

struct ImageColorProperty {
  using Target = eng::Image;
  using Value = eng::Color;
  static Value DefaultValue() { return {1, 0, 0, 1}; }
  static Target* Find(eng::GameObject& object);
  static Value Read(const Target& target);
  static eng::Tween To(Target& target, Value value, float duration);
};

struct TextColorProperty {
  using Target = eng::Text;
  using Value = eng::Color;
  static Value DefaultValue() { return {1, 0, 0, 1}; }
  static Target* Find(eng::GameObject& object);
  static Value Read(const Target& target);
  static eng::Tween To(Target& target, Value value, float duration);
};

struct TextAlphaProperty {
  using Target = eng::Text;
  using Value = float;
  static Value DefaultValue() { return 0.5f; }
  static Target* Find(eng::GameObject& object);
  static Value Read(const Target& target);
  static eng::Tween To(Target& target, Value value, float duration);
};

using UIRectTransformSizeDeltaAnimator = UIPropertyAnimator<RectSizeDeltaProperty>;
using UIImageColorAnimator = UIPropertyAnimator<ImageColorProperty>;
using UITextColorAnimator = UIPropertyAnimator<TextColorProperty>;
using UITextAlphaAnimator = UIPropertyAnimator<TextAlphaProperty>;

class UIImageSpriteAnimator : public DecorationAnimatorOf<UIImageSpriteAnimator> {
 public:
  explicit UIImageSpriteAnimator(eng::Sprite animationSprite = {}, AnimatorTiming timing = {})
      : DecorationAnimatorOf(timing), _animationSprite(std::move(animationSprite)) {}

  void AnimationSprite();
  void SourceSprite();

 protected:
  void CaptureSource() override;
  void BuildCycle(eng::Sequence& sequence) override;
  void SnapBack(eng::Sequence& sequence) override;

  eng::Image* _image = nullptr;
  eng::Color _sourceColor;
  eng::Sprite _sourceSprite;
  eng::Sprite _animationSprite;
};

}  // namespace game
