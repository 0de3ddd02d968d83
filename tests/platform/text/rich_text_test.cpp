/*
 * Checks how tagged text is split into styled spans. Most cases flatten the parsed spans into one
 * string and compare it with a literal, which makes nesting, unclosed tags and rejected tags
 * readable in a table. Exact colours and sizes are looked at separately, on the spans themselves.
 */
#include <gtest/gtest.h>

#include "platform/text/rich_text.h"

namespace {

std::string Describe(const std::vector<eng::TextSpan>& spans) {
  // "text|flags" per span: c = coloured, b = bold, s = sized.
  std::string out;
  for (const auto& s : spans) {
    if (!out.empty()) out += " / ";
    // The flags come in a fixed order, and a span with no style still ends in its bar. Spaces
    // belonging to the text are kept, so " b" after a separator shows two spaces in the expected
    // string.
    out += s.text + "|" + (s.color ? "c" : "") + (s.bold ? "b" : "") + (s.size ? "s" : "");
  }
  return out;
}

TEST(RichText, TagsAndNesting) {
  struct Case {
    const char* in;
    const char* spans;
  } cases[] = {
      {"plain", "plain|"},
      {"a <#FF0000FF>red</color> b", "a | / red|c /  b|"},
      {"<#00FF00>six digits</color>", "six digits|c"},
      {"<b>bold <size=40>big</size></b> end", "bold |b / big|bs /  end|"},
      {"<#FF0000FF>x<b>y</b>z</color>", "x|c / y|cb / z|c"},
      {"unclosed <b>bold", "unclosed | / bold|b"},
      {"stray </color></b></size>close", "stray close|"},
      {"<i>unknown</i> tag", "<i>unknown</i> tag|"},
      {"<#12345>bad hex</color>", "<#12345>bad hex|"},
      {"<size=abc>x</size>", "<size=abc>x|"},
      {"a < b > c", "a < b > c|"},
      {"x <b", "x <b|"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Describe(eng::ParseRichText(c.in)), c.spans) << c.in;
}

TEST(RichText, ColoursAndSizes) {
  // Hex pairs are divided by 255: 80 is 128 and 40 is 64. The blue tag opens inside the orange
  // one, so the first closing tag must end only the blue.
  auto spans = eng::ParseRichText("<#FF800040>a<#0000FF>b</color>c</color><size=12.5>d</size>");
  ASSERT_EQ(spans.size(), 4u);
  EXPECT_FLOAT_EQ(spans[0].color->r, 1);
  EXPECT_NEAR(spans[0].color->g, 128 / 255.0f, 1e-6);
  EXPECT_NEAR(spans[0].color->a, 64 / 255.0f, 1e-6);
  EXPECT_EQ(*spans[1].color, (eng::Color{0, 0, 1, 1}));  // six digits: opaque
  EXPECT_EQ(*spans[2].color, *spans[0].color);           // the outer colour is back
  EXPECT_FALSE(spans[3].color);
  EXPECT_FLOAT_EQ(*spans[3].size, 12.5f);
  EXPECT_TRUE(eng::ParseHexColor("aAbBcCdD"));
  EXPECT_FALSE(eng::ParseHexColor("GG0000"));
}

}  // namespace
