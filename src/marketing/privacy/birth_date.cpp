/*
 * Judges a day and a year typed as text: it offers corrected values, yes-or-no checks, a message
 * for the player and an age range. Typed text goes through ParseInteger first, and its empty
 * answer stands both for an empty field and for text that is no number. Nothing here keeps state
 * or reads the clock; the current year comes in as an argument.
 */
#include "marketing/privacy/birth_date.h"

#include <array>
#include <charconv>

namespace game::birth_date {
namespace {

constexpr std::array<const char*, 12> kMonthNames{"January", "February", "March",     "April",   "May",      "June",
                                                  "July",    "August",   "September", "October", "November", "December"};

bool ThirtyDayMonth(int month) { return month == 4 || month == 6 || month == 9 || month == 11; }

// February has 29 days in a year divisible by 4 other than 1900 (the only century year a player
// can enter that the plain rule gets wrong).
bool LeapFebruary(const std::optional<int>& year) { return year && *year % 4 == 0 && *year != 1900; }

}  // namespace

// from_chars accepts a minus but no plus, so one plus is skipped by hand. Trailing characters, as
// in "12a", fail the end check, and a number too large for int fails with an error.
std::optional<int> ParseInteger(const std::string& text) {
  if (text.empty()) return std::nullopt;
  const char* first = text.data();
  const char* last = first + text.size();
  if (*first == '+') ++first;
  int value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

std::optional<int> CorrectedDay(int month, const std::string& day, const std::string& year) {
  const std::optional<int> d = ParseInteger(day);
  if (!d) return std::nullopt;
  if (*d <= 0) return 1;
  // Days 1 to 28 fit every month, so only 29 and up need the month's length. April 31 gives 30;
  // February 30 gives 29 for 2004, but 28 for 2003 or an empty year.
  if (*d < 29) return std::nullopt;
  int last = 31;
  if (month == 2) last = LeapFebruary(ParseInteger(year)) ? 29 : 28;
  else if (ThirtyDayMonth(month)) last = 30;
  if (*d > last) return last;
  return std::nullopt;
}

std::optional<int> CorrectedYear(const std::string& year, int currentYear) {
  const std::optional<int> y = ParseInteger(year);
  if (!y) return std::nullopt;
  if (*y < kEarliestYear) return kEarliestYear;
  if (*y > currentYear) return currentYear;
  return std::nullopt;
}

bool ValidDay(int month, const std::string& day, const std::string& year) {
  const std::optional<int> d = ParseInteger(day);
  if (!d || *d < 1 || *d > 31) return false;
  if (ThirtyDayMonth(month) && *d > 30) return false;
  const std::optional<int> y = ParseInteger(year);
  // Without a usable year even February 30 passes here; Problem is what reports it.
  if (!y || *y < kEarliestYear) return true;
  if (month == 2) {
    // 1900 divides by 4 but had no 29 February, so it joins the ordinary years.
    if (*y <= kEarliestYear || *y % 4 != 0) return *d <= 28;
    return *d < 30;
  }
  return true;
}

bool ValidYear(const std::string& year) {
  const std::optional<int> y = ParseInteger(year);
  return y && *y >= kEarliestYear;
}

// The first failing check gives the message, so the order decides what the player reads:
// unreadable text, then the year, then the day against its month.
std::string Problem(int month, const std::string& day, const std::string& year, int currentYear) {
  const std::optional<int> d = ParseInteger(day);
  const std::optional<int> y = ParseInteger(year);
  if (!day.empty() && !d) return "The day must be a number.";
  if (!year.empty() && !y) return "The year must be a number.";
  if (y && *y > currentYear) return "That year has not come yet.";
  if (y && *y < currentYear - kOldestAge)
    return "Enter a year from " + std::to_string(currentYear - kOldestAge) + " to " + std::to_string(currentYear) + ".";
  if (!d) return {};
  if (*d < 1 || *d > 31) return "Enter a day from 1 to 31.";
  // Month 0 means none is chosen yet, so the month's rules wait.
  if (month < 1 || month > 12) return {};
  if (ThirtyDayMonth(month) && *d > 30) return std::string(MonthName(month)) + " has only 30 days.";
  if (month == 2) {
    if (*d > 29) return "February has only 29 days.";
    if (*d == 29 && y && !LeapFebruary(y)) return "February " + std::to_string(*y) + " has only 28 days.";
  }
  return {};
}

AgeRangeType AgeRangeOf(int birthYear, int currentYear) {
  // In 2024 a birth year of 2011 gives 13 and 2006 gives 18, each the first year of its range.
  const int age = currentYear - birthYear;
  if (age < 13) return AgeRangeType::YoungerThanThirteen;
  if (age < 18) return AgeRangeType::ThirteenToSeventeen;
  return AgeRangeType::EighteenAndOlder;
}

const char* MonthName(int month) { return month >= 1 && month <= 12 ? kMonthNames[month - 1] : ""; }

}  // namespace game::birth_date
