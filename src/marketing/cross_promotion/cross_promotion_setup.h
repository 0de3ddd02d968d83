#pragma once
// Builds the cross-promotion tile on its own canvas over the main menu: three variants (bottom,
// left and right edge) under a UIMarketingController. The main menu hosts it by calling
// UIMarketingController::Instance->DisplayCrossPromotion() when it shows and HideCrossPromotion()
// when it hides.
#include "marketing/marketing_settings.h"

namespace game {

class UIMarketingController;

UIMarketingController& BuildCrossPromotion(const MarketingSettings& settings);

}  // namespace game
