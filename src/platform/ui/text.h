#pragma once
// A UI text: a (rich) string laid out in the rectangle by the text engine, with a font name, size
// in canvas units, colour, alignment, wrapping and an optional best fit that picks the largest size
// in a range at which the whole text fits the rectangle. Rich-text tags: <#RRGGBBAA>...</color>,
// <b>...</b>, <size=N>...</size>.
#include <memory>
#include <string>

#include "platform/text/text_layout.h"
#include "platform/ui/graphic.h"

namespace eng {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public ComponentKind<Text, Graphic> {
 public:
  std::string text;
  std::string font = "DejaVuSans";
  float fontSize = 32;
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;  // break lines at the rectangle's width
  bool richText = true;
  float lineSpacing = 1;
  bool bestFit = false;
  float bestFitMinSize = 10;
  float bestFitMaxSize = 40;

  Text() { color = Color::Black(); }

  // The size the text would like (unwrapped width; height when wrapped at the rectangle's width).
  float preferredWidth() const;
  float preferredHeight() const;
  // The same for a text whose rectangle is `box` (a layout that already knows it).
  float preferredHeightIn(Vector2 box) const;
  // The font size drawn: fontSize, or the best fit for the rectangle.
  float EffectiveFontSize() const;
  // The style of the drawn text at a raster scale (pixels per canvas unit).
  TextStyle Style(float pixelScale = 1) const;

  void Draw(DrawList& list, const UIDrawContext& context) const override;
  std::unique_ptr<Component> CloneComponent() const override { return std::make_unique<Text>(*this); }

 private:
  Vector2 Box() const;
  float BestFitSize(Vector2 box) const;

  struct Cached {
    Cached() = default;
    // A copy (a pooled label made at load) lays out afresh, into room for a short text made now
    // rather than at its first drawing in play.
    Cached(const Cached&) { layout.glyphs.reserve(16); }
    Cached& operator=(const Cached&) { valid = false; return *this; }
    bool valid = false;
    std::string text;
    std::string font;
    float fontSize = 0, lineSpacing = 0, pixelScale = 0;
    Color color;
    bool bold = false, wrap = false, richText = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    Vector2 box;
    TextLayout layout;
  };
  mutable Cached _cache;
  // The last measurement, with everything that changes it.
  struct Measured {
    bool valid = false;
    float maxWidth = 0, fontSize = 0, lineSpacing = 0;
    bool bold = false, wrap = false, richText = false;
    std::string font, text;
    Vector2 size;
  };
  Vector2 Measure(float maxWidth) const;
  mutable Measured _measured[2];  // unwrapped, wrapped
};

}  // namespace eng
