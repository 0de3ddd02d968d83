/*
 * Words the messages of the settings tables and parses the values that need more than a type
 * check. Ranges, numbers, colours and raw JSON become text here, hex text becomes a colour, and
 * font names are looked up in the font library. Closest ranks the declared names by edit distance,
 * which gives a table its suggestion for an unknown key.
 */
#include "settings/key_table.h"

#include <algorithm>
#include <fmt/format.h>

#include "platform/text/font_library.h"
#include "util/color_extension.h"

namespace game::settings {

// An infinite end is left out of the wording, and an empty result means no limit at all, so
// callers add no range text. With min 0 open and max 1 closed it gives "above 0 and 1 or less".
std::string Range::Text() const {
  const bool hasMin = std::isfinite(min), hasMax = std::isfinite(max);
  if (hasMin && hasMax) {
    if (minOpen && maxOpen) return "between " + ShowNumber(min) + " and " + ShowNumber(max) + ", ends excluded";
    if (!minOpen && !maxOpen) return "from " + ShowNumber(min) + " to " + ShowNumber(max);
    return (minOpen ? "above " + ShowNumber(min) : ShowNumber(min) + " or more") + " and " +
           (maxOpen ? "below " + ShowNumber(max) : ShowNumber(max) + " or less");
  }
  if (hasMin) return minOpen ? "above " + ShowNumber(min) : ShowNumber(min) + " or more";
  if (hasMax) return maxOpen ? "below " + ShowNumber(max) : ShowNumber(max) + " or less";
  return "";
}

std::string ShowNumber(double value) { return fmt::format("{:g}", value); }

std::string Show(const nlohmann::json& value) {
  std::string text = value.dump();
  constexpr std::size_t kLongest = 40;
  if (text.size() > kLongest) text = text.substr(0, kLongest - 3) + "...";
  return text;
}

std::string ShowColour(eng::Color colour) { return "\"#" + ColorExtension::ColorToHex(colour) + "\""; }

std::optional<eng::Color> ParseColour(const nlohmann::json& value) {
  if (!value.is_string()) return std::nullopt;
  const auto& text = value.get_ref<const std::string&>();
  // Hex only, in full: "#RRGGBB" or "#RRGGBBAA".
  if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  eng::Color colour;
  if (!ColorExtension::TryHexToColor(text, colour)) return std::nullopt;
  return colour;
}

bool IsFontFamily(std::string_view family) { return eng::FontLibrary::Has(std::string(family)); }

namespace {
// Levenshtein distance with letter case ignored, keeping a single matrix row: above saves the old
// cell, which becomes the next column's diagonal.
std::size_t EditDistance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}
}  // namespace

std::optional<std::string> Closest(std::string_view name, std::span<const std::string> known) {
  std::optional<std::string> best;
  // One more than the largest distance accepted, as the test below is strict: 8 letters allow 2
  // edits, 16 allow 4. On a tie the earlier name wins.
  std::size_t bestDistance = std::max<std::size_t>(2, name.size() / 4) + 1;
  for (const auto& k : known) {
    const std::size_t d = EditDistance(name, k);
    if (d < bestDistance) {
      bestDistance = d;
      best = k;
    }
  }
  return best;
}

}  // namespace game::settings
