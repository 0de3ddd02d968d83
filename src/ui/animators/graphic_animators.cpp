/*
 * Connects the generic property animator to concrete size, colour and alpha tweens, and implements
 * a sprite swap beside it. The property functions hold no state: Find picks the component, Read
 * takes its rest value and To makes a tween that the animator then gives its ease and clock. The
 * sprite animator has nothing to interpolate, so it hangs its swaps on the completion of colour
 * tweens.
 */
#include "ui/animators/graphic_animators.h"

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_tweens.h"

namespace game {

eng::RectTransform* RectSizeDeltaProperty::Find(eng::GameObject& object) { return eng::RectTransform::Of(object); }
eng::Vector2 RectSizeDeltaProperty::Read(const eng::RectTransform& target) { return target.sizeDelta(); }
eng::Tween RectSizeDeltaProperty::To(eng::RectTransform& target, eng::Vector2 value, float duration) {
  return eng::tween::SizeDelta(target, value, duration);
}

eng::Image* ImageColorProperty::Find(eng::GameObject& object) { return object.GetComponent<eng::Image>(); }
eng::Color ImageColorProperty::Read(const eng::Image& target) { return target.color; }
eng::Tween ImageColorProperty::To(eng::Image& target, eng::Color value, float duration) {
  return eng::tween::ColorTo(target, value, duration);
}

eng::Text* TextColorProperty::Find(eng::GameObject& object) { return object.GetComponent<eng::Text>(); }
eng::Color TextColorProperty::Read(const eng::Text& target) { return target.color; }
eng::Tween TextColorProperty::To(eng::Text& target, eng::Color value, float duration) {
  return eng::tween::ColorTo(target, value, duration);
}

eng::Text* TextAlphaProperty::Find(eng::GameObject& object) { return object.GetComponent<eng::Text>(); }
float TextAlphaProperty::Read(const eng::Text& target) { return target.color.a; }
eng::Tween TextAlphaProperty::To(eng::Text& target, float value, float duration) {
  return eng::tween::Fade(target, value, duration);
}

void UIImageSpriteAnimator::CaptureSource() {
  _image = gameObject().GetComponent<eng::Image>();
  if (!_image) return;
  // The colour is kept as well as the sprite because the timing tweens need an end value that
  // leaves the image looking the same.
  _sourceColor = _image->color;
  _sourceSprite = _image->sprite;
}

void UIImageSpriteAnimator::AnimationSprite() {
  if (_image) _image->sprite = _animationSprite;
}

void UIImageSpriteAnimator::SourceSprite() {
  if (_image) _image->sprite = _sourceSprite;
}

// With a duration of 0.4 and a rest of 1, the animation sprite appears at 0.4 s, the source sprite
// returns at 0.8 s and the next cycle starts at 1.8 s. The callbacks hold this, so the sequence
// must not outlive the component; the base kills it in OnDestroy.
void UIImageSpriteAnimator::BuildCycle(eng::Sequence& sequence) {
  if (!_image) return;
  // The colour does not change; the two tweens only time the swaps.
  sequence.Append(Prepare(eng::tween::ColorTo(*_image, _sourceColor, _timing.duration).OnComplete([this] { AnimationSprite(); })))
      .Append(Prepare(eng::tween::ColorTo(*_image, _sourceColor, _timing.duration).OnComplete([this] { SourceSprite(); })));
}

// The sprite returns when the short tween completes, not inside the call that stops the animator.
void UIImageSpriteAnimator::SnapBack(eng::Sequence& sequence) {
  if (!_image) return;
  sequence.Append(Prepare(eng::tween::ColorTo(*_image, _sourceColor, 0.01f).OnComplete([this] { SourceSprite(); })));
}

}  // namespace game
