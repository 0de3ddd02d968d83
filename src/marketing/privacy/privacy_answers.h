#pragma once
// The player's privacy answers as the marketing services read them: the age range in force and
// whether the player opted out of the use of personal data (both kept in the save record; the
// privacy gate holds the age range in force).
#include "marketing/age_range_type.h"

namespace game {

AgeRangeType CurrentAgeRange();
bool PersonalDataOptedOut();  // the save record's CCPA flag

}  // namespace game
