#include "platform/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/text/font_library.h"
#include "platform/text/rich_text.h"

namespace eng {
namespace {

// Next code point of UTF-8 text; malformed bytes read as U+FFFD, one byte each.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
    ++i;
    return extra == 0 ? c : 0xFFFD;
  }
  char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char cc = byte(i + static_cast<std::size_t>(k));
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

struct Char {
  char32_t cp;
  GlyphCache* cache;
  float k;        // units per raster pixel
  Color color;
  float kern;     // units, towards the previous character of the same span
  float advance;  // units
  bool space, newline;
};

struct Line {
  std::size_t begin = 0, end = 0;  // characters drawn: [begin, end)
  float width = 0, height = 0, ascent = 0;
};

// The working lists of one layout, kept from call to call (per thread, as measuring may run on
// any): laying a label out again takes nothing from the heap once they have their room.
struct Scratch {
  std::vector<TextSpan> spans;
  std::vector<Char> chars;
  std::vector<Line> lines;
};
Scratch& ScratchLists() {
  thread_local Scratch scratch;
  return scratch;
}

// One run of text in one font, size and colour.
void ShapeRun(std::string_view text, float size, bool bold, Color color, const TextStyle& style, std::vector<Char>& out) {
  if (!(size > 0)) return;
  const float pixelScale = style.pixelScale > 0 ? style.pixelScale : 1.0f;
  const int px = std::max(1, static_cast<int>(std::lround(size * pixelScale)));
  GlyphCache* cache = FontLibrary::Cache(style.font, bold, px, style.steppedRaster);
  if (!cache) return;
  const float k = size / static_cast<float>(cache->pixelSize());
  {
    char32_t prev = 0;
    for (std::size_t i = 0; i < text.size();) {
      char32_t cp = NextCodePoint(text, i);
      if (cp == U'\r') continue;
      Char ch{cp, cache, k, color, 0, 0, cp == U' ' || cp == U'\t', cp == U'\n'};
      if (!ch.newline) {
        const GlyphInfo& g = cache->Glyph(cp == U'\t' ? U' ' : cp);
        ch.advance = g.advance * (cp == U'\t' ? 4.0f : 1.0f) * k;
        ch.kern = cache->Kerning(prev, cp) * k;
      }
      prev = ch.newline ? 0 : cp;
      out.push_back(ch);
    }
  }
}

void Shape(std::string_view text, const TextStyle& style, Scratch& scratch) {
  std::vector<Char>& out = scratch.chars;
  out.clear();
  // Text without tags is one run, read in place.
  if (!style.richText || text.find('<') == std::string_view::npos) {
    ShapeRun(text, style.fontSize, style.bold, style.color, style, out);
    return;
  }
  scratch.spans = ParseRichText(text);
  for (const TextSpan& span : scratch.spans)
    ShapeRun(span.text, span.size.value_or(style.fontSize), style.bold || span.bold, span.color.value_or(style.color), style, out);
}

void BreakLines(const std::vector<Char>& chars, const TextStyle& style, float maxWidth, std::vector<Line>& lines) {
  lines.clear();
  const bool wrap = style.wrap && std::isfinite(maxWidth) && maxWidth > 0;
  std::size_t start = 0;
  auto finish = [&](std::size_t begin, std::size_t end) {
    Line l{begin, end};
    // Trailing spaces take no width.
    std::size_t visibleEnd = end;
    while (visibleEnd > begin && chars[visibleEnd - 1].space) --visibleEnd;
    for (std::size_t i = begin; i < visibleEnd; ++i) l.width += (i > begin ? chars[i].kern : 0) + chars[i].advance;
    lines.push_back(l);
  };
  while (start <= chars.size()) {
    float width = 0;
    std::size_t i = start, lastBreak = std::string::npos;
    bool broke = false;
    for (; i < chars.size(); ++i) {
      const Char& c = chars[i];
      if (c.newline) {
        finish(start, i);
        start = i + 1;
        broke = true;
        break;
      }
      const float step = (i > start ? c.kern : 0) + c.advance;
      if (c.space) {
        lastBreak = i;
        width += step;
        continue;
      }
      if (wrap && width + step > maxWidth + 1e-3f && i > start) {
        std::size_t cut = lastBreak != std::string::npos ? lastBreak : i;
        finish(start, cut);
        start = cut;
        while (start < chars.size() && chars[start].space) ++start;  // the break's spaces go
        broke = true;
        break;
      }
      width += step;
    }
    if (!broke) {
      finish(start, chars.size());
      break;
    }
  }
}

}  // namespace

