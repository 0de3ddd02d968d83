/*
 * Declares small stateless property types that plug into UIPropertyAnimator, which supplies the
 * capture, the two-way cycle and the snap back for each of them. The sprite animator derives from
 * the decoration base directly, because a sprite has no values in between to tween through. A
 * further property needs only the same four static functions and an alias.
 */
#pragma once
// Decoration animators of a rectangle's size and of the look of an image or a text: size, colour,
// alpha, and a sprite swap timed by two colour tweens.
#include "platform/core/math.h"
#include "platform/render/sprite.h"
#include "ui/animators/decoration_animator.h"
#include "ui/animators/property_animator.h"

namespace eng {
class GameObject;
class Image;
class Text;
class RectTransform;
}  // namespace eng

namespace game {

// Without a given value the size tweens towards a default-constructed vector, so callers normally
// pass the size they want.
struct RectSizeDeltaProperty {
  using Target = eng::RectTransform;
  using Value = eng::Vector2;
  static Value DefaultValue() { return {}; }
  static Target* Find(eng::GameObject& object);
  static Value Read(const Target& target);
  static eng::Tween To(Target& target, Value value, float duration);
};

// The value covers all four channels, so the alpha is tweened and restored along with the colour.
// The default is opaque red.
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

// Reads and restores the alpha alone. With the default, a text at alpha 1 fades to 0.5 and back to
// 1 in a cycle.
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

// Inherits the default cycle wait of two durations and a rest, which fits because its cycle is
// also two tweens of one duration each.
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
  // Taken once at creation; a sprite given to the image later is replaced by this one at the next
  // swap back.
  eng::Sprite _sourceSprite;
  eng::Sprite _animationSprite;
};

}  // namespace game
