#pragma once
// Procedural sprites, generated at load into pixel buffers (pure CPU work, fit for a scene load
// step) and uploaded as textures the first time they are drawn. A generator must make the same
// pixels every time it runs: the texture keeps none once uploaded and asks it again when a new
// renderer needs them.
//
// Built-in names (all white unless said, so that a tint gives the colour):
//   "Circle"  anti-aliased filled disc, 256 px, 1 world unit across
//   "Ring"    anti-aliased ring, 256 px, 1 world unit across
//   "Coin"    gold disc with a darker rim, a highlight and an inner mark (coloured; tint white)
//   "Panel"   rounded rectangle, 96 px with 32 px nine-slice borders
//   "PanelOutline"  the rounded rectangle's outline, same borders
//   "Glow"    soft radial falloff for particles and halos, 128 px
//   "Dot"     small soft-edged dot, 32 px
//   "Square"  white 8 px square (plain quads)
// RegisterGenerator adds more by name; Get generates on first use. The built-ins are painted a band
// of rows per load step, so that no step of a background load is long.
#include <functional>
#include <string>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace eng {

struct SpriteDefinition {
  PixelBuffer pixels;
  float pixelsPerUnit = 100;
  Vector2 pivot{0.5f, 0.5f};
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;
};

// A picture painted a band of rows at a time: `blank` is every pixel before painting, and
// paintRows(img, y0, y1) paints rows [y0, y1) of an image of that size. Each pixel depends only on
// its own position and starting value, so a picture painted band by band is the picture painted
// whole.
struct Painter {
  int width = 0, height = 0;
  Rgba8 blank;
  std::function<void(PixelBuffer&, int y0, int y1)> paintRows;
  PixelBuffer Whole() const;
};

using SpriteGenerator = std::function<SpriteDefinition()>;

class SpriteLibrary {
 public:
  // The named sprite, generated now if it was not yet; an empty sprite for an unknown name.
  static Sprite Get(const std::string& name);
  static bool Has(const std::string& name);
  // Adds or replaces a generator; a sprite already made from the old one is dropped.
  static void RegisterGenerator(const std::string& name, SpriteGenerator generator);
  // Adds or replaces a sprite painted a band of rows at a time (see Painter), so that its load
  // steps stay short; `border` is its nine-slice border on every side (0: not sliced).
  static void RegisterPainter(const std::string& name, Painter painter, float pixelsPerUnit = 100, float border = 0);
  // Adds a ready sprite under a name.
  static void Add(const std::string& name, Sprite sprite);
  // Generates every registered sprite not made yet.
  static void GenerateAll();
  // The load steps that make every sprite not made yet, for a scene recipe's background load: a
  // band of a painted sprite's rows each (under a millisecond), or a whole registered generator.
  static std::vector<std::function<void()>> LoadSteps();
  static std::vector<std::string> Names();
};

// The generators themselves, for custom variants.
namespace pixels {
// Coverage of a pixel by a shape edge at signed distance d (pixels, negative inside): 1 px
// anti-aliasing.
float Coverage(float signedDistance);
PixelBuffer Circle(int size, Rgba8 color = {255, 255, 255, 255});
// thickness: of the ring, as a fraction of the radius.
PixelBuffer Ring(int size, float thickness, Rgba8 color = {255, 255, 255, 255});
PixelBuffer Coin(int size);
PixelBuffer RoundedRect(int width, int height, float radius, Rgba8 color = {255, 255, 255, 255});
PixelBuffer RoundedRectOutline(int width, int height, float radius, float thickness,
                               Rgba8 color = {255, 255, 255, 255});
// Alpha falls from the centre to the edge as (1 - r)^falloff.
PixelBuffer Glow(int size, float falloff);
// The same pictures as painters.
Painter CirclePainter(int size, Rgba8 color = {255, 255, 255, 255});
Painter RingPainter(int size, float thickness, Rgba8 color = {255, 255, 255, 255});
Painter CoinPainter(int size);
Painter RoundedRectPainter(int width, int height, float radius, Rgba8 color = {255, 255, 255, 255});
Painter RoundedRectOutlinePainter(int width, int height, float radius, float thickness,
                                  Rgba8 color = {255, 255, 255, 255});
Painter GlowPainter(int size, float falloff);
Painter SolidPainter(int width, int height, Rgba8 color);
}  // namespace pixels

}  // namespace eng
