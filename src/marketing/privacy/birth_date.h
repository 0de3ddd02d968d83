#pragma once
// The rules of the age gate's date of birth, free of any screen: the in-place corrections of the
// day and year fields, the day check that enables the submit button, the plain-language problem
// shown under the fields, and the age range a birth year gives.
#include <optional>
#include <string>

#include "marketing/age_range_type.h"

namespace game::birth_date {

inline constexpr int kEarliestYear = 1900;
// Further back than this many years is not a birth date a player can have.
inline constexpr int kOldestAge = 150;

// The whole text as a decimal integer (an optional sign, digits, nothing else).
std::optional<int> ParseInteger(const std::string& text);

// The day field corrected for the month (1..12): below 1 becomes 1, past the month's end becomes
// its last day (February's 29th only in a year divisible by 4 other than 1900). Empty when the
// text is not an integer or needs no correction.
std::optional<int> CorrectedDay(int month, const std::string& day, const std::string& year);
// The year field kept between 1900 and the current year. Empty when not an integer or in range.
std::optional<int> CorrectedYear(const std::string& year, int currentYear);

// The day is 1..31 and fits the month (and February of the year, when the year is known).
bool ValidDay(int month, const std::string& day, const std::string& year);
// An integer of 1900 or more.
bool ValidYear(const std::string& year);

// What is wrong with the date as entered, in a line for the player; empty when nothing is (an
// empty field is not a problem yet, only unfinished).
std::string Problem(int month, const std::string& day, const std::string& year, int currentYear);

// Age by years only: a player born on 31 December is a year older on 1 January.
AgeRangeType AgeRangeOf(int birthYear, int currentYear);

const char* MonthName(int month);  // "January" ... "December"

}  // namespace game::birth_date
