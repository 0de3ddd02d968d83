#pragma once
// Builds the marketing services of the game scene: the ad controller with its ad canvas, custom
// banner rectangle and web view; the analytics and attribution controllers; the cross-promotion
// tile on its own canvas (the main menu shows and hides it).
#include "marketing/marketing_settings.h"

namespace game {

void BuildMarketingServices(const MarketingSettings& settings);
// The ad controller alone, with its ad canvas, custom banner rectangle and web view.
class AdController;
AdController& BuildAdController(const MarketingSettings& settings);

}  // namespace game
