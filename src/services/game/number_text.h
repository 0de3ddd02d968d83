#pragma once
// Counts as players read them: whole numbers grouped by threes with the device locale's separator.
#include <string>

namespace game {

// "{0:n0}": 1234567 -> "1,234,567" in an English locale; a minus sign for negative numbers.
std::string FormatGroupedNumber(long long number);
// Tests pin the separator; an empty value goes back to the device locale's.
void SetGroupSeparatorForTests(const std::string& separator);

}  // namespace game
