#pragma once
// Decoration animators of a rectangle's size and of the look of an image or a text: size, colour,
// alpha, and a sprite swap timed by two colour tweens.
#include "platform/core/math.h"
#include "platform/render/sprite.h"
#include "ui/animators/decoration_animator.h"

namespace eng {
class Image;
class Text;
class RectTransform;
}  // namespace eng

namespace game {

class UIRectTransformSizeDeltaAnimator : public DecorationAnimatorOf<UIRectTransformSizeDeltaAnimator> {
 public:
  explicit UIRectTransformSizeDeltaAnimator(eng::Vector2 animationSizeDelta = {}, AnimatorTiming timing = {})
      : DecorationAnimatorOf(timing), _animationSizeDelta(animationSizeDelta) {}

 protected:
  void CaptureSource() override;
  void BuildCycle(eng::Sequence& sequence) override;
  void SnapBack(eng::Sequence& sequence) override;

  eng::RectTransform* _rectTransform = nullptr;
  eng::Vector2 _sourceSizeDelta;
  eng::Vector2 _animationSizeDelta;
};

class UIImageColorAnimator : public DecorationAnimatorOf<UIImageColorAnimator> {
 public:
  explicit UIImageColorAnimator(eng::Color animationColor = {1, 0, 0, 1}, AnimatorTiming timing = {})
      : DecorationAnimatorOf(timing), _animationColor(animationColor) {}

 protected:
  void CaptureSource() override;
  void BuildCycle(eng::Sequence& sequence) override;
  void SnapBack(eng::Sequence& sequence) override;

  eng::Image* _image = nullptr;
  eng::Color _sourceColor;
  eng::Color _animationColor;
};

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

class UITextAlphaAnimator : public DecorationAnimatorOf<UITextAlphaAnimator> {
 public:
  explicit UITextAlphaAnimator(float animationAlpha = 0.5f, AnimatorTiming timing = {})
      : DecorationAnimatorOf(timing), _animationAlpha(animationAlpha) {}

 protected:
  void CaptureSource() override;
  void BuildCycle(eng::Sequence& sequence) override;
  void SnapBack(eng::Sequence& sequence) override;

  eng::Text* _text = nullptr;
  float _sourceAlpha = 1;
  float _animationAlpha;
};

class UITextColorAnimator : public DecorationAnimatorOf<UITextColorAnimator> {
 public:
  explicit UITextColorAnimator(eng::Color animationColor = {1, 0, 0, 1}, AnimatorTiming timing = {})
      : DecorationAnimatorOf(timing), _animationColor(animationColor) {}

 protected:
  void CaptureSource() override;
  void BuildCycle(eng::Sequence& sequence) override;
  void SnapBack(eng::Sequence& sequence) override;

  eng::Text* _text = nullptr;
  eng::Color _sourceColor;
  eng::Color _animationColor;
};

}  // namespace game
