/*
 * Converts between hex text and float colours, and serves the table of named colours. Parsing
 * strips the text to bare digits, checks its length and its characters, and only then builds four
 * bytes and divides them by 255, so a failure never leaves a half-written colour. HexToColor wraps
 * that parser with a white default. Formatting goes the other way, and its eight digits parse back
 * to the same four bytes.
 */
#include "util/color_extension.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Gives 0 to 15 for a hex digit and -1 for anything else, so the parser can use one function both
// to validate and to convert: 'b' and 'B' both give 11, 'g' gives -1.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool ColorExtension::TryHexToColor(std::string_view hex, eng::Color& out) {
  // Text without any "#" is read as if one stood in front; otherwise it must lead.
  if (!hex.empty() && hex.front() == '#') {
    // Only one "#" is dropped. A second one, as in "##FFF", stays in the text and fails the digit
    // check below.
    hex.remove_prefix(1);
  } else if (hex.find('#') != std::string_view::npos) {
    return false;
  }
  // Counted after the "#" is gone, so empty text and a lone "#" both give 0 and are refused here.
  const std::size_t n = hex.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return false;
  // Every character is checked before any is converted, so the loop below never has to deal with a
  // -1.
  for (char c : hex)
    if (HexDigit(c) < 0) return false;

  // Lengths 3 and 4 hold one digit per channel, 6 and 8 hold two. Both forms therefore come to 3
  // or 4 channels.
  const bool shortForm = n <= 4;
  const std::size_t channels = shortForm ? n : n / 2;
  // Alpha starts at 255, so text with only three channels comes out opaque; a fourth channel
  // overwrites it.
  int bytes[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < channels; ++i) {
    if (shortForm) {
      // The digit is doubled, which is the same as d * 17, so that F reaches the full 255 and 8
      // becomes 136, just as "88" would.
      int d = HexDigit(hex[i]);
      bytes[i] = d * 16 + d;
    } else {
      // High digit first: "C8" gives 12 * 16 + 8 = 200.
      bytes[i] = HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1]);
    }
  }
  out = {static_cast<float>(bytes[0]) / 255.0f, static_cast<float>(bytes[1]) / 255.0f,
         static_cast<float>(bytes[2]) / 255.0f, static_cast<float>(bytes[3]) / 255.0f};
  return true;
}

eng::Color ColorExtension::HexToColor(std::string_view hex) {
  // The parser leaves its output alone on failure, so this preset is what the caller gets for bad
  // text and the returned flag can be ignored.
  eng::Color color = eng::Color::White();
  TryHexToColor(hex, color);
  return color;
}

std::string ColorExtension::ColorToHex(eng::Color color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(8);
  for (float channel : {color.r, color.g, color.b, color.a}) {
    // Rounds to the nearest byte, halves away from zero: 0.5 gives 127.5, then 128, written as
    // "80".
    float scaled = std::round(channel * 255.0f);
    // NaN is handled first because clamping would let it through, and the clamp comes before the
    // cast because converting a NaN or an out-of-range float to int is undefined. Infinities end
    // up as 0 or 255.
    int byte = std::isnan(scaled) ? 0 : static_cast<int>(std::clamp(scaled, 0.0f, 255.0f));
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
  }
  return out;
}

