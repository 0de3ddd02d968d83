/*
 * Does the bookkeeping of arriving at the menu and leaving it. Each display may clear the old
 * field, raises the stored counter and saves it, asks for the promotion tile and refreshes the
 * badge; hiding takes the tile away. A controller that does not exist just has its step skipped.
 */
#include "ui/screens/ui_main_menu.h"

#include "gameplay/world/world_controller.h"
#include "marketing/cross_promotion/ui_marketing_controller.h"
#include "platform/core/game_object.h"
#include "progression/mission_controller.h"
#include "services/game/game_controller.h"
#include "services/save/save_game_controller.h"
#include "ui/animators/scale_animators.h"
#include "ui/screen_services.h"
#include "util/saturating_math.h"

namespace game {

void UIMainMenu::Display(bool displayUIBackground) {
  DisplayScreen(displayUIBackground);
  // The last run's field is cleared once a run has been started since launch.
  if (GameController::Instance && GameController::Instance->GamePlayCounter() > 0 && WorldController::Instance)
    WorldController::Instance->ClearGame();
  if (SaveGameController* save = SaveGameController::Instance) {
    SaveGameData& record = save->SaveGameData();
    // Tested before the increment: a stored 0 sends the event, then becomes 1 and is saved, so the
    // next display no longer counts as the first.
    if (record.GamePlayCounter <= 0) screen_services::Analytics("GameFirstPlay");
    SaturatingIncrement(record.GamePlayCounter);
    save->SaveGame();
  }
  // The cross-promotion tile: the first display waits for its icon, later ones show it at once.
  if (UIMarketingController* promotion = UIMarketingController::Instance) {
    if (_firstTimeMainMenuDisplayed) promotion->DisplayCrossPromotionOnceLoaded();
    else promotion->DisplayCrossPromotion();
  }
  _firstTimeMainMenuDisplayed = false;
  IsMissionUnclaimed();
}

void UIMainMenu::Hide(bool hideUIBackground) {
  HideScreen(hideUIBackground);
  if (UIMarketingController::Instance) UIMarketingController::Instance->HideCrossPromotion();
}

void UIMainMenu::IsMissionUnclaimed() {
  eng::GameObject* badge = _unclaimedMissionNotificationContainerObject;
  if (!badge) return;
  auto* pulse = badge->GetComponent<UIRectTransformScaleAnimator>();
  if (!_settings.missionEnabled) {
    badge->SetActive(false);
    return;
  }
  if (MissionController::Instance && MissionController::Instance->IsMissionUnclaimed()) {
    badge->SetActive(true);
    // The animator sits on the badge itself, so it is started once the badge is active and stopped
    // while the badge still is.
    if (pulse) pulse->StartAnimation();
  } else {
    if (pulse) pulse->StopAnimation();
    badge->SetActive(false);
  }
}

}  // namespace game