namespace {

// Measuring needs only the glyphs' metrics; drawing also needs them in the atlas.
void Layout(std::string_view text, const TextStyle& style, Vector2 box, bool withGlyphs, TextLayout& layout) {
  layout.glyphs.clear();  // keeps its room
  layout.box = box;
  layout.size = {};
  layout.lineCount = 0;
  Scratch& scratch = ScratchLists();
  Shape(text, style, scratch);
  const std::vector<Char>& chars = scratch.chars;
  std::vector<Line>& lines = scratch.lines;
  BreakLines(chars, style, box.x, lines);

  // Line heights: the largest font on the line; an empty line takes the text's own size.
  const float pixelScale = style.pixelScale > 0 ? style.pixelScale : 1.0f;
  GlyphCache* base = FontLibrary::Cache(style.font, style.bold,
                                        std::max(1, static_cast<int>(std::lround(style.fontSize * pixelScale))),
                                        style.steppedRaster);
  const float baseK = base ? style.fontSize / static_cast<float>(base->pixelSize()) : 1.0f;
  float total = 0;
  for (Line& l : lines) {
    for (std::size_t i = l.begin; i < l.end; ++i) {
      l.height = std::max(l.height, chars[i].cache->lineSkip() * chars[i].k);
      l.ascent = std::max(l.ascent, chars[i].cache->ascent() * chars[i].k);
    }
    if (l.height <= 0 && base) {
      l.height = base->lineSkip() * baseK;
      l.ascent = base->ascent() * baseK;
    }
    l.height *= style.lineSpacing;
    total += l.height;
    layout.size.x = std::max(layout.size.x, l.width);
  }
  layout.size.y = total;
  layout.lineCount = static_cast<int>(lines.size());
  if (!withGlyphs) return;
  // Room for a short label from the start, so that one counting up does not grow it digit by digit.
  constexpr std::size_t kShortLabel = 16;
  layout.glyphs.reserve(std::max(chars.size(), kShortLabel));

  float top = box.y;
  if (style.alignV == TextAlignV::Middle) top = box.y * 0.5f + total * 0.5f;
  else if (style.alignV == TextAlignV::Bottom) top = total;

  for (const Line& l : lines) {
    float x = 0;
    if (style.alignH == TextAlignH::Center) x = (box.x - l.width) * 0.5f;
    else if (style.alignH == TextAlignH::Right) x = box.x - l.width;
    const float baseline = top - l.ascent;
    for (std::size_t i = l.begin; i < l.end; ++i) {
      const Char& c = chars[i];
      if (i > l.begin) x += c.kern;
      if (!c.space) {
        const GlyphInfo& g = c.cache->Rasterised(c.cp);
        if (g.inAtlas) {
          const float w = g.atlasRect.width * c.k, h = g.atlasRect.height * c.k;
          const float cellTop = baseline + c.cache->ascent() * c.k;
          layout.glyphs.push_back(
              {{x + g.offsetX * c.k, cellTop - h, w, h}, g.atlasRect, c.cache->atlas(), c.color});
        }
      }
      x += c.advance;
    }
    top -= l.height;
  }
}

}  // namespace

void LayoutTextInto(TextLayout& layout, std::string_view text, const TextStyle& style, Vector2 box) {
  Layout(text, style, box, true, layout);
  layout.atlasGeneration = FontLibrary::atlasGeneration();
}

TextLayout LayoutText(std::string_view text, const TextStyle& style, Vector2 box) {
  TextLayout layout;
  LayoutTextInto(layout, text, style, box);
  return layout;
}

Vector2 MeasureText(std::string_view text, const TextStyle& style, float maxWidth) {
  thread_local TextLayout measured;  // no glyphs: only its size is read
  Layout(text, style, {std::isfinite(maxWidth) ? maxWidth : 0.0f, 0}, false, measured);
  return measured.size;
}

bool TextLayout::stale() const { return atlasGeneration != FontLibrary::atlasGeneration(); }

const TextLayout& CachedTextLayout::Get(std::string_view text, const TextStyle& style, Vector2 box) {
  if (!_valid || _layout.stale() || text != _text || !(style == _style) || !(box == _box)) {
    LayoutTextInto(_layout, text, style, box);
    _text.assign(text);
    _style = style;
    _box = box;
    _valid = true;
  }
  return _layout;
}

}  // namespace eng
