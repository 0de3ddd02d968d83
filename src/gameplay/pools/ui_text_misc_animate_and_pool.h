#pragma once
// The component on the floating-text template: plays the text's short rise-and-fade and then gives
// the text back to the Text pool.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {
class RectTransform;
class Text;
}  // namespace eng

namespace game {

class UITextMiscAnimateAndPool : public eng::ComponentOf<UITextMiscAnimateAndPool> {
 public:
  enum class AnimationType : int {
    PositionToUp,        // rises 30 canvas units from where it is shown, over 1 s
    PositionToRandomUp,  // moves to a random point near the top, over 0.5 s
  };

  static constexpr float kRiseDistance = 30.0f;
  static constexpr float kRiseSeconds = 1.0f;
  static constexpr float kRandomUpSeconds = 0.5f;
  static constexpr float kEndScale = 1.1f;

  void StartAnimationAndPool(AnimationType animationType);
  // Stops the routine if one runs; its tweens play on (the text is hidden once it is returned).
  void StopAnimation();

  // What the text shows (through the object's UI text when it has one).
  void SetContent(const std::string& content, int fontSize);
  void SetColor(eng::Color color);
  void SetAlpha(float alpha);
  const std::string& Content() const { return _content; }
  int FontSize() const { return _fontSize; }
  eng::Color Color() const;
  AnimationType Animation() const { return _animation; }
  bool IsAnimating() const { return _running; }

  void OnDisable() override { _running = false; }
  void OnCreate() override;
  void OnDestroy() override;
  // Where the text stands on its canvas (its anchored position; its local position without a rect).
  eng::Vector3 AnchoredPosition() const;

 private:
  eng::Routine AnimateAndPool();
  void Animate(eng::Vector3 targetPosition, float seconds);
  void KillTweens();

  eng::RectTransform* _rectTransform = nullptr;
  eng::Text* _text = nullptr;
  AnimationType _animation = AnimationType::PositionToUp;
  eng::RoutineHandle _routine;
  bool _running = false;
  std::string _content;
  int _fontSize = 0;
  eng::Color _color = eng::Color::Black();
};

}  // namespace game
