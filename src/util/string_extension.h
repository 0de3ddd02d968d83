#pragma once
// Text clean-up and cutting. Texts are UTF-8; lengths and positions count bytes, except Reverse,
// which keeps each multi-byte character whole. "White space" is the regular-expression class: ASCII
// space, tab, line feed, vertical tab, form feed, carriage return, and the Unicode separators
// U+0085, U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029, U+202F, U+205F and U+3000.
#include <string>
#include <string_view>

namespace game {

struct StringExtension {
  // Every white-space character removed.
  static std::string RemoveWhiteSpaces(std::string_view str);
  // Every line feed, carriage return and tab removed.
  static std::string RemoveSpecialCharacters(std::string_view str);
  // Each run of white space (even a single tab or line break) becomes one space.
  static std::string ConvertMultipleSpacesToSingleSpace(std::string_view str);

  // Cutting at a separator. When the separator is missing, empty, or its chosen occurrence is at
  // position 0, the text comes back unchanged. "After" keeps the separator, "Before" drops it.
  static std::string RemoveEverythingAfterFirst(std::string_view str, std::string_view input);
  static std::string RemoveEverythingBeforeFirst(std::string_view str, std::string_view input);
  static std::string RemoveEverythingAfterLast(std::string_view str, std::string_view input);
  static std::string RemoveEverythingBeforeLast(std::string_view str, std::string_view input);

  // The first index + 1 bytes (an index below 0 gives the empty text); the whole text when it is
  // not longer than that.
  static std::string TruncateAfterIndex(std::string_view str, int index);
  // The characters in reverse order.
  static std::string Reverse(std::string_view str);

  static bool IsNullOrEmpty(const char* str) { return str == nullptr || *str == '\0'; }
  static bool IsNullOrEmpty(const std::string* str) { return str == nullptr || str->empty(); }
  static bool IsNullOrEmpty(std::string_view str) { return str.empty(); }

  // The byte length of the white-space character starting at pos, or 0 when there is none.
  static std::size_t WhiteSpaceLengthAt(std::string_view str, std::size_t pos);
};

}  // namespace game
