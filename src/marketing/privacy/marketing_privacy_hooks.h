#pragma once
// The calls the privacy gate makes once the age range is known: the first SDK ad requests with
// their privacy extras, the custom banner's privacy rule and, for players of 13 and up,
// attribution.
#include "marketing/age_range_type.h"

namespace game {

void StartMarketingServices(AgeRangeType ageRange);

}  // namespace game