// The table is built on the first call, and every later call returns a reference to that same
// array. The names view string literals, so they stay valid for the whole run.
const std::array<ColorExtension::NamedColor, ColorExtension::kNamedColorCount>& ColorExtension::NamedColors() {
  static const std::array<NamedColor, kNamedColorCount> table = {{
    {"AliceBlue", AliceBlue},
    {"AntiqueWhite", AntiqueWhite},
    {"Aqua", Aqua},
    {"Aquamarine", Aquamarine},
    {"Azure", Azure},
    {"Beige", Beige},
    {"Bisque", Bisque},
    {"Black", Black},
    {"BlanchedAlmond", BlanchedAlmond},
    {"Blue", Blue},
    {"BlueViolet", BlueViolet},
    {"Brown", Brown},
    {"Burlywood", Burlywood},
    {"CadetBlue", CadetBlue},
    {"Chartreuse", Chartreuse},
    {"Chocolate", Chocolate},
    {"Coral", Coral},
    {"CornflowerBlue", CornflowerBlue},
    {"Cornsilk", Cornsilk},
    {"Crimson", Crimson},
    {"Cyan", Cyan},
    {"DarkBlue", DarkBlue},
    {"DarkCyan", DarkCyan},
    {"DarkGoldenrod", DarkGoldenrod},
    {"DarkGray", DarkGray},
    {"DarkGreen", DarkGreen},
    {"DarkKhaki", DarkKhaki},
    {"DarkMagenta", DarkMagenta},
    {"DarkOliveGreen", DarkOliveGreen},
    {"DarkOrange", DarkOrange},
    {"DarkOrchid", DarkOrchid},
    {"DarkRed", DarkRed},
    {"DarkSalmon", DarkSalmon},
    {"DarkSeaGreen", DarkSeaGreen},
    {"DarkSlateBlue", DarkSlateBlue},
    {"DarkSlateGray", DarkSlateGray},
    {"DarkTurquoise", DarkTurquoise},
    {"DarkViolet", DarkViolet},
    {"DeepPink", DeepPink},
    {"DeepSkyBlue", DeepSkyBlue},
    {"DimGray", DimGray},
    {"DodgerBlue", DodgerBlue},
    {"FireBrick", FireBrick},
    {"FloralWhite", FloralWhite},
    {"ForestGreen", ForestGreen},
    {"Fuchsia", Fuchsia},
    {"Gainsboro", Gainsboro},
    {"GhostWhite", GhostWhite},
    {"Gold", Gold},
    {"Goldenrod", Goldenrod},
    {"Gray", Gray},
    {"Green", Green},
    {"GreenYellow", GreenYellow},
    {"Honeydew", Honeydew},
    {"HotPink", HotPink},
    {"IndianRed", IndianRed},
    {"Indigo", Indigo},
    {"Ivory", Ivory},
    {"Khaki", Khaki},
    {"Lavender", Lavender},
    {"Lavenderblush", Lavenderblush},
    {"LawnGreen", LawnGreen},
    {"LemonChiffon", LemonChiffon},
    {"LightBlue", LightBlue},
    {"LightCoral", LightCoral},
    {"LightCyan", LightCyan},
    {"LightGoldenodYellow", LightGoldenodYellow},
    {"LightGray", LightGray},
    {"LightGreen", LightGreen},
    {"LightPink", LightPink},
    {"LightSalmon", LightSalmon},
    {"LightSeaGreen", LightSeaGreen},
    {"LightSkyBlue", LightSkyBlue},
    {"LightSlateGray", LightSlateGray},
    {"LightSteelBlue", LightSteelBlue},
    {"LightYellow", LightYellow},
    {"Lime", Lime},
    {"LimeGreen", LimeGreen},
    {"Linen", Linen},
    {"Magenta", Magenta},
    {"Maroon", Maroon},
    {"MediumAquamarine", MediumAquamarine},
    {"MediumBlue", MediumBlue},
    {"MediumOrchid", MediumOrchid},
    {"MediumPurple", MediumPurple},
    {"MediumSeaGreen", MediumSeaGreen},
    {"MediumSlateBlue", MediumSlateBlue},
    {"MediumSpringGreen", MediumSpringGreen},
    {"MediumTurquoise", MediumTurquoise},
    {"MediumVioletRed", MediumVioletRed},
    {"MidnightBlue", MidnightBlue},
    {"Mintcream", Mintcream},
    {"MistyRose", MistyRose},
    {"Moccasin", Moccasin},
    {"NavajoWhite", NavajoWhite},
    {"Navy", Navy},
    {"OldLace", OldLace},
    {"Olive", Olive},
    {"Olivedrab", Olivedrab},
    {"Orange", Orange},
    {"Orangered", Orangered},
    {"Orchid", Orchid},
    {"PaleGoldenrod", PaleGoldenrod},
    {"PaleGreen", PaleGreen},
    {"PaleTurquoise", PaleTurquoise},
    {"PaleVioletred", PaleVioletred},
    {"PapayaWhip", PapayaWhip},
    {"PeachPuff", PeachPuff},
    {"Peru", Peru},
    {"Pink", Pink},
    {"Plum", Plum},
    {"PowderBlue", PowderBlue},
    {"Purple", Purple},
    {"Red", Red},
    {"RosyBrown", RosyBrown},
    {"RoyalBlue", RoyalBlue},
    {"SaddleBrown", SaddleBrown},
    {"Salmon", Salmon},
    {"SandyBrown", SandyBrown},
    {"SeaGreen", SeaGreen},
    {"Seashell", Seashell},
    {"Sienna", Sienna},
    {"Silver", Silver},
    {"SkyBlue", SkyBlue},
    {"SlateBlue", SlateBlue},
    {"SlateGray", SlateGray},
    {"Snow", Snow},
    {"SpringGreen", SpringGreen},
    {"SteelBlue", SteelBlue},
    {"Tan", Tan},
    {"Teal", Teal},
    {"Thistle", Thistle},
    {"Tomato", Tomato},
    {"Turquoise", Turquoise},
    {"Violet", Violet},
    {"Wheat", Wheat},
    {"White", White},
    {"WhiteSmoke", WhiteSmoke},
    {"Yellow", Yellow},
    {"YellowGreen", YellowGreen},
  }};
  return table;
}

}  // namespace game
