#include "platform/ui/text.h"

#include <cmath>

#include "platform/render/draw_list.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_draw.h"

namespace eng {
namespace {

TextAlignH AlignH(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft: return TextAlignH::Left;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight: return TextAlignH::Right;
    default: return TextAlignH::Center;
  }
}

TextAlignV AlignV(TextAnchor a) {
  switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight: return TextAlignV::Top;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight: return TextAlignV::Bottom;
    default: return TextAlignV::Middle;
  }
}

// Raster scales snap to eighths of an octave around the canvas's own scale, so that a text whose
// scale is animated reuses a few glyph sizes instead of rasterising every size on the way.
float SnapScale(float scale, float base) {
  if (!(scale > 0) || !(base > 0)) return base > 0 ? base : 1;
  float relative = scale / base;
  float snapped = std::exp2(std::round(std::log2(relative) * 8) / 8);
  return base * snapped;
}

}  // namespace

Vector2 Text::Box() const {
  const RectTransform* rt = rectTransform();
  return rt ? rt->size() : Vector2{};
}

TextStyle Text::Style(float pixelScale) const {
  TextStyle s;
  s.font = font;
  s.fontSize = fontSize;
  s.color = color;
  s.bold = bold;
  s.alignH = AlignH(alignment);
  s.alignV = AlignV(alignment);
  s.wrap = wrap;
  s.lineSpacing = lineSpacing;
  s.richText = richText;
  s.pixelScale = pixelScale;
  return s;
}

float Text::BestFitSize(Vector2 box) const {
  float lo = std::max(1.0f, std::floor(bestFitMinSize));
  float hi = std::max(lo, std::floor(bestFitMaxSize));
  TextStyle s = Style();
  auto fits = [&](float size) {
    s.fontSize = size;
    Vector2 m = MeasureText(text, s, wrap ? box.x : std::numeric_limits<float>::infinity());
    return m.x <= box.x + 0.5f && m.y <= box.y + 0.5f;
  };
  if (fits(hi)) return hi;
  // The largest whole size that fits; the smallest when none does.
  while (hi - lo > 0.5f) {
    float mid = std::floor((lo + hi + 1) / 2);
    if (mid >= hi) break;
    if (fits(mid))
      lo = mid;
    else
      hi = mid;
  }
  return lo;
}

float Text::EffectiveFontSize() const { return bestFit ? BestFitSize(Box()) : fontSize; }

Vector2 Text::Measure(float maxWidth) const {
  // Compared field by field, not through a key string built for every ask (layouts ask every
  // frame).
  Measured& m = _measured[std::isinf(maxWidth) ? 0 : 1];
  const bool same = m.valid && m.maxWidth == maxWidth && m.fontSize == fontSize && m.lineSpacing == lineSpacing &&
                    m.bold == bold && m.wrap == wrap && m.richText == richText && m.font == font && m.text == text;
  if (!same) {
    m.size = MeasureText(text, Style(), maxWidth);
    m.valid = true;
    m.maxWidth = maxWidth;
    m.fontSize = fontSize;
    m.lineSpacing = lineSpacing;
    m.bold = bold;
    m.wrap = wrap;
    m.richText = richText;
    m.font = font;  // assignments keep the strings' room
    m.text = text;
  }
  return m.size;
}

float Text::preferredWidth() const { return Measure(std::numeric_limits<float>::infinity()).x; }

float Text::preferredHeight() const { return preferredHeightIn(Box()); }

float Text::preferredHeightIn(Vector2 box) const {
  return Measure(wrap && box.x > 0 ? box.x : std::numeric_limits<float>::infinity()).y;
}

void Text::Draw(DrawList& list, const UIDrawContext& context) const {
  const RectTransform* rt = rectTransform();
  if (!rt || text.empty()) return;
  Color tintColor = tint();
  tintColor.a *= CanvasGroup::GroupAlpha(gameObject());
  if (tintColor.a <= 0 || color.a <= 0) return;
  Rect r = rt->rect();
  Affine2D toSpace = LocalToWorldAffine(transform()) * Affine2D::Translation({r.x, r.y});
  float base = context.key.space == DrawSpace::Screen ? context.canvasScale : 1.0f;
  float pixelScale = SnapScale(toSpace.ScaleFactor() * context.pixelsPerWorldUnit, base);
  Vector2 box{r.width, r.height};

  Cached& c = _cache;
  bool same = c.valid && !c.layout.stale() && c.text == text && c.font == font && c.lineSpacing == lineSpacing && c.pixelScale == pixelScale &&
              c.bold == bold && c.wrap == wrap && c.richText == richText && c.alignment == alignment && c.box == box &&
              (bestFit || c.fontSize == fontSize);
  if (same && c.color != color) {
    // A fading or flashing label: without colour tags every glyph has the base colour, so the
    // glyphs are recoloured where they stand instead of laid out again.
    if (!richText || text.find("<#") == std::string::npos) {
      for (GlyphQuad& g : c.layout.glyphs) g.color = color;
      c.color = color;
    } else {
      same = false;
    }
  }
  if (!same) {
    TextStyle s = Style(pixelScale);
    s.fontSize = bestFit ? BestFitSize(box) : fontSize;
    s.steppedRaster = pixelScale != base;  // world text, or scaled away from its canvas's own scale
    LayoutTextInto(c.layout, text, s, box);
    c.valid = true;
    c.text = text;
    c.font = font;
    c.fontSize = fontSize;
    c.lineSpacing = lineSpacing;
    c.color = color;
    c.pixelScale = pixelScale;
    c.bold = bold;
    c.wrap = wrap;
    c.richText = richText;
    c.alignment = alignment;
    c.box = box;
  }
  // The base colour is in the layout (rich-text spans replace it); the tint multiplies both.
  list.AddText(context.key, c.layout, toSpace, tintColor, transform().position().z);
}

}  // namespace eng
