#include "marketing/privacy/privacy_answers.h"

#include "services/save/save_game_controller.h"

namespace game {

AgeRangeType CurrentAgeRange() {
  auto* save = SaveGameController::Instance;
  return save ? save->SaveGameData().AgeRangeType : AgeRangeType::None;
}

bool PersonalDataOptedOut() {
  auto* save = SaveGameController::Instance;
  return save && save->SaveGameData().CCPAComplianceEnabled;
}

}  // namespace game
