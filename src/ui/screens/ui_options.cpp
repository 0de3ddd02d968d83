#include "ui/screens/ui_options.h"

#include "ui/screen_services.h"
#include "ui/screens/ui_confirm.h"

namespace game {

void UIOptions::Hide(bool hideUIBackground) {
  HideScreen(hideUIBackground);
  screen_services::SaveGame();
}

void UIOptions::UpdateGameUI() {
  // The option controls read the save record here as they are added to the screen.
}

void UIOptions::ConfirmResetGame() {
  if (UIController::Instance && UIController::Instance->UIConfirm()) UIController::Instance->UIConfirm()->ResetGame();
}

}  // namespace game
