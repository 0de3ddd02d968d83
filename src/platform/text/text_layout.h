#pragma once
// Text layout: turns a (rich) string into positioned glyph quads inside a box, ready for
// DrawList::AddText, and measures preferred sizes for the UI's layout.
//
// Coordinates are the text's own units (the font size is in them), with the box's lower-left
// corner at the origin and y up. `pixelScale` is how many raster pixels one unit covers where the
// text is shown (the canvas scale factor; for world text roughly the pixels per world unit):
// glyphs are rendered at fontSize * pixelScale pixels so that they stay crisp.
//
// Rich text (when `richText`): <#RRGGBBAA> or <#RRGGBB> ... </color>, <b> ... </b>,
// <size=N> ... </size> nest; any other tag is shown as written.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace eng {

class Texture;

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct TextStyle {
  std::string font = "DejaVuSans";  // a name FontLibrary knows; unknown names fall back to DejaVu Sans
  float fontSize = 32;              // units
  Color color = Color::Black();
  bool bold = false;
  TextAlignH alignH = TextAlignH::Left;
  TextAlignV alignV = TextAlignV::Top;
  bool wrap = true;                 // break lines at the box width
  float lineSpacing = 1;            // multiplier of the font's line height
  bool richText = true;
  float pixelScale = 1;
  // Shown at changing scales (world text, a growing label): drawn from a few raster sizes a quarter
  // octave apart at every size, so that its changes of scale meet the same few glyph caches.
  bool steppedRaster = false;

  bool operator==(const TextStyle&) const = default;
};

struct GlyphQuad {
  Rect rect;          // units, lower-left corner and size
  Rect atlasRect;     // pixels in the atlas (top-left corner, y down)
  Texture* atlas = nullptr;
  Color color;
};

struct TextLayout {
  std::vector<GlyphQuad> glyphs;
  Vector2 box;        // the box laid out in
  Vector2 size;       // width of the widest line, height of all lines
  int lineCount = 0;
  // The glyph atlases' generation the quads point into; once it moves on, lay out again.
  std::uint64_t atlasGeneration = 0;
  bool stale() const;
};

// Lays out in a box of the given size (width unused without wrapping; height only aligns).
TextLayout LayoutText(std::string_view text, const TextStyle& style, Vector2 box);
// The same into a layout that keeps its room: laying a label out again allocates nothing.
void LayoutTextInto(TextLayout& layout, std::string_view text, const TextStyle& style, Vector2 box);
// The size the text wants: unwrapped, or wrapped at maxWidth.
Vector2 MeasureText(std::string_view text, const TextStyle& style,
                    float maxWidth = std::numeric_limits<float>::infinity());

// Keeps the last layout and redoes it only when the text, style or box change: a label that shows
// the same number frame after frame costs nothing.
class CachedTextLayout {
 public:
  const TextLayout& Get(std::string_view text, const TextStyle& style, Vector2 box);
  void Invalidate() { _valid = false; }

 private:
  std::string _text;
  TextStyle _style;
  Vector2 _box;
  TextLayout _layout;
  bool _valid = false;
};

}  // namespace eng
