#pragma once
// The touch ripple of a button: a circle that grows from the touch point and fades out each time
// the button is pressed (never on a button that is not interactable). The circle is a child of
// the button, clipped by it. Runs on real time, so it plays while the game is paused.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/event_handlers.h"

namespace eng {
class Image;
class RectTransform;
class Button;
class CanvasGroup;
}  // namespace eng

namespace game {

class UIButtonAndroidNativeAnimation : public eng::ComponentOf<UIButtonAndroidNativeAnimation>, public eng::IPointerDownHandler {
 public:
  UIButtonAndroidNativeAnimation() = default;
  UIButtonAndroidNativeAnimation(eng::Image* circleImage, eng::Color pressedColor, float animationDuration = 0.5f)
      : _pressedColor(pressedColor), _circleImage(circleImage), _animationDuration(animationDuration) {}

  void OnCreate() override;
  void OnSceneStart() override;
  void OnPointerDown(eng::PointerEventData& data) override;
  void OnCloned(const eng::CloneMap& map) override;

 private:
  eng::Color _pressedColor = eng::Color::White();
  eng::Image* _circleImage = nullptr;
  eng::RectTransform* _circleRectTransform = nullptr;
  eng::Button* _button = nullptr;
  float _animationDuration = 0.5f;
};

// The rest of a button's feel: it shrinks to 95 % while pressed and fades to 40 % while it is not
// interactable.
class UIButtonFeedback : public eng::ComponentOf<UIButtonFeedback> {
 public:
  void OnCreate() override;
  void OnFrame() override;

 private:
  eng::Button* _button = nullptr;
  eng::CanvasGroup* _group = nullptr;
  float _scale = 1;
};

}  // namespace game
