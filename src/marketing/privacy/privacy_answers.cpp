#include "marketing/privacy/privacy_answers.h"

#include "marketing/privacy/ui_privacy_controller.h"
#include "services/save/save_game_controller.h"

namespace game {

// The gate's age range is the one in force (a development build may answer for the player);
// before the gate is created, the save record's answer.
AgeRangeType CurrentAgeRange() {
  if (UIPrivacyController::Instance) return UIPrivacyController::Instance->AgeRange();
  auto* save = SaveGameController::Instance;
  return save ? save->SaveGameData().AgeRangeType : AgeRangeType::None;
}

bool PersonalDataOptedOut() {
  auto* save = SaveGameController::Instance;
  return save && save->SaveGameData().CCPAComplianceEnabled;
}

}  // namespace game
