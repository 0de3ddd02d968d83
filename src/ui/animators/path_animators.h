#pragma once
// Decoration animators that move an object along a path of steps, each a pause and a move to the
// position of a marker object; the markers are read again every cycle. A path needs one step at
// least; stopping puts the object on the first step's marker at once.
#include <vector>

#include "platform/core/math.h"
#include "platform/render/sprite.h"
#include "ui/animators/decoration_animator.h"

namespace eng {
class GameObject;
class Image;
class RectTransform;
}  // namespace eng

namespace game {

struct TransformWorldPositionAnimatorData {
  eng::GameObject* Position = nullptr;  // its local position is the step's target
  float DelayUntilStart = 0;
  float Duration = 1;
  eng::Ease EaseType = eng::Ease::Linear;
};

struct UIRectTransformAnchoredPositionAnimatorData {
  eng::RectTransform* Position = nullptr;  // its anchored position is the step's target
  float DelayUntilStart = 0;
  float Duration = 1;
  eng::Ease EaseType = eng::Ease::Linear;
  bool ChangeImageOnStart = false;
  eng::Image* Image = nullptr;
  eng::Sprite SpriteOnStart;
  eng::Color ColorOnStart = eng::Color::White();
};

class TransformWorldPositionAnimator : public DecorationAnimatorOf<TransformWorldPositionAnimator> {
 public:
  explicit TransformWorldPositionAnimator(std::vector<TransformWorldPositionAnimatorData> steps = {},
                                          AnimatorTiming timing = {})
      : DecorationAnimatorOf(timing), _transformWorldPositionAnimatorDataArray(std::move(steps)) {}

 protected:
  void CaptureSource() override {}
  void BuildCycle(eng::Sequence& sequence) override;
  float CycleWait() const override;
  void SnapBack(eng::Sequence& sequence) override;
  bool UsesStartDelay() const override { return false; }

  std::vector<TransformWorldPositionAnimatorData> _transformWorldPositionAnimatorDataArray;
};

class UIRectTransformAnchoredPositionAnimator : public DecorationAnimatorOf<UIRectTransformAnchoredPositionAnimator> {
 public:
  explicit UIRectTransformAnchoredPositionAnimator(std::vector<UIRectTransformAnchoredPositionAnimatorData> steps = {},
                                                   AnimatorTiming timing = {})
      : DecorationAnimatorOf(timing), _uiRectTransformAnchoredPositionAnimatorDataArray(std::move(steps)) {}

  // Gives the image that sprite and colour.
  static void AnimationOnComplete(eng::Image* image, const eng::Sprite& sprite, eng::Color color);

 protected:
  void CaptureSource() override;
  void BuildCycle(eng::Sequence& sequence) override;
  float CycleWait() const override;
  void SnapBack(eng::Sequence& sequence) override;
  bool UsesStartDelay() const override { return false; }

  eng::RectTransform* _rectTransform = nullptr;
  eng::Image* _image = nullptr;  // taken at creation, not used otherwise
  std::vector<UIRectTransformAnchoredPositionAnimatorData> _uiRectTransformAnchoredPositionAnimatorDataArray;
};

}  // namespace game
