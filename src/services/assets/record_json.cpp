/*
 * Converts single JSON members and key texts into typed values. The Read functions share one
 * pattern: an absent member leaves the output as it is without a word, a fitting one overwrites
 * it, and an unfitting one leaves it and adds a line to the problems. The name parsers return a
 * zero-based index, which the header's templates cast to an enumeration, so those enumerations
 * must count from 0 without gaps.
 */
#include "services/assets/record_json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "settings/json_file.h"
#include "util/color_extension.h"

namespace game::records {

bool ReadJsonFile(const std::string& path, nlohmann::json& out, std::string& error) {
  return settings::ReadJsonObject(path, out, error);
}

std::optional<eng::Color> ParseColor(std::string_view text) {
  eng::Color color;
  if (!ColorExtension::TryHexToColor(text, color)) return std::nullopt;
  return color;
}

// Channels are clamped before rounding, so each takes exactly two hex digits: 0.5 becomes 127.5,
// rounds to 128 and prints as 80. The buffer's ten characters are the "#", eight digits and the
// closing zero.
std::string FormatColor(eng::Color color) {
  auto byte = [](float v) { return static_cast<unsigned>(std::lround(eng::mathf::Clamp01(v) * 255.0f)); };
  char buffer[10];
  std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b),
                byte(color.a));
  return buffer;
}

namespace {
// Null means the member is absent or the record is no object. A member written as JSON null is
// still found, so the readers note it as the wrong kind.
const nlohmann::json* Member(const nlohmann::json& record, const char* key) {
  if (!record.is_object()) return nullptr;
  auto it = record.find(key);
  return it == record.end() ? nullptr : &*it;
}
void Note(Problems& problems, const std::string& where, const char* key, const char* expected) {
  problems.push_back(where + "." + key + ": expected " + expected + ", the default is kept");
}
}  // namespace

void ReadInt(const nlohmann::json& record, const char* key, int& out, const std::string& where, Problems& problems) {
  const auto* m = Member(record, key);
  if (!m) return;
  // The range is tested at 64 bits before narrowing to int, so 2147483648 is noted instead of
  // wrapping. A number written as 3.0 is a floating-point value in JSON terms and is refused too.
  if (m->is_number_integer() && m->get<std::int64_t>() >= INT32_MIN && m->get<std::int64_t>() <= INT32_MAX)
    out = m->get<int>();
  else
    Note(problems, where, key, "a whole number");
}

void ReadFloat(const nlohmann::json& record, const char* key, float& out, const std::string& where,
               Problems& problems) {
  const auto* m = Member(record, key);
  if (!m) return;
  if (m->is_number() && std::isfinite(m->get<double>()))
    out = m->get<float>();
  else
    Note(problems, where, key, "a number");
}

void ReadString(const nlohmann::json& record, const char* key, std::string& out, const std::string& where,
                Problems& problems) {
  const auto* m = Member(record, key);
  if (!m) return;
  if (m->is_string())
    out = m->get<std::string>();
  else
    Note(problems, where, key, "a text");
}

void ReadColor(const nlohmann::json& record, const char* key, eng::Color& out, const std::string& where,
               Problems& problems) {
  const auto* m = Member(record, key);
  if (!m) return;
  std::optional<eng::Color> c;
  // A member that is not text and a text that is no colour both leave `c` empty, and so end in the
  // same note.
  if (m->is_string()) c = ParseColor(m->get<std::string>());
  if (c)
    out = *c;
  else
    Note(problems, where, key, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
}

void ReadVector2(const nlohmann::json& record, const char* key, eng::Vector2& out, const std::string& where,
                 Problems& problems) {
  const auto* m = Member(record, key);
  if (!m) return;
  if (m->is_array() && m->size() == 2 && (*m)[0].is_number() && (*m)[1].is_number())
    out = {(*m)[0].get<float>(), (*m)[1].get<float>()};
  else
    Note(problems, where, key, "two numbers [x, y]");
}

// With prefix "Mission" and count 20, "Mission12" leaves the digits "12" and gives 11.
std::optional<int> ParseNumberedName(std::string_view text, std::string_view prefix, int count) {
  if (text.substr(0, prefix.size()) != prefix) return std::nullopt;
  auto digits = text.substr(prefix.size());
  // Refusing a leading zero keeps one spelling per key: "Mission01" is not a second name for
  // "Mission1".
  if (digits.empty() || digits.front() == '0') return std::nullopt;
  int n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The end test refuses trailing characters as in "Mission1x", the error code covers numbers too
  // large for int, and the lower bound stops negative ones, which from_chars accepts.
  if (ec != std::errc{} || end != digits.data() + digits.size() || n < 1 || n > count) return std::nullopt;
  return n - 1;
}

std::optional<int> ParseNamedValue(std::string_view text, const std::vector<std::string_view>& names) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == text) return static_cast<int>(i);
  return std::nullopt;
}

}  // namespace game::records
