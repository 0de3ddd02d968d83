#pragma once
// Helpers of the authored record files: numbered and named enumeration keys ("Mission12",
// "ShopItem3", "ButtonClick") and colours as "#RRGGBB[AA]" text. The files themselves declare their
// keys in tables (settings/key_table.h).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace game::records {

// What went wrong while reading one file; every entry is one readable line for the log.
using Problems = std::vector<std::string>;

// A hex colour as the colour helpers read it: "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (either
// case; the "#" may be left out).
std::optional<eng::Color> ParseColor(std::string_view text);
// "#RRGGBBAA", upper case.
std::string FormatColor(eng::Color color);

// "<prefix><n>" with n from 1 to count, as the zero-based index n - 1 ("Mission1" is 0).
std::optional<int> ParseNumberedName(std::string_view text, std::string_view prefix, int count);
// A name out of a fixed table, as its index.
std::optional<int> ParseNamedValue(std::string_view text, const std::vector<std::string_view>& names);

// The two above as a value of the enumeration E that the index numbers.
template <class E>
std::optional<E> ParseNumberedName(std::string_view text, std::string_view prefix, int count) {
  const auto i = ParseNumberedName(text, prefix, count);
  return i ? std::optional(static_cast<E>(*i)) : std::nullopt;
}
template <class E>
std::optional<E> ParseNamedValue(std::string_view text, const std::vector<std::string_view>& names) {
  const auto i = ParseNamedValue(text, names);
  return i ? std::optional(static_cast<E>(*i)) : std::nullopt;
}

// The record a dictionary keeps under the key, or null.
template <class Dictionary, class Key>
auto FindRecord(Dictionary& dictionary, const Key& key) -> decltype(&dictionary.find(key)->second) {
  const auto it = dictionary.find(key);
  return it == dictionary.end() ? nullptr : &it->second;
}

}  // namespace game::records
