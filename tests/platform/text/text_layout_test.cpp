#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "platform/text/font_library.h"
#include "platform/text/text_layout.h"

namespace {

eng::TextStyle Style(float size = 20) {
  eng::TextStyle s;
  s.fontSize = size;
  return s;
}

float Left(const eng::TextLayout& l) {
  float v = 1e9f;
  for (auto& g : l.glyphs) v = std::min(v, g.rect.x);
  return v;
}
float Right(const eng::TextLayout& l) {
  float v = -1e9f;
  for (auto& g : l.glyphs) v = std::max(v, g.rect.x + g.rect.width);
  return v;
}
float Top(const eng::TextLayout& l) {
  float v = -1e9f;
  for (auto& g : l.glyphs) v = std::max(v, g.rect.y + g.rect.height);
  return v;
}
float Bottom(const eng::TextLayout& l) {
  float v = 1e9f;
  for (auto& g : l.glyphs) v = std::min(v, g.rect.y);
  return v;
}

TEST(TextLayout, MeasuresAndWraps) {
  const auto s = Style();
  eng::Vector2 one = eng::MeasureText("Level", s);
  eng::Vector2 two = eng::MeasureText("Level Level", s);
  EXPECT_GT(one.x, 20);
  EXPECT_GT(two.x, 2 * one.x);
  EXPECT_NEAR(one.y, two.y, 1e-3);

  // Wrapped at a width that fits one word a line: three lines, none wider than the box.
  eng::TextLayout l = eng::LayoutText("Level Level Level", s, {one.x + 5, 200});
  EXPECT_EQ(l.lineCount, 3);
  EXPECT_LE(l.size.x, one.x + 5);
  EXPECT_NEAR(l.size.y, 3 * one.y, 1e-3);
  EXPECT_EQ(l.glyphs.size(), 15u);  // spaces draw nothing

  // A word longer than the box breaks inside the word instead of overflowing forever.
  eng::TextLayout narrow = eng::LayoutText("Levellevel", s, {one.x * 0.5f, 200});
  EXPECT_GT(narrow.lineCount, 1);
  EXPECT_EQ(narrow.glyphs.size(), 10u);

  // Newlines break; no wrapping keeps one long line.
  eng::TextStyle noWrap = s;
  noWrap.wrap = false;
  EXPECT_EQ(eng::LayoutText("Level Level Level", noWrap, {10, 100}).lineCount, 1);
  EXPECT_EQ(eng::LayoutText("a\nb\n\nc", s, {500, 100}).lineCount, 4);

  // Line spacing scales the height.
  eng::TextStyle spaced = s;
  spaced.lineSpacing = 1.5f;
  EXPECT_NEAR(eng::MeasureText("a\nb", spaced).y, 1.5f * eng::MeasureText("a\nb", s).y, 1e-3);
}

TEST(TextLayout, AlignsInsideTheBox) {
  const eng::Vector2 box{400, 300};
  auto at = [&](eng::TextAlignH h, eng::TextAlignV v) {
    auto s = Style();
    s.alignH = h;
    s.alignV = v;
    return eng::LayoutText("Score", s, box);
  };
  auto tl = at(eng::TextAlignH::Left, eng::TextAlignV::Top);
  auto mc = at(eng::TextAlignH::Center, eng::TextAlignV::Middle);
  auto br = at(eng::TextAlignH::Right, eng::TextAlignV::Bottom);
  EXPECT_NEAR(Left(tl), 0, 3);
  EXPECT_NEAR(Top(tl), box.y, 6);
  EXPECT_NEAR(Right(br), box.x, 3);
  EXPECT_NEAR(Bottom(br), 0, 8);  // the descender space stays below the baseline
  EXPECT_NEAR((Left(mc) + Right(mc)) / 2, box.x / 2, 2);
  EXPECT_NEAR((Top(mc) + Bottom(mc)) / 2, box.y / 2, 6);
  // Every line is centred on its own.
  auto s = Style();
  s.alignH = eng::TextAlignH::Center;
  auto two = eng::LayoutText("i\nWWWW", s, box);
  EXPECT_NEAR(two.glyphs[0].rect.x + two.glyphs[0].rect.width / 2, box.x / 2, 4);
}

TEST(TextLayout, RichTextStylesTheGlyphs) {
  auto s = Style(20);
  s.color = eng::Color::Black();
  auto l = eng::LayoutText("a<#FF0000FF>b</color><size=40>c</size><x>", s, {500, 100});
  ASSERT_EQ(l.glyphs.size(), 6u);  // a, b, c and the unknown tag's three characters
  EXPECT_EQ(l.glyphs[0].color, eng::Color::Black());
  EXPECT_EQ(l.glyphs[1].color, (eng::Color{1, 0, 0, 1}));
  EXPECT_GT(l.glyphs[2].rect.height, 1.6f * l.glyphs[0].rect.height);
  // Bold is wider; plain text with richText off keeps the tags.
  auto bold = Style();
  bold.bold = true;
  EXPECT_GT(eng::MeasureText("Bold words", bold).x, eng::MeasureText("Bold words", Style()).x);
  EXPECT_GT(eng::MeasureText("Bold <b>words</b>", Style()).x, eng::MeasureText("Bold words", Style()).x);
  auto raw = Style();
  raw.richText = false;
  EXPECT_EQ(eng::LayoutText("<b>x</b>", raw, {500, 100}).glyphs.size(), 8u);
}

TEST(TextLayout, PixelScaleKeepsUnitsButRastersFiner) {
  auto s = Style(20);
  auto fine = s;
  fine.pixelScale = 3;
  eng::Vector2 a = eng::MeasureText("Size 42", s), b = eng::MeasureText("Size 42", fine);
  EXPECT_NEAR(a.x, b.x, a.x * 0.06f);
  EXPECT_NEAR(a.y, b.y, a.y * 0.06f);
  auto la = eng::LayoutText("8", s, {100, 100}), lb = eng::LayoutText("8", fine, {100, 100});
  ASSERT_EQ(la.glyphs.size(), 1u);
  EXPECT_GT(lb.glyphs[0].atlasRect.height, 2.5f * la.glyphs[0].atlasRect.height);
}

// Text at its canvas's own size keeps an exact raster up to 24 pixels; text shown at changing
// scales is drawn from quarter-octave steps at every size, never from a smaller raster.
TEST(FontLibrary, RasterSizesStepOnlyWhereTheScaleChanges) {
  struct Case {
    int pixels;
    bool stepped;
    int raster;
  };
  for (const Case& c : {Case{13, false, 13}, Case{24, false, 24}, Case{25, false, 29}, Case{13, true, 14},
                        Case{16, true, 17}, Case{17, true, 20}, Case{21, true, 24}, Case{25, true, 29},
                        Case{3, true, 3}}) {
    EXPECT_EQ(eng::FontLibrary::QuantisedPixelSize(c.pixels, c.stepped), c.raster) << c.pixels << " px, stepped " << c.stepped;
  }
  // A label growing through every size from 12 to 48 pixels meets nine rasters, not 37.
  std::set<int> rasters;
  for (int px = 12; px <= 48; ++px) rasters.insert(eng::FontLibrary::QuantisedPixelSize(px, true));
  EXPECT_EQ(rasters, (std::set<int>{12, 14, 17, 20, 24, 29, 34, 40, 48}));
}

TEST(FontLibrary, NamesFallBackToDejaVu) {
  EXPECT_EQ(eng::FontLibrary::PathOf("NoSuchFont", false), eng::FontLibrary::PathOf("DejaVuSans", false));
  EXPECT_NE(eng::FontLibrary::PathOf("DejaVuSans", true), eng::FontLibrary::PathOf("DejaVuSans", false));
  EXPECT_EQ(eng::FontLibrary::PathOf("LiberationSans-Bold", false), eng::FontLibrary::PathOf("LiberationSans", true));
  EXPECT_EQ(eng::FontLibrary::PathOf("/etc/passwd", false), eng::FontLibrary::PathOf("DejaVuSans", false));
  EXPECT_NE(eng::FontLibrary::Cache("NoSuchFont", false, 18), nullptr);
  // The same font and size share one cache: strings are never rasterised twice.
  EXPECT_EQ(eng::FontLibrary::Cache("DejaVuSans", false, 18), eng::FontLibrary::Cache("DejaVuSans", false, 18));
}

// The pixel sizes of one file share its face, so every question must find the face at the asking
// cache's size: what a size answers, interleaved with other sizes, is what it answers alone.
TEST(FontLibrary, SizesSharingAFaceAnswerAsIfAlone) {
  struct Answer {
    float height, lineSkip, advance, kerning, fallbackAdvance, inkWidth, inkHeight;
    bool operator==(const Answer&) const = default;
  };
  // U+00E9 is not among the glyphs measured up front; LiberationSans lacks U+2605, which comes from
  // the fallback file at the same size.
  auto ask = [](int px) {
    eng::GlyphCache* c = eng::FontLibrary::Cache("LiberationSans", false, px);
    const eng::GlyphInfo& ink = c->Rasterised(U'\u00e9');
    return Answer{c->height(), c->lineSkip(), c->Glyph(U'\u00e9').advance, c->Kerning(U'A', U'V'),
                  c->Glyph(U'\u2605').advance, ink.atlasRect.width, ink.atlasRect.height};
  };
  const int sizes[] = {12, 40, 17, 96, 12, 40};
  std::map<int, Answer> alone;
  for (int px : sizes) {
    eng::FontLibrary::Shutdown();
    alone.emplace(px, ask(px));
  }
  eng::FontLibrary::Shutdown();
  for (int round = 0; round < 2; ++round)
    for (int px : sizes) EXPECT_TRUE(ask(px) == alone.at(px)) << px << " px, round " << round;
  EXPECT_NE(alone.at(12).advance, alone.at(40).advance);
  EXPECT_NE(alone.at(12).fallbackAdvance, alone.at(96).fallbackAdvance);
}

}  // namespace
