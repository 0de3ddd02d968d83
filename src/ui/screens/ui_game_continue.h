#pragma once
// The offer, after the player's circle is destroyed, to continue the run by watching a rewarded
// video: a countdown bar, a Yes button and a No button revealed after a short delay. A run is
// offered at most one continue. Game time is paused while the offer is open, so the countdown and
// the reveal run on real time.
#include "platform/core/routine.h"
#include "ui/ui_screen.h"

namespace eng {
class Image;
class GameObject;
}  // namespace eng

namespace game {

class UIGameContinue : public UIScreenOf<UIGameContinue> {
 public:
  struct Settings {
    bool gameContinueEnabled = true;  // the continue offer exists at all
    bool countUp = false;             // the bar fills up instead of emptying
    float maxTime = 10;               // seconds of the countdown
  };
  // The No button appears this long (real time) after the offer opens.
  static constexpr float kNoButtonDelay = 0.7f;

  UIGameContinue() = default;
  explicit UIGameContinue(Settings settings) : _settings(settings) {}

  void SetViews(eng::Image* progressBarImage, eng::GameObject* noButtonObject) {
    _progressBarImage = progressBarImage;
    _noButtonObject = noButtonObject;
  }

  UIType Type() const override { return UIType::GameContinue; }
  void Display(bool displayUIBackground) override;
  void Hide(bool hideUIBackground) override;

  // The Yes button.
  void Yes();
  // The continue was earned (also called by the ad controller when the video's reward arrives).
  void GameContinue();
  void GameContinueReset() { _gameContinueUsed = false; }
  void SetProgressBarAmount(float amount);
  void DisplayNoButtonOnDelay();
  void HideNoButton();

  bool GameContinueEnabled() const { return _settings.gameContinueEnabled; }
  bool GameContinueUsed() const { return _gameContinueUsed; }
  bool TimerEnabled() const { return _timerEnabled; }
  float Timer() const { return _timer; }
  float Amount() const { return _amount; }
  bool SelectedYes() const { return _selectedYes; }

  void OnFrame() override;

 private:
  eng::Routine RevealNoButton();

  Settings _settings;
  bool _gameContinueUsed = false;
  eng::Image* _progressBarImage = nullptr;
  eng::GameObject* _noButtonObject = nullptr;
  bool _displayingNoButton = false;
  eng::RoutineHandle _noButtonDelayRoutine;
  bool _timerEnabled = false;
  float _timer = 0;
  float _amount = 0;
  bool _selectedYes = false;
};

}  // namespace game
