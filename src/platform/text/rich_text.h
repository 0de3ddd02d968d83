#pragma once
// Rich-text markup: <#RRGGBBAA> or <#RRGGBB> ... </color> colour a phrase, <b> ... </b> make it
// bold, <size=N> ... </size> set its size in text units. Tags nest; a closing tag with nothing
// open is dropped; anything else in angle brackets (unknown or malformed tags) stays as text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace eng {

struct TextSpan {
  std::string text;            // UTF-8
  std::optional<Color> color;  // unset: the text's own colour
  bool bold = false;
  std::optional<float> size;   // unset: the text's own size
};

// Splits marked-up text into spans of the same style, in order. Adjacent text of one style is one
// span.
std::vector<TextSpan> ParseRichText(std::string_view text);

// "RRGGBB" or "RRGGBBAA" (hex digits, either case) to a colour.
std::optional<Color> ParseHexColor(std::string_view hex);

}  // namespace eng
