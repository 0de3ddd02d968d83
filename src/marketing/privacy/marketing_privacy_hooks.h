#pragma once
// The calls the privacy gate makes once the age range is known: the first SDK ad requests with
// their privacy extras, the custom banner's privacy rule and, for players of 13 and up,
// attribution.
#include "marketing/age_range_type.h"

namespace game {

void StartMarketingServices(AgeRangeType ageRange);

// Until the privacy gate exists, the game scene starts the services itself when it starts, with
// the age range of the save record. The gate takes this over.
class MarketingSceneStart;

}  // namespace game
