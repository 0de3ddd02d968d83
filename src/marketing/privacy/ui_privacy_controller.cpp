#include "marketing/privacy/ui_privacy_controller.h"

#include "services/save/save_game_controller.h"
#include "ui/ui_controller.h"

namespace game {

void UIPrivacyController::OnCreate() { eng::ClaimInstance(Instance, this, true); }
void UIPrivacyController::OnDestroy() { eng::ReleaseInstance(Instance, this); }

AgeRangeType UIPrivacyController::AgeRange() const {
  return SaveGameController::Instance ? SaveGameController::Instance->SaveGameData().AgeRangeType : AgeRangeType::None;
}

void UIPrivacyController::OnSceneStart() { DisplayFirstUI(); }

void UIPrivacyController::DisplayFirstUI() {
  UIController* ui = UIController::Instance;
  if (!ui) return;
  if (ui->FirstUI() == UIController::FirstUIType::Game) ui->DisplayUIGame();
  else ui->DisplayUIMainMenu();
}

}  // namespace game
