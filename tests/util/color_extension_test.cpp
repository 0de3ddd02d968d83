/*
 * Checks the conversion between hex text and colours, then the values of the named colours and of
 * the five-colour palette. Parsing is compared with colours built from 0 to 255 channels, while
 * both tables are mostly compared through ColorToHex, so a fault in that writer shows up in their
 * tests too. Where a byte is too coarse to tell two colours apart, the float channels are compared
 * directly. The tests share no changing state and can run in any order.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "util/color_extension.h"
#include "util/color_list.h"

namespace {

using game::ColorExtension;

std::string Lower(std::string_view s) {
  std::string out(s);
  // std::tolower is undefined for negative values other than EOF, which a plain char can hold,
  // hence the cast to unsigned char first.
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

TEST(ColorHelpers, HexTextParsesInEveryForm) {
  struct Case {
    const char* hex;
    int r, g, b, a;
  };
  // Short forms double each digit: "abc" reads as AABBCC, or 170, 187, 204, and the d of "#abcd"
  // becomes DD, or 221. Without alpha digits the colour is opaque.
  const Case cases[] = {
      {"1F2428", 31, 36, 40, 255},     {"#1F2428", 31, 36, 40, 255},   {"#57FF6DFF", 87, 255, 109, 255},
      {"#dbdbdb80", 219, 219, 219, 128}, {"abc", 170, 187, 204, 255},   {"#abcd", 170, 187, 204, 221},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ColorExtension::HexToColor(c.hex), ColorExtension::RGBToColor(c.r, c.g, c.b, c.a / 255.0f)) << c.hex;
  }
  // Not a hex colour (including a colour name, which always gets a "#"): opaque white, reported.
  for (const char* bad : {"", "#", "12345", "#GGGGGG", "red", "12#345", "#1F24289"}) {
    // Starts as black, not the white that HexToColor falls back to, so a failed parse that wrote
    // to its output would be noticed.
    eng::Color out = ColorExtension::Black;
    EXPECT_FALSE(ColorExtension::TryHexToColor(bad, out)) << bad;
    EXPECT_EQ(out, ColorExtension::Black) << bad;
    EXPECT_EQ(ColorExtension::HexToColor(bad), eng::Color::White()) << bad;
  }
}

TEST(ColorHelpers, ColoursWriteAsRoundedClampedHex) {
  EXPECT_EQ(ColorExtension::ColorToHex(eng::Color::White()), "FFFFFFFF");
  EXPECT_EQ(ColorExtension::ColorToHex(ColorExtension::Red), "FF0000FF");
  // 1.2 clamps to FF and -0.1 to 00; 0.5 * 255 = 127.5 rounds up to 128, or 80, and 0.2 * 255 = 51
  // is 33.
  EXPECT_EQ(ColorExtension::ColorToHex({1.2f, -0.1f, 0.5f, 0.2f}), "FF008033");
  EXPECT_EQ(ColorExtension::ColorToHex(ColorExtension::HexToColor("#0A1B2C3D")), "0A1B2C3D");
  EXPECT_EQ(ColorExtension::WithAlpha(ColorExtension::Navy, 0.25f), eng::Color(0, 0, 128 / 255.0f, 0.25f));
  EXPECT_EQ(ColorExtension::RGBToColor(510, -255, 0), eng::Color(2, -1, 0, 1));  // no clamping
}

TEST(ColorHelpers, NamedColoursAreTheWebKeywords) {
  const auto& all = ColorExtension::NamedColors();
  for (std::size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(all[i].color.a, 1.0f) << all[i].name;
    if (i > 0) {
      // The strict comparison rules out duplicate names as well as wrong order, and lowercasing
      // keeps inner capitals from affecting the sort.
      EXPECT_LT(Lower(all[i - 1].name), Lower(all[i].name)) << "declaration order at " << all[i].name;
    }
    EXPECT_EQ(Lower(all[i].name).find("grey"), std::string::npos) << all[i].name;
  }
  EXPECT_EQ(all.front().name, "AliceBlue");
  EXPECT_EQ(all.back().name, "YellowGreen");

  // Where the web list parts from the older X11 one, and the names that break the pattern.
  struct Case {
    eng::Color color;
    const char* hex;
  };
  const Case cases[] = {
      {ColorExtension::Gray, "808080FF"},        {ColorExtension::Green, "008000FF"},
      {ColorExtension::Maroon, "800000FF"},      {ColorExtension::Purple, "800080FF"},
      {ColorExtension::LightGoldenodYellow, "FAFAD2FF"}, {ColorExtension::PaleVioletred, "DB7093FF"},
      {ColorExtension::Burlywood, "DEB887FF"},   {ColorExtension::Olivedrab, "6B8E23FF"},
      {ColorExtension::Orangered, "FF4500FF"},   {ColorExtension::Mintcream, "F5FFFAFF"},
      {ColorExtension::Lavenderblush, "FFF0F5FF"}, {ColorExtension::Crimson, "DC143CFF"},
  };
  for (const auto& c : cases) EXPECT_EQ(ColorExtension::ColorToHex(c.color), c.hex);
}

TEST(ColorHelpers, PaletteMatchesItsByteValuesAndOrder) {
  using game::ColorList;
  const char* bytes[] = {"F24152FF", "36A19FFF", "728EBDFF", "E0D41FFF", "8B56AEFF"};
  const eng::Color fields[] = {ColorList::Red, ColorList::Green, ColorList::Blue, ColorList::Yellow, ColorList::Purple};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(ColorExtension::ColorToHex(ColorList::ColorArray[i]), bytes[i]) << i;
    EXPECT_EQ(ColorList::ColorArray[i], fields[i]) << i;
  }
  // The literals are the values: byte / 255 is not the same colour for every channel.
  EXPECT_EQ(ColorList::Yellow.g, 0.8313726f);
  // AE is 174, and 174 / 255 is about 0.68235294, slightly below this literal. Both write as AE,
  // so the hex comparison above can't tell them apart.
  EXPECT_EQ(ColorList::Purple.b, 0.682353f);
}

}  // namespace
