/*
 * Cleans and cuts UTF-8 text, returning a new string each time and keeping no state. White-space
 * removal and collapsing share one run scanner, which asks WhiteSpaceLengthAt how many bytes to
 * skip. The four cutting methods are one helper called with a choice of occurrence and of side.
 */
#include "util/string_extension.h"

namespace game {
namespace {

// Replaces each run of white space with the given text.
std::string ReplaceWhiteSpaceRuns(std::string_view str, std::string_view replacement) {
  std::string out;
  out.reserve(str.size());
  std::size_t i = 0;
  while (i < str.size()) {
    // Zero means an ordinary byte, copied as it is; multi-byte characters pass through one byte at
    // a time.
    std::size_t n = StringExtension::WhiteSpaceLengthAt(str, i);
    if (n == 0) {
      out += str[i++];
      continue;
    }
    // Takes in the whole run before writing, so that a space followed by a tab gives one
    // replacement, not two.
    while (n != 0) {
      i += n;
      n = StringExtension::WhiteSpaceLengthAt(str, i);
    }
    out += replacement;
  }
  return out;
}

enum class Occurrence { First, Last };
enum class Keep { ThroughSeparator, AfterSeparator };

// The text cut at one occurrence of the separator; unchanged when the separator is empty, missing
// or found at position 0.
std::string CutAtSeparator(std::string_view str, std::string_view separator, Occurrence which, Keep keep) {
  // Needed for the last occurrence: rfind places an empty separator at the end of the text, and
  // keeping what follows would return nothing.
  if (separator.empty()) return std::string(str);
  const std::size_t p = which == Occurrence::First ? str.find(separator) : str.rfind(separator);
  if (p == std::string_view::npos || p == 0) return std::string(str);
  // For "a/b/c" cut at the last "/", p is 3 and end is 4: one side is "a/b/", the other "c".
  const std::size_t end = p + separator.size();
  return std::string(keep == Keep::ThroughSeparator ? str.substr(0, end) : str.substr(end));
}

// The length of the UTF-8 sequence that starts with this byte (1 for a stray byte).
std::size_t SequenceLength(unsigned char lead) {
  // Continuation bytes and the leads C0, C1 and F5 to FF, which valid UTF-8 never uses, count as
  // 1.
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC2) return 2;
  return 1;
}

}  // namespace

std::size_t StringExtension::WhiteSpaceLengthAt(std::string_view str, std::size_t pos) {
  if (pos >= str.size()) return 0;
  // Reads 0 past the end, so a sequence cut short at the end of the text matches no case below.
  auto at = [&](std::size_t k) { return pos + k < str.size() ? static_cast<unsigned char>(str[pos + k]) : 0u; };
  const unsigned b0 = at(0);
  if (b0 == ' ' || (b0 >= '\t' && b0 <= '\r')) return 1;
  if (b0 == 0xC2) return (at(1) == 0x85 || at(1) == 0xA0) ? 2 : 0;  // U+0085, U+00A0
  if (b0 == 0xE1) return (at(1) == 0x9A && at(2) == 0x80) ? 3 : 0;   // U+1680
  if (b0 == 0xE2) {
    const unsigned b1 = at(1), b2 = at(2);
    if (b1 == 0x80 && ((b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF)) return 3;
    if (b1 == 0x81 && b2 == 0x9F) return 3;  // U+205F
    return 0;
  }
  if (b0 == 0xE3) return (at(1) == 0x80 && at(2) == 0x80) ? 3 : 0;  // U+3000
  return 0;
}

std::string StringExtension::RemoveWhiteSpaces(std::string_view str) { return ReplaceWhiteSpaceRuns(str, ""); }

std::string StringExtension::RemoveSpecialCharacters(std::string_view str) {
  std::string out;
  out.reserve(str.size());
  // Comparing bytes is enough: the bytes of a multi-byte UTF-8 character are all 0x80 or above.
  for (char c : str)
    if (c != '\n' && c != '\r' && c != '\t') out += c;
  return out;
}

std::string StringExtension::ConvertMultipleSpacesToSingleSpace(std::string_view str) {
  return ReplaceWhiteSpaceRuns(str, " ");
}

std::string StringExtension::RemoveEverythingAfterFirst(std::string_view str, std::string_view input) {
  return CutAtSeparator(str, input, Occurrence::First, Keep::ThroughSeparator);
}

std::string StringExtension::RemoveEverythingBeforeFirst(std::string_view str, std::string_view input) {
  return CutAtSeparator(str, input, Occurrence::First, Keep::AfterSeparator);
}

std::string StringExtension::RemoveEverythingAfterLast(std::string_view str, std::string_view input) {
  return CutAtSeparator(str, input, Occurrence::Last, Keep::ThroughSeparator);
}

std::string StringExtension::RemoveEverythingBeforeLast(std::string_view str, std::string_view input) {
  return CutAtSeparator(str, input, Occurrence::Last, Keep::AfterSeparator);
}

std::string StringExtension::TruncateAfterIndex(std::string_view str, int index) {
  if (index < 0) return {};
  // Widened before adding 1, so the largest int does not overflow.
  const std::size_t keep = static_cast<std::size_t>(index) + 1;
  if (keep < str.size()) return std::string(str.substr(0, keep));
  return std::string(str);
}

std::string StringExtension::Reverse(std::string_view str) {
  std::string out(str.size(), '\0');
  // Reads forwards and fills the output from its end: in "aé" the "a" goes to byte 2, then both
  // bytes of "é" go to 0 and 1 in their own order.
  std::size_t i = 0, end = str.size();
  while (i < str.size()) {
    std::size_t n = SequenceLength(static_cast<unsigned char>(str[i]));
    // A lead byte whose sequence would run past the end is moved alone.
    if (i + n > str.size()) n = 1;
    for (std::size_t k = 1; k < n; ++k)  // a broken sequence is reversed byte by byte
      if ((static_cast<unsigned char>(str[i + k]) & 0xC0) != 0x80) n = 1;
    end -= n;
    out.replace(end, n, str.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace game
