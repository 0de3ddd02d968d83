/*
 * Ties the pause overlay to the game's pause and resume calls; opening it also triggers an ad
 * connection check.
 */
#include "ui/screens/ui_pause.h"

#include "marketing/ads/ad_controller.h"
#include "ui/screen_services.h"

namespace game {

void UIPause::Display(bool displayUIBackground) {
  // While pausing is blocked, the game simply runs on.
  if (!_pauseEnabled) return;
  DisplayScreen(displayUIBackground);
  screen_services::PauseGame();
  if (AdController::Instance) AdController::Instance->CheckInternetConnectionAndRequest();
}

void UIPause::Hide(bool hideUIBackground) {
  HideScreen(hideUIBackground);
  screen_services::ResumeGame();
}

}  // namespace game
