/*
 * Converts between a time value and its stored local text, and measures the minutes between two
 * such texts. RoundedMinutesBetween relies on Parse, which accepts what Format writes for
 * four-digit years.
 */
#include "ui/screens/ads_pause_clock.h"

#include <cmath>
#include <cstdio>

namespace game::ads_pause_clock {

// Written digit by digit rather than through strftime, whose AM/PM follows the locale.
std::string Format(std::time_t localTime) {
  std::tm tm{};
  localtime_r(&localTime, &tm);
  // Hours 0 and 12 both show as 12, and 13 shows as 1.
  const int hour12 = tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12;
  char text[96];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d %s", tm.tm_mon + 1, tm.tm_mday, tm.tm_year + 1900, hour12,
                tm.tm_min, tm.tm_sec, tm.tm_hour < 12 ? "AM" : "PM");
  return text;
}

std::optional<std::time_t> Parse(const std::string& text) {
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  char half[3] = {};
  // All seven fields must be read; the width of 2 on the last one leaves room in half for the
  // terminator.
  if (std::sscanf(text.c_str(), "%2d/%2d/%4d %2d:%2d:%2d %2s", &month, &day, &year, &hour, &minute, &second, half) != 7)
    return std::nullopt;
  const std::string ampm = half;
  if ((ampm != "AM" && ampm != "PM") || month < 1 || month > 12 || day < 1 || day > 31 || hour < 1 || hour > 12 ||
      minute > 59 || second > 59 || minute < 0 || second < 0)
    return std::nullopt;
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  // 12 AM becomes 0, 12 PM becomes 12 and 1 PM becomes 13.
  tm.tm_hour = hour % 12 + (ampm == "PM" ? 12 : 0);
  tm.tm_min = minute;
  tm.tm_sec = second;
  // Leaves it to mktime to work out whether daylight saving applies.
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return std::nullopt;
  return t;
}

std::optional<int> RoundedMinutesBetween(const std::string& start, const std::string& now) {
  const auto a = Parse(start), b = Parse(now);
  if (!a || !b) return std::nullopt;
  const float minutes = static_cast<float>(std::difftime(*b, *a) / 60.0);
  // 2.5 gives 2 and 3.5 gives 4; the result is negative when now is before start.
  return static_cast<int>(std::nearbyint(minutes));  // the default rounding mode: halves to even
}

}  // namespace game::ads_pause_clock
