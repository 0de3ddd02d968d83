/*
 * Gives the program one stateless place to make, convert and list float colours. Byte channels go
 * through a single constexpr conversion, used by both RGBToColor and the named constants, so the
 * two follow the same arithmetic. The text conversions are only declared here and are defined in
 * the source file, as is the table that pairs each constant with its name. Adding a constant
 * therefore touches three places: its declaration, the table and the count.
 */
#pragma once
// Colour helpers: colours from 8-bit channels and hex text, hex text from colours, alpha
// replacement, and the 140 web colour keywords (gray spellings only) with their standard sRGB values.
#include <array>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace game {

namespace color_detail {
// Stands outside ColorExtension because the constants are initialised inside that class, where its
// own constexpr member functions cannot yet be called in a constant expression. Dividing by 255
// rather than 256 makes the top byte exactly 1.0: (255, 128, 0) becomes about (1.0, 0.502, 0.0).
// Inputs outside 0 to 255 give channels outside 0 to 1.
constexpr eng::Color FromBytes(int red, int green, int blue, float alpha = 1.0f) {
  return {static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f, static_cast<float>(blue) / 255.0f,
          alpha};
}
}  // namespace color_detail

// Holds static members only, so it is used without an object. The constexpr colours are implicitly
// inline, so including this header in many source files needs no separate definition for them.
struct ColorExtension {
  // (red / 255, green / 255, blue / 255, alpha); values are not clamped.
  static constexpr eng::Color RGBToColor(int red, int green, int blue, float alpha = 1.0f) {
    // Unlike the three colour channels, alpha is passed on as a fraction and is not divided: half
    // transparent is 0.5f, while 128 would give an alpha of 128.0.
    return color_detail::FromBytes(red, green, blue, alpha);
  }
  // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" in either case; a "#" is put in front of text that has
  // none. Text that is not a hex colour gives opaque white.
  static eng::Color HexToColor(std::string_view hex);
  // Parses like HexToColor; false (and out untouched) for text that is not a hex colour.
  static bool TryHexToColor(std::string_view hex, eng::Color& out);
  // The colour comes in by value, so the caller's own copy keeps its alpha. The old alpha is
  // dropped, not multiplied, and the new one is not clamped: WithAlpha(Red, 0.5f) gives (1, 0, 0,
  // 0.5).
  static constexpr eng::Color WithAlpha(eng::Color color, float alpha) { return {color.r, color.g, color.b, alpha}; }
  // Eight upper-case hex digits RRGGBBAA, no "#": each channel x 255, rounded, clamped to 0..255.
  static std::string ColorToHex(eng::Color color);

