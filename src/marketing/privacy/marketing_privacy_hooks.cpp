/*
 * Sets up the ad controller before its custom banner's privacy check, then attribution unless the
 * player is under thirteen; a controller that does not exist is skipped.
 */
#include "marketing/privacy/marketing_privacy_hooks.h"

#include "marketing/ads/ad_controller.h"
#include "marketing/analytics/analytics_controller.h"

namespace game {

void StartMarketingServices(AgeRangeType ageRange) {
  if (AdController::Instance) {
    AdController::Instance->SetupAdmob();
    AdController::Instance->CustomBannerPrivacyCheck();
  }
  if (ageRange != AgeRangeType::YoungerThanThirteen && AttributionController::Instance)
    AttributionController::Instance->Setup();
}

}  // namespace game
