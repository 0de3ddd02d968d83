#include "services/game/number_text.h"

#include <locale>
#include <optional>

namespace game {
namespace {
std::optional<std::string>& PinnedSeparator() {
  static std::optional<std::string> pinned;
  return pinned;
}

// The user's locale separator; English's comma where the locale gives none (the "C" locale).
std::string DeviceSeparator() {
  static const std::string separator = [] {
    try {
      std::locale user("");
      const auto& punct = std::use_facet<std::numpunct<char>>(user);
      if (!punct.grouping().empty() && punct.thousands_sep() != '\0') return std::string(1, punct.thousands_sep());
    } catch (const std::exception&) {
      // An unknown locale name in the environment: fall through to the default.
    }
    return std::string(",");
  }();
  return separator;
}
}  // namespace

void SetGroupSeparatorForTests(const std::string& separator) {
  if (separator.empty())
    PinnedSeparator().reset();
  else
    PinnedSeparator() = separator;
}

std::string FormatGroupedNumber(long long number) {
  const std::string sep = PinnedSeparator().value_or(DeviceSeparator());
  unsigned long long magnitude = number < 0 ? 0ULL - static_cast<unsigned long long>(number) : static_cast<unsigned long long>(number);
  std::string digits = std::to_string(magnitude);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += sep;
    out += digits[i];
  }
  return number < 0 ? "-" + out : out;
}

}  // namespace game
