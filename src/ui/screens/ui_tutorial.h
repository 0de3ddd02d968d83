#pragma once
// The how-to-play overlay. It opens over the HUD at the start of a run (always, or only for the
// first run after launch) and pauses the game while it is open; every opening starts on page 1.
#include "ui/ui_screen.h"

namespace game {

class UITutorial : public UIScreenOf<UITutorial> {
 public:
  enum class DisplayType : int { FirstLaunch = 0, Always = 1 };

  struct Settings {
    bool tutorialEnabled = true;
    DisplayType displayType = DisplayType::FirstLaunch;
  };

  UITutorial() = default;
  explicit UITutorial(Settings settings) : _settings(settings) {}

  UIType Type() const override { return UIType::Tutorial; }
  void Display(bool displayUIBackground) override;
  void Hide(bool hideUIBackground) override;

  // Called by the HUD at every run start: opens the tutorial when it is due.
  void DisplayTutorial();
  void FirstTutorialPage() { _currentTutorialPageIndex = 0; }
  int CurrentTutorialPageIndex() const { return _currentTutorialPageIndex; }

 private:
  Settings _settings;
  int _currentTutorialPageIndex = 0;
};

}  // namespace game