  // From here on each constant takes the default alpha and is opaque. The arguments are bytes, but
  // the stored channels are floats: this one holds about (0.941, 0.973, 1.0). The table in the
  // source file lists the constants in this same order, each under its identifier's exact
  // spelling, so a rename must be made in both places.
  static constexpr eng::Color AliceBlue = color_detail::FromBytes(240, 248, 255);
  static constexpr eng::Color AntiqueWhite = color_detail::FromBytes(250, 235, 215);
  // Same bytes as Cyan. Both names are in the table, so a search by colour from the front meets
  // Aqua first.
  static constexpr eng::Color Aqua = color_detail::FromBytes(0, 255, 255);
  static constexpr eng::Color Aquamarine = color_detail::FromBytes(127, 255, 212);
  static constexpr eng::Color Azure = color_detail::FromBytes(240, 255, 255);
  static constexpr eng::Color Beige = color_detail::FromBytes(245, 245, 220);
  static constexpr eng::Color Bisque = color_detail::FromBytes(255, 228, 196);
  // Black with alpha 1, so it is not the same as a fully transparent colour of all zeros.
  static constexpr eng::Color Black = color_detail::FromBytes(0, 0, 0);
  static constexpr eng::Color BlanchedAlmond = color_detail::FromBytes(255, 235, 205);
  // Full-strength blue, unlike ColorList::Blue, the play field's much paler shade of the same
  // name.
  static constexpr eng::Color Blue = color_detail::FromBytes(0, 0, 255);
  static constexpr eng::Color BlueViolet = color_detail::FromBytes(138, 43, 226);
  static constexpr eng::Color Brown = color_detail::FromBytes(165, 42, 42);
  static constexpr eng::Color Burlywood = color_detail::FromBytes(222, 184, 135);
  static constexpr eng::Color CadetBlue = color_detail::FromBytes(95, 158, 160);
  static constexpr eng::Color Chartreuse = color_detail::FromBytes(127, 255, 0);
  static constexpr eng::Color Chocolate = color_detail::FromBytes(210, 105, 30);
  static constexpr eng::Color Coral = color_detail::FromBytes(255, 127, 80);
  static constexpr eng::Color CornflowerBlue = color_detail::FromBytes(100, 149, 237);
  static constexpr eng::Color Cornsilk = color_detail::FromBytes(255, 248, 220);
  static constexpr eng::Color Crimson = color_detail::FromBytes(220, 20, 60);
  static constexpr eng::Color Cyan = color_detail::FromBytes(0, 255, 255);
  static constexpr eng::Color DarkBlue = color_detail::FromBytes(0, 0, 139);
  static constexpr eng::Color DarkCyan = color_detail::FromBytes(0, 139, 139);
  static constexpr eng::Color DarkGoldenrod = color_detail::FromBytes(184, 134, 11);
  // Lighter than Gray despite its name: 169 against 128. By value the grays run DimGray 105, Gray
  // 128, DarkGray 169, Silver 192, LightGray 211, Gainsboro 220, WhiteSmoke 245.
  static constexpr eng::Color DarkGray = color_detail::FromBytes(169, 169, 169);
  static constexpr eng::Color DarkGreen = color_detail::FromBytes(0, 100, 0);
  static constexpr eng::Color DarkKhaki = color_detail::FromBytes(189, 183, 107);
  static constexpr eng::Color DarkMagenta = color_detail::FromBytes(139, 0, 139);
  static constexpr eng::Color DarkOliveGreen = color_detail::FromBytes(85, 107, 47);
  static constexpr eng::Color DarkOrange = color_detail::FromBytes(255, 140, 0);
  static constexpr eng::Color DarkOrchid = color_detail::FromBytes(153, 50, 204);
  static constexpr eng::Color DarkRed = color_detail::FromBytes(139, 0, 0);
  static constexpr eng::Color DarkSalmon = color_detail::FromBytes(233, 150, 122);
  static constexpr eng::Color DarkSeaGreen = color_detail::FromBytes(143, 188, 143);
  static constexpr eng::Color DarkSlateBlue = color_detail::FromBytes(72, 61, 139);
  static constexpr eng::Color DarkSlateGray = color_detail::FromBytes(47, 79, 79);
  static constexpr eng::Color DarkTurquoise = color_detail::FromBytes(0, 206, 209);
  static constexpr eng::Color DarkViolet = color_detail::FromBytes(148, 0, 211);
  static constexpr eng::Color DeepPink = color_detail::FromBytes(255, 20, 147);
  static constexpr eng::Color DeepSkyBlue = color_detail::FromBytes(0, 191, 255);
  static constexpr eng::Color DimGray = color_detail::FromBytes(105, 105, 105);
  static constexpr eng::Color DodgerBlue = color_detail::FromBytes(30, 144, 255);
  static constexpr eng::Color FireBrick = color_detail::FromBytes(178, 34, 34);
  static constexpr eng::Color FloralWhite = color_detail::FromBytes(255, 250, 240);
  static constexpr eng::Color ForestGreen = color_detail::FromBytes(34, 139, 34);
  // Same bytes as Magenta, which appears later in the table.
  static constexpr eng::Color Fuchsia = color_detail::FromBytes(255, 0, 255);
  static constexpr eng::Color Gainsboro = color_detail::FromBytes(220, 220, 220);
  static constexpr eng::Color GhostWhite = color_detail::FromBytes(248, 248, 255);
  static constexpr eng::Color Gold = color_detail::FromBytes(255, 215, 0);
  static constexpr eng::Color Goldenrod = color_detail::FromBytes(218, 165, 32);
  // Byte 128 is about 0.502, slightly above one half. ColorToHex turns it back into "808080FF".
  static constexpr eng::Color Gray = color_detail::FromBytes(128, 128, 128);
  // Only half strength, as the web keyword defines it; the full (0, 255, 0) is Lime.
  // ColorList::Green is a different colour again.
  static constexpr eng::Color Green = color_detail::FromBytes(0, 128, 0);
  static constexpr eng::Color GreenYellow = color_detail::FromBytes(173, 255, 47);
  static constexpr eng::Color Honeydew = color_detail::FromBytes(240, 255, 240);
  static constexpr eng::Color HotPink = color_detail::FromBytes(255, 105, 180);
  static constexpr eng::Color IndianRed = color_detail::FromBytes(205, 92, 92);
  static constexpr eng::Color Indigo = color_detail::FromBytes(75, 0, 130);
  static constexpr eng::Color Ivory = color_detail::FromBytes(255, 255, 240);
  static constexpr eng::Color Khaki = color_detail::FromBytes(240, 230, 140);
  static constexpr eng::Color Lavender = color_detail::FromBytes(230, 230, 250);
  static constexpr eng::Color Lavenderblush = color_detail::FromBytes(255, 240, 245);
  static constexpr eng::Color LawnGreen = color_detail::FromBytes(124, 252, 0);
  static constexpr eng::Color LemonChiffon = color_detail::FromBytes(255, 250, 205);
  static constexpr eng::Color LightBlue = color_detail::FromBytes(173, 216, 230);
  static constexpr eng::Color LightCoral = color_detail::FromBytes(240, 128, 128);
  static constexpr eng::Color LightCyan = color_detail::FromBytes(224, 255, 255);
  static constexpr eng::Color LightGoldenodYellow = color_detail::FromBytes(250, 250, 210);
  static constexpr eng::Color LightGray = color_detail::FromBytes(211, 211, 211);
  static constexpr eng::Color LightGreen = color_detail::FromBytes(144, 238, 144);
  static constexpr eng::Color LightPink = color_detail::FromBytes(255, 182, 193);
  static constexpr eng::Color LightSalmon = color_detail::FromBytes(255, 160, 122);
  static constexpr eng::Color LightSeaGreen = color_detail::FromBytes(32, 178, 170);
  static constexpr eng::Color LightSkyBlue = color_detail::FromBytes(135, 206, 250);
  // The channels are 7, 8 and 9 times 17, so the short form "#789" parses to exactly these bytes.
  static constexpr eng::Color LightSlateGray = color_detail::FromBytes(119, 136, 153);
  static constexpr eng::Color LightSteelBlue = color_detail::FromBytes(176, 196, 222);
  static constexpr eng::Color LightYellow = color_detail::FromBytes(255, 255, 224);
  // The pure green primary, with twice the range of Green: 255 against 128.
  static constexpr eng::Color Lime = color_detail::FromBytes(0, 255, 0);
  static constexpr eng::Color LimeGreen = color_detail::FromBytes(50, 205, 50);
  static constexpr eng::Color Linen = color_detail::FromBytes(250, 240, 230);
  static constexpr eng::Color Magenta = color_detail::FromBytes(255, 0, 255);
  // Red at byte 128, a little darker than DarkRed at 139.
  static constexpr eng::Color Maroon = color_detail::FromBytes(128, 0, 0);
  static constexpr eng::Color MediumAquamarine = color_detail::FromBytes(102, 205, 170);
  static constexpr eng::Color MediumBlue = color_detail::FromBytes(0, 0, 205);
  static constexpr eng::Color MediumOrchid = color_detail::FromBytes(186, 85, 211);
  static constexpr eng::Color MediumPurple = color_detail::FromBytes(147, 112, 219);
  static constexpr eng::Color MediumSeaGreen = color_detail::FromBytes(60, 179, 113);
  static constexpr eng::Color MediumSlateBlue = color_detail::FromBytes(123, 104, 238);
  static constexpr eng::Color MediumSpringGreen = color_detail::FromBytes(0, 250, 154);
  static constexpr eng::Color MediumTurquoise = color_detail::FromBytes(72, 209, 204);
  static constexpr eng::Color MediumVioletRed = color_detail::FromBytes(199, 21, 133);
  static constexpr eng::Color MidnightBlue = color_detail::FromBytes(25, 25, 112);
  static constexpr eng::Color Mintcream = color_detail::FromBytes(245, 255, 250);
  static constexpr eng::Color MistyRose = color_detail::FromBytes(255, 228, 225);
  static constexpr eng::Color Moccasin = color_detail::FromBytes(255, 228, 181);
  static constexpr eng::Color NavajoWhite = color_detail::FromBytes(255, 222, 173);
  // Blue at byte 128, a little darker than DarkBlue at 139 and well below MediumBlue at 205.
  static constexpr eng::Color Navy = color_detail::FromBytes(0, 0, 128);
  static constexpr eng::Color OldLace = color_detail::FromBytes(253, 245, 230);
  // Yellow with its 255 channels lowered to 128. Teal and Purple stand in the same relation to
  // Aqua and Fuchsia.
  static constexpr eng::Color Olive = color_detail::FromBytes(128, 128, 0);
  static constexpr eng::Color Olivedrab = color_detail::FromBytes(107, 142, 35);
  static constexpr eng::Color Orange = color_detail::FromBytes(255, 165, 0);
  static constexpr eng::Color Orangered = color_detail::FromBytes(255, 69, 0);
  static constexpr eng::Color Orchid = color_detail::FromBytes(218, 112, 214);
  static constexpr eng::Color PaleGoldenrod = color_detail::FromBytes(238, 232, 170);
  static constexpr eng::Color PaleGreen = color_detail::FromBytes(152, 251, 152);
  static constexpr eng::Color PaleTurquoise = color_detail::FromBytes(175, 238, 238);
  static constexpr eng::Color PaleVioletred = color_detail::FromBytes(219, 112, 147);
  static constexpr eng::Color PapayaWhip = color_detail::FromBytes(255, 239, 213);
  static constexpr eng::Color PeachPuff = color_detail::FromBytes(255, 218, 185);
  static constexpr eng::Color Peru = color_detail::FromBytes(205, 133, 63);
  static constexpr eng::Color Pink = color_detail::FromBytes(255, 192, 203);
  static constexpr eng::Color Plum = color_detail::FromBytes(221, 160, 221);
  static constexpr eng::Color PowderBlue = color_detail::FromBytes(176, 224, 230);
  // Shares its name but not its value with ColorList::Purple, which is lighter and has some green
  // in it.
  static constexpr eng::Color Purple = color_detail::FromBytes(128, 0, 128);
  // Pure red, (1, 0, 0). Code that matches play field colours needs ColorList::Red, about (0.949,
  // 0.255, 0.322), and would not match this one.
  static constexpr eng::Color Red = color_detail::FromBytes(255, 0, 0);
  static constexpr eng::Color RosyBrown = color_detail::FromBytes(188, 143, 143);
  static constexpr eng::Color RoyalBlue = color_detail::FromBytes(65, 105, 225);
  static constexpr eng::Color SaddleBrown = color_detail::FromBytes(139, 69, 19);
  static constexpr eng::Color Salmon = color_detail::FromBytes(250, 128, 114);
  static constexpr eng::Color SandyBrown = color_detail::FromBytes(244, 164, 96);
  static constexpr eng::Color SeaGreen = color_detail::FromBytes(46, 139, 87);
  static constexpr eng::Color Seashell = color_detail::FromBytes(255, 245, 238);
  static constexpr eng::Color Sienna = color_detail::FromBytes(160, 82, 45);
  static constexpr eng::Color Silver = color_detail::FromBytes(192, 192, 192);
  static constexpr eng::Color SkyBlue = color_detail::FromBytes(135, 206, 235);
  static constexpr eng::Color SlateBlue = color_detail::FromBytes(106, 90, 205);
  static constexpr eng::Color SlateGray = color_detail::FromBytes(112, 128, 144);
  static constexpr eng::Color Snow = color_detail::FromBytes(255, 250, 250);
  static constexpr eng::Color SpringGreen = color_detail::FromBytes(0, 255, 127);
  static constexpr eng::Color SteelBlue = color_detail::FromBytes(70, 130, 180);
  static constexpr eng::Color Tan = color_detail::FromBytes(210, 180, 140);
  static constexpr eng::Color Teal = color_detail::FromBytes(0, 128, 128);
  static constexpr eng::Color Thistle = color_detail::FromBytes(216, 191, 216);
  static constexpr eng::Color Tomato = color_detail::FromBytes(255, 99, 71);
  static constexpr eng::Color Turquoise = color_detail::FromBytes(64, 224, 208);
  static constexpr eng::Color Violet = color_detail::FromBytes(238, 130, 238);
  static constexpr eng::Color Wheat = color_detail::FromBytes(245, 222, 179);
  // Each 255 divides to exactly 1.0, so no rounding error enters this constant.
  static constexpr eng::Color White = color_detail::FromBytes(255, 255, 255);
  static constexpr eng::Color WhiteSmoke = color_detail::FromBytes(245, 245, 245);
  // Red and green at full strength; ColorList::Yellow is a duller shade with some blue.
  static constexpr eng::Color Yellow = color_detail::FromBytes(255, 255, 0);
  static constexpr eng::Color YellowGreen = color_detail::FromBytes(154, 205, 50);

  // One row of the table: the identifier as text, beside a copy of the constant's value.
  struct NamedColor {
    // A view that owns no characters, so whatever it points at must outlive the row. The table
    // fills it from string literals, which do.
    std::string_view name;
    eng::Color color;
  };
  // Sets the array size in both the declaration and the definition of the table. With more rows
  // than this the table does not compile; with fewer it still compiles, but ends in rows with
  // empty names, so the count must change together with the rows.
  static constexpr std::size_t kNamedColorCount = 140;
  // Every named colour, in declaration (alphabetical) order.
  static const std::array<NamedColor, kNamedColorCount>& NamedColors();
};

}  // namespace game
