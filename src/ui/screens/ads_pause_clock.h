#pragma once
// The local clock in the text form the hour without ads is stored in ("MM/dd/yyyy hh:mm:ss tt",
// whole seconds, 12-hour with AM/PM), and the rounded minutes between two such times.
#include <ctime>
#include <optional>
#include <string>

namespace game::ads_pause_clock {

std::string Format(std::time_t localTime);
// The time a text names, or nothing when it is not in the form.
std::optional<std::time_t> Parse(const std::string& text);
// Minutes from `start` to `now`, as a single-precision number rounded to the nearest whole
// minute with halves to the even neighbour; nothing when either text is unreadable.
std::optional<int> RoundedMinutesBetween(const std::string& start, const std::string& now);

}  // namespace game::ads_pause_clock
