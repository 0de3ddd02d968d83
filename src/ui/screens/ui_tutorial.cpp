#include "ui/screens/ui_tutorial.h"

#include "services/game/game_controller.h"
#include "services/save/save_game_controller.h"
#include "ui/screen_services.h"

namespace game {

void UITutorial::DisplayTutorial() {
  if (!_settings.tutorialEnabled) return;
  if (SaveGameController::Instance && !SaveGameController::Instance->SaveGameData().TutorialEnabled) return;
  const bool due = _settings.displayType == DisplayType::Always ||
                   (GameController::Instance && GameController::Instance->GamePlayCounter() <= 1);
  if (due && UIController::Instance) UIController::Instance->DisplayUITutorial();
}

void UITutorial::Display(bool displayUIBackground) {
  DisplayScreen(displayUIBackground);
  screen_services::PauseGame();
  FirstTutorialPage();
  screen_services::Analytics("UITutorial");
}

void UITutorial::Hide(bool hideUIBackground) {
  HideScreen(hideUIBackground);
  screen_services::ResumeGame();
  FirstTutorialPage();
}

}  // namespace game
