#pragma once
// Moves a screen's panel in and out with a short tween, and places or removes the shared dimmed
// background behind it. It sits on the screen's root; the panel is the root's first child (the
// shared background, when it is parked there, does not count). Every tween runs on real time, so
// screens move while the game is paused.
#include "platform/core/component.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace eng {
class RectTransform;
class Button;
}  // namespace eng

namespace game {

class UIAnimator : public eng::ComponentOf<UIAnimator> {
 public:
  enum class DisplayAnimationType : int {
    TopToCenter = 0,
    RightToCenter = 1,
    BottomToCenter = 2,
    LeftToCenter = 3,
    ScaleSmallToNormalAtCenter = 4,
    ScaleBigToNormalAtCenter = 5,
  };
  enum class HideAnimationType : int {
    CenterToTop = 0,
    CenterToRight = 1,
    CenterToBottom = 2,
    CenterToLeft = 3,
    ScaleNormalToSmallAtCenter = 4,
    ScaleNormalToBigAtCenter = 5,
  };

  struct Settings {
    DisplayAnimationType displayAnimation = DisplayAnimationType::ScaleSmallToNormalAtCenter;
    HideAnimationType hideAnimation = HideAnimationType::ScaleNormalToSmallAtCenter;
    eng::Ease displayEase = eng::Ease::OutBack;
    eng::Ease hideEase = eng::Ease::OutBack;
    float displayDuration = 0.14f;
    float hideDuration = 0.09f;
  };

  // Where a hidden panel waits, off screen.
  static constexpr float kOffScreen = 1000;

  UIAnimator() = default;
  explicit UIAnimator(Settings settings) : _settings(settings) {}

  void DisplayAnimation();
  void HideAnimation();
  void DisplayBackgroundAnimation();
  void HideBackgroundAnimation();
  // At once, without animation (launch).
  void DisplayUI();
  void HideUI();
  // For controls in the scene: hides every screen and shows this one at once.
  void DisplayUIAndHideOthers();

  eng::RectTransform* Panel() const { return _uiRectTransform; }
  // Hidden, and the panel switched off.
  bool Parked() const;
  const Settings& settings() const { return _settings; }

  void OnCreate() override;

 private:
  eng::RectTransform* FindPanel() const;
  // The panel is on again before it shows.
  void Unpark();
  // Counts a tween of the panel; when the last one ends, parks a hidden panel that is out of sight.
  eng::Tween& Track(eng::Tween& tween);
  void ParkIfHidden();
  eng::Routine ParkAfterLaunch();

  Settings _settings;
  eng::RectTransform* _backgroundRectTransform = nullptr;
  eng::RectTransform* _uiRectTransform = nullptr;
  eng::Button* _backgroundButton = nullptr;
  bool _hidden = false;    // the last call hid the screen
  int _panelTweens = 0;    // tweens of the panel still running
};

}  // namespace game
