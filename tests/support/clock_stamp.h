#pragma once
// Reads the game's clock stamps ("12/24/2026 3:04:05 PM") in tests, field by field, so that a
// check says which part is off without pulling std::regex into the test binaries.
#include <cctype>
#include <cstddef>
#include <optional>
#include <string_view>

namespace test_support {

struct ClockStamp {
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
  bool pm = false;
  std::size_t length = 0;  // characters the stamp took from the start of the text
};

// `shortestField` is the fewest digits allowed for month, day and hour (1 or 2); minutes and
// seconds always take two, the year four.
inline std::optional<ClockStamp> ReadClockStamp(std::string_view text, int shortestField) {
  std::size_t at = 0;
  auto number = [&](int fewest, int most, int& out) {
    int digits = 0;
    out = 0;
    while (digits < most && at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
      out = out * 10 + (text[at++] - '0');
      ++digits;
    }
    return digits >= fewest;
  };
  auto literal = [&](std::string_view piece) {
    if (text.substr(at, piece.size()) != piece) return false;
    at += piece.size();
    return true;
  };
  ClockStamp s;
  if (!number(shortestField, 2, s.month) || !literal("/") || !number(shortestField, 2, s.day) || !literal("/") ||
      !number(4, 4, s.year) || !literal(" ") || !number(shortestField, 2, s.hour) || !literal(":") ||
      !number(2, 2, s.minute) || !literal(":") || !number(2, 2, s.second))
    return std::nullopt;
  if (literal(" PM")) s.pm = true;
  else if (!literal(" AM")) return std::nullopt;
  if (s.hour < 1 || s.hour > 12 || s.month < 1 || s.month > 12 || s.day < 1 || s.day > 31) return std::nullopt;
  s.length = at;
  return s;
}

}  // namespace test_support
