// The age gate's date rules: the in-place corrections, the day check, the problem line and the age
// range by years.
#include <gtest/gtest.h>

#include "marketing/privacy/birth_date.h"

namespace game::birth_date {
namespace {

// Passed in as the current year, so the expected values do not shift with the calendar.
constexpr int kThisYear = 2026;

TEST(BirthDate, DaysAndYearsAreCorrectedInPlace) {
  struct Case {
    int month;
    const char* day;
    const char* year;
    // Empty means that the field is left as typed, either because the day fits or because it is
    // not a number. Otherwise it is the nearest day that exists: 29 February 1900 becomes 28, as
    // 1900 is divisible by 100 but not by 400, while 30 February 2000 becomes 29.
    std::optional<int> corrected;
  } cases[] = {
      {4, "31", "1990", 30},  {2, "30", "2000", 29},  {2, "29", "1900", 28}, {2, "29", "2019", 28},
      {2, "31", "", 28},      {1, "0", "1990", 1},    {1, "-3", "1990", 1},  {6, "30", "1990", std::nullopt},
      {1, "32", "1990", 31},  {1, "29", "1990", std::nullopt}, {1, "ab", "1990", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(CorrectedDay(c.month, c.day, c.year), c.corrected) << c.month << "/" << c.day << "/" << c.year;
  // Years are clamped to the range 1900 to 2026: 1850 rises to 1900 and 2099 falls to 2026. A year
  // inside the range or one that is not a number gives no correction.
  EXPECT_EQ(CorrectedYear("1850", kThisYear), 1900);
  EXPECT_EQ(CorrectedYear("2099", kThisYear), kThisYear);
  EXPECT_EQ(CorrectedYear("1990", kThisYear), std::nullopt);
  EXPECT_EQ(CorrectedYear("19x0", kThisYear), std::nullopt);
}

TEST(BirthDate, ValidDayFollowsTheMonthAndTheYear) {
  EXPECT_TRUE(ValidDay(1, "31", "1990"));
  EXPECT_FALSE(ValidDay(4, "31", "1990"));
  EXPECT_FALSE(ValidDay(1, "0", "1990"));
  EXPECT_FALSE(ValidDay(1, "x", "1990"));
  // The leap year rule at its three turns: 2000 divides by 400 and has the day, 2019 does not
  // divide by 4, and 1900 is a century year without it.
  EXPECT_TRUE(ValidDay(2, "29", "2000"));
  EXPECT_FALSE(ValidDay(2, "29", "2019"));
  EXPECT_FALSE(ValidDay(2, "29", "1900"));
  EXPECT_FALSE(ValidDay(2, "30", "2000"));
  EXPECT_TRUE(ValidDay(2, "31", ""));  // no year yet: judged later
  EXPECT_TRUE(ValidYear("1900"));
  EXPECT_FALSE(ValidYear("1899"));
  EXPECT_FALSE(ValidYear(""));
}

TEST(BirthDate, TheProblemLineSaysWhatIsWrong) {
  struct Case {
    int month;
    const char* day;
    const char* year;
    // Empty when there is nothing to tell the player. For February the wording depends on the day:
    // 31 is too high in any year, so the line names 29 days even for 1990, while 29 in 2019 fails
    // because of the year, so the line names that year and its 28 days.
    const char* problem;
  } cases[] = {
      {1, "1", "1990", ""},
      {1, "", "", ""},  // not finished is not wrong
      {1, "x", "1990", "The day must be a number."},
      {1, "1", "-", "The year must be a number."},
      {2, "31", "1990", "February has only 29 days."},
      {2, "29", "2019", "February 2019 has only 28 days."},
      {4, "31", "1990", "April has only 30 days."},
      {1, "0", "1990", "Enter a day from 1 to 31."},
      {1, "1", "2027", "That year has not come yet."},
      {1, "1", "1875", "Enter a year from 1876 to 2026."},
      {0, "1", "1990", ""},  // the month is still to be picked
  };
  for (const Case& c : cases) EXPECT_EQ(Problem(c.month, c.day, c.year, kThisYear), c.problem) << c.month << "/" << c.day << "/" << c.year;
}

TEST(BirthDate, AgeCountsYearsOnly) {
  // 2026 - 2013 = 13, so the whole birth year counts as thirteen, whether or not the birthday has
  // passed.
  EXPECT_EQ(AgeRangeOf(kThisYear - 13, kThisYear), AgeRangeType::ThirteenToSeventeen);  // born 31 December, asked 1 January
  EXPECT_EQ(AgeRangeOf(kThisYear - 12, kThisYear), AgeRangeType::YoungerThanThirteen);
  // The upper edge: a difference of 17 is still a teenager and 18 is an adult.
  EXPECT_EQ(AgeRangeOf(kThisYear - 17, kThisYear), AgeRangeType::ThirteenToSeventeen);
  EXPECT_EQ(AgeRangeOf(kThisYear - 18, kThisYear), AgeRangeType::EighteenAndOlder);
  EXPECT_EQ(AgeRangeOf(kThisYear, kThisYear), AgeRangeType::YoungerThanThirteen);
}

}  // namespace
}  // namespace game::birth_date
