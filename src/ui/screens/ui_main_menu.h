#pragma once
// The hub outside a run: showing it clears a finished run, counts its displays in the save record
// and shows a badge while a mission reward waits to be claimed. Play, the full screens and the
// exit question are reached from here.
#include "ui/ui_screen.h"

namespace eng {
class GameObject;
}

namespace game {

class UIMainMenu : public UIScreenOf<UIMainMenu> {
 public:
  struct Settings {
    bool missionEnabled = true;  // the unclaimed-reward badge is used at all
  };

  UIMainMenu() = default;
  explicit UIMainMenu(Settings settings) : _settings(settings) {}

  void SetBadge(eng::GameObject* unclaimedMissionNotificationContainerObject) {
    _unclaimedMissionNotificationContainerObject = unclaimedMissionNotificationContainerObject;
  }

  UIType Type() const override { return UIType::MainMenu; }
  void Display(bool displayUIBackground) override;
  void Hide(bool hideUIBackground) override;

  // Shows the badge while a mission reward is unclaimed, with its pulse.
  void IsMissionUnclaimed();
  bool FirstTimeMainMenuDisplayed() const { return _firstTimeMainMenuDisplayed; }

 private:
  Settings _settings;
  eng::GameObject* _unclaimedMissionNotificationContainerObject = nullptr;
  bool _firstTimeMainMenuDisplayed = true;
};

}  // namespace game
