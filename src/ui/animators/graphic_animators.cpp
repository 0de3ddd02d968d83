#include "ui/animators/graphic_animators.h"

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

namespace game {

void UIRectTransformSizeDeltaAnimator::CaptureSource() {
  _rectTransform = eng::RectTransform::Of(gameObject());
  if (_rectTransform) _sourceSizeDelta = _rectTransform->sizeDelta();
}

void UIRectTransformSizeDeltaAnimator::BuildCycle(eng::Sequence& sequence) {
  if (!_rectTransform) return;
  sequence.Append(Prepare(eng::tween::SizeDelta(*_rectTransform, _animationSizeDelta, _timing.duration)))
      .Append(Prepare(eng::tween::SizeDelta(*_rectTransform, _sourceSizeDelta, _timing.duration)));
}

void UIRectTransformSizeDeltaAnimator::SnapBack(eng::Sequence& sequence) {
  if (_rectTransform) sequence.Append(Prepare(eng::tween::SizeDelta(*_rectTransform, _sourceSizeDelta, 0)));
}

void UIImageColorAnimator::CaptureSource() {
  _image = gameObject().GetComponent<eng::Image>();
  if (_image) _sourceColor = _image->color;
}

void UIImageColorAnimator::BuildCycle(eng::Sequence& sequence) {
  if (!_image) return;
  sequence.Append(Prepare(eng::tween::ColorTo(*_image, _animationColor, _timing.duration)))
      .Append(Prepare(eng::tween::ColorTo(*_image, _sourceColor, _timing.duration)));
}

void UIImageColorAnimator::SnapBack(eng::Sequence& sequence) {
  if (_image) sequence.Append(Prepare(eng::tween::ColorTo(*_image, _sourceColor, 0)));
}

void UIImageSpriteAnimator::CaptureSource() {
  _image = gameObject().GetComponent<eng::Image>();
  if (!_image) return;
  _sourceColor = _image->color;
  _sourceSprite = _image->sprite;
}

void UIImageSpriteAnimator::AnimationSprite() {
  if (_image) _image->sprite = _animationSprite;
}

void UIImageSpriteAnimator::SourceSprite() {
  if (_image) _image->sprite = _sourceSprite;
}

void UIImageSpriteAnimator::BuildCycle(eng::Sequence& sequence) {
  if (!_image) return;
  // The colour does not change; the two tweens only time the swaps.
  sequence.Append(Prepare(eng::tween::ColorTo(*_image, _sourceColor, _timing.duration).OnComplete([this] { AnimationSprite(); })))
      .Append(Prepare(eng::tween::ColorTo(*_image, _sourceColor, _timing.duration).OnComplete([this] { SourceSprite(); })));
}

void UIImageSpriteAnimator::SnapBack(eng::Sequence& sequence) {
  if (!_image) return;
  sequence.Append(Prepare(eng::tween::ColorTo(*_image, _sourceColor, 0.01f).OnComplete([this] { SourceSprite(); })));
}

void UITextAlphaAnimator::CaptureSource() {
  _text = gameObject().GetComponent<eng::Text>();
  if (_text) _sourceAlpha = _text->color.a;
}

void UITextAlphaAnimator::BuildCycle(eng::Sequence& sequence) {
  if (!_text) return;
  sequence.Append(Prepare(eng::tween::Fade(*_text, _animationAlpha, _timing.duration)))
      .Append(Prepare(eng::tween::Fade(*_text, _sourceAlpha, _timing.duration)));
}

void UITextAlphaAnimator::SnapBack(eng::Sequence& sequence) {
  if (_text) sequence.Append(Prepare(eng::tween::Fade(*_text, _sourceAlpha, 0)));
}

void UITextColorAnimator::CaptureSource() {
  _text = gameObject().GetComponent<eng::Text>();
  if (_text) _sourceColor = _text->color;
}

void UITextColorAnimator::BuildCycle(eng::Sequence& sequence) {
  if (!_text) return;
  sequence.Append(Prepare(eng::tween::ColorTo(*_text, _animationColor, _timing.duration)))
      .Append(Prepare(eng::tween::ColorTo(*_text, _sourceColor, _timing.duration)));
}

void UITextColorAnimator::SnapBack(eng::Sequence& sequence) {
  if (_text) sequence.Append(Prepare(eng::tween::ColorTo(*_text, _sourceColor, 0)));
}

}  // namespace game
