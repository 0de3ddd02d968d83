#include "services/assets/record_json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "util/color_extension.h"

namespace game::records {

std::optional<eng::Color> ParseColor(std::string_view text) {
  eng::Color color;
  if (!ColorExtension::TryHexToColor(text, color)) return std::nullopt;
  return color;
}

std::string FormatColor(eng::Color color) {
  auto byte = [](float v) { return static_cast<unsigned>(std::lround(eng::mathf::Clamp01(v) * 255.0f)); };
  char buffer[10];
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b),
                byte(color.a));
  return buffer;
}

std::optional<int> ParseNumberedName(std::string_view text, std::string_view prefix, int count) {
  if (text.substr(0, prefix.size()) != prefix) return std::nullopt;
  auto digits = text.substr(prefix.size());
  if (digits.empty() || digits.front() == '0') return std::nullopt;
  int n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (ec != std::errc{} || end != digits.data() + digits.size() || n < 1 || n > count) return std::nullopt;
  return n - 1;
}

std::optional<int> ParseNamedValue(std::string_view text, const std::vector<std::string_view>& names) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == text) return static_cast<int>(i);
  return std::nullopt;
}

}  // namespace game::records
