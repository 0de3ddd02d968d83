/*
 * Turns a list of steps into one sequence of pauses and moves, for a plain transform or for an
 * anchored rectangle. The base class asks for the sequence through BuildCycle and then waits
 * CycleWait before restarting it, so the two must agree on the time a path takes. Pace and ease
 * come from the steps, so the duration, ease and rest in the shared timing have no effect here.
 */
#include "ui/animators/path_animators.h"

#include "platform/core/game_object.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"

namespace game {
namespace {

// Sums pauses and moves: steps of 0.5 + 1 and 0 + 2 seconds give 3.5. No rest is added, so a
// repeating path starts over as soon as its last move is due to end.
template <class Step>
float PathLength(const std::vector<Step>& steps) {
  float total = 0;
  for (const Step& s : steps) total += s.DelayUntilStart + s.Duration;
  return total;
}

}  // namespace

void TransformWorldPositionAnimator::BuildCycle(eng::Sequence& sequence) {
  eng::Transform& t = transform();
  for (const auto& step : _transformWorldPositionAnimatorDataArray) {
    // A step without a marker adds neither its pause nor its move.
    if (!step.Position) continue;
    sequence.AppendInterval(step.DelayUntilStart);
    // The marker's position is read while the sequence is built; a restarted cycle reuses that
    // target until a stop forces a new build.
    sequence.Append(eng::tween::Move(t, step.Position->transform().localPosition(), step.Duration).SetEase(step.EaseType));
  }
}

float TransformWorldPositionAnimator::CycleWait() const { return PathLength(_transformWorldPositionAnimatorDataArray); }

// The rest position is the first marker, not where the object stood at creation, which is why
// CaptureSource records nothing for this class.
void TransformWorldPositionAnimator::SnapBack(eng::Sequence& sequence) {
  if (_transformWorldPositionAnimatorDataArray.empty()) return;
  const auto& first = _transformWorldPositionAnimatorDataArray.front();
  if (first.Position)
    sequence.Append(eng::tween::Move(transform(), first.Position->transform().localPosition(), 0).SetEase(first.EaseType));
}

void UIRectTransformAnchoredPositionAnimator::CaptureSource() {
  _rectTransform = eng::RectTransform::Of(gameObject());
  _image = gameObject().GetComponent<eng::Image>();
}

void UIRectTransformAnchoredPositionAnimator::AnimationOnComplete(eng::Image* image, const eng::Sprite& sprite,
                                                                  eng::Color color) {
  // A step may ask for an image change and leave its image null, which is the default.
  if (!image) return;
  image->sprite = sprite;
  image->color = color;
}

void UIRectTransformAnchoredPositionAnimator::BuildCycle(eng::Sequence& sequence) {
  if (!_rectTransform) return;
  for (const auto& step : _uiRectTransformAnchoredPositionAnimatorDataArray) {
    if (!step.Position) continue;
    sequence.AppendInterval(step.DelayUntilStart);
    if (step.ChangeImageOnStart) {
      // Copies go into the callback because it runs later, after the step's pause and just before
      // its move, when the loop's reference is gone.
      eng::Image* image = step.Image;
      eng::Sprite sprite = step.SpriteOnStart;
      eng::Color color = step.ColorOnStart;
      sequence.AppendCallback([image, sprite, color] { AnimationOnComplete(image, sprite, color); });
    }
    sequence.Append(
        eng::tween::AnchorPos(*_rectTransform, step.Position->anchoredPosition(), step.Duration).SetEase(step.EaseType));
  }
}

float UIRectTransformAnchoredPositionAnimator::CycleWait() const {
  return PathLength(_uiRectTransformAnchoredPositionAnimatorDataArray);
}

// Only the position is put back; the image keeps the sprite and colour of the last step that
// changed it.
void UIRectTransformAnchoredPositionAnimator::SnapBack(eng::Sequence& sequence) {
  if (!_rectTransform || _uiRectTransformAnchoredPositionAnimatorDataArray.empty()) return;
  const auto& first = _uiRectTransformAnchoredPositionAnimatorDataArray.front();
  if (first.Position)
    sequence.Append(eng::tween::AnchorPos(*_rectTransform, first.Position->anchoredPosition(), 0).SetEase(first.EaseType));
}

}  // namespace game
