/*
 * Draws simple shapes procedurally and serves them as named sprites, made on first request. A
 * painter fills any range of rows on its own, turning signed distances (negative inside the shape)
 * into alpha, so an image can be painted whole or band by band with the same result. One map of
 * entries holds a generator, an optional painter and the finished sprite for each name. Get and
 * GenerateAll run the generator in one go, while LoadSteps splits the same work into small calls
 * that must run in the order returned. Registering a name again resets its entry, and steps
 * already handed out for the old painter then do nothing.
 */
#include "platform/render/sprite_library.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <utility>

namespace eng {
namespace pixels {
namespace {

// Straight-alpha "over": paints `src` with coverage `k` onto `dst`.
void Over(Rgba8& dst, Rgba8 src, float k) {
  float sa = src.a / 255.0f * std::clamp(k, 0.0f, 1.0f);
  // Leaving here also keeps the division by oa below from being 0 / 0 when both pixels are
  // transparent.
  if (sa <= 0) return;
  float da = dst.a / 255.0f;
  float oa = sa + da * (1 - sa);
  auto mix = [&](std::uint8_t s, std::uint8_t d) {
    // Colours are weighted by their alpha and divided by the resulting one. White at k = 0.5 over
    // opaque black: sa = 0.5, oa = 1, so 255 * 0.5 + 0.5 gives 128.
    return static_cast<std::uint8_t>(std::clamp((s * sa + d * da * (1 - sa)) / oa + 0.5f, 0.0f, 255.0f));
  };
  dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), static_cast<std::uint8_t>(oa * 255.0f + 0.5f)};
}

// Calls f(pixel, px, py) for every pixel of rows [y0, y1), px/py the pixel centre relative to the
// image centre (y up).
template <class F>
void ForEachPixel(PixelBuffer& img, int y0, int y1, F&& f) {
  const float cx = img.width * 0.5f, cy = img.height * 0.5f;
  // The rows are clamped to the image, so a caller's last band may run past the bottom.
  for (int y = std::max(y0, 0); y < std::min(y1, img.height); ++y)
    for (int x = 0; x < img.width; ++x) f(img.at(x, y), x + 0.5f - cx, cy - (y + 0.5f));
}

// Signed distance to the edge: folds the point into one quadrant and measures from the centre of
// the corner circle. With half sizes 47.5 and radius 30, the point (47.5, 0) gives qx = 30, qy =
// -17.5 and so 30 + 0 - 30 = 0, right on the edge. The radius must not exceed either half size.
float RoundedRectDistance(float px, float py, float halfW, float halfH, float radius) {
  float qx = std::fabs(px) - (halfW - radius), qy = std::fabs(py) - (halfH - radius);
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Signed distance to a five-pointed star with one tip up at radius r and its notches at radius r *
// rf. The mirrorings fold the plane until a single edge, from tip to notch, stands for all ten;
// their order matters, as each works on the result of the one before.
float StarDistance(float px, float py, float r, float rf) {
  const float k1x = 0.809016994f, k1y = -0.587785252f;
  const float k2x = -k1x, k2y = k1y;
  px = std::fabs(px);
  float d1 = std::max(k1x * px + k1y * py, 0.0f);
  px -= 2 * d1 * k1x;
  py -= 2 * d1 * k1y;
  float d2 = std::max(k2x * px + k2y * py, 0.0f);
  px -= 2 * d2 * k2x;
  py -= 2 * d2 * k2y;
  px = std::fabs(px);
  py -= r;
  float bax = rf * -k1y, bay = rf * k1x - 1;
  // Position of the nearest point along the edge, kept between the tip (0) and the notch (r).
  float h = std::clamp((px * bax + py * bay) / (bax * bax + bay * bay), 0.0f, r);
  float dx = px - bax * h, dy = py - bay * h;
  // The side of the edge the point is on gives the sign: at the star's centre py is -r here, so s
  // is negative, meaning inside.
  float s = py * bax - px * bay;
  return std::hypot(dx, dy) * (s > 0 ? 1.0f : -1.0f);
}

}  // namespace

// Turns a signed distance in pixels into an antialiased edge one pixel wide: 1 at -0.5 and below,
// 0.5 on the edge, 0 from 0.5 up.
float Coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

Painter CirclePainter(int size, Rgba8 color) {
  // The one pixel margin lets the soft edge end inside the image: at size 256 the radius is 127
  // and coverage reaches 0 at 127.5, before the border at 128.
  const float r = size * 0.5f - 1.0f;
  return {size, size, {color.r, color.g, color.b, 0}, [=](PixelBuffer& img, int y0, int y1) {
            ForEachPixel(img, y0, y1, [&](Rgba8& p, float x, float y) {
              // Pixels outside keep the colour with zero alpha, so filtering the texture does not
              // bleed another colour into the edge.
              p = color;
              p.a = static_cast<std::uint8_t>(color.a * Coverage(std::hypot(x, y) - r) + 0.5f);
            });
          }};
}

Painter RingPainter(int size, float thickness, Rgba8 color) {
  // Thickness is a fraction of the outer radius: 256 and 0.16 give r = 127 and an inner radius of
  // about 106.7.
  const float r = size * 0.5f - 1.0f, inner = r * (1 - std::clamp(thickness, 0.01f, 1.0f));
  return {size, size, {color.r, color.g, color.b, 0}, [=](PixelBuffer& img, int y0, int y1) {
            ForEachPixel(img, y0, y1, [&](Rgba8& p, float x, float y) {
              float d = std::hypot(x, y);
              // The smaller of "inside the outer circle" and "outside the inner one" leaves just
              // the band between them.
              float k = std::min(Coverage(d - r), Coverage(inner - d));
              p = color;
              p.a = static_cast<std::uint8_t>(color.a * k + 0.5f);
            });
          }};
}

Painter CoinPainter(int size) {
  const Rgba8 rim{196, 128, 18, 255};
  const float r = size * 0.5f - 1.0f;
  return {size, size, {rim.r, rim.g, rim.b, 0}, [=](PixelBuffer& img, int y0, int y1) {
            const Rgba8 face{252, 196, 48, 255}, faceLight{255, 226, 112, 255}, line{214, 150, 26, 255},
                mark{226, 158, 30, 255}, shine{255, 246, 200, 255};
            // Layers go from back to front, each blended over what the pixel already holds. The
            // rows must therefore start out blank and be painted once; a second pass would thicken
            // the soft edges.
            ForEachPixel(img, y0, y1, [&](Rgba8& p, float x, float y) {
              float d = std::hypot(x, y);
              Over(p, rim, Coverage(d - r));
              // The face is lighter towards the top, as if lit from above.
              float t = std::clamp(0.5f + y / (2 * r), 0.0f, 1.0f);
              Rgba8 f{static_cast<std::uint8_t>(face.r + (faceLight.r - face.r) * t),
                      static_cast<std::uint8_t>(face.g + (faceLight.g - face.g) * t),
                      static_cast<std::uint8_t>(face.b + (faceLight.b - face.b) * t), 255};
              Over(p, f, Coverage(d - r * 0.84f));
              float ringHalf = r * 0.03f;
              Over(p, line, Coverage(std::fabs(d - r * 0.68f) - ringHalf));
              // Adding to y moves the star down by 4% of the radius, since y points up.
              Over(p, mark, Coverage(StarDistance(x, y + r * 0.04f, r * 0.44f, 0.5f)));
              // A soft highlight arc at the upper left of the rim.
              float angle = std::atan2(y, x) * kRad2Deg;
              // Strongest at 125 degrees and gone at 85 and 165, well away from the jump of atan2
              // at 180.
              float arc = std::clamp(1.0f - std::fabs(angle - 125.0f) / 40.0f, 0.0f, 1.0f);
              Over(p, shine, 0.55f * arc * Coverage(std::fabs(d - r * 0.92f) - r * 0.025f));
            });
          }};
}

Painter RoundedRectPainter(int width, int height, float radius, Rgba8 color) {
  return {width, height, {color.r, color.g, color.b, 0}, [=](PixelBuffer& img, int y0, int y1) {
            ForEachPixel(img, y0, y1, [&](Rgba8& p, float x, float y) {
              // The half pixel inset puts the outermost pixel centres exactly on the straight
              // edges: for width 96 both are at 47.5, which gives half coverage there.
              float d = RoundedRectDistance(x, y, width * 0.5f - 0.5f, height * 0.5f - 0.5f, radius);
              p = color;
              p.a = static_cast<std::uint8_t>(color.a * Coverage(d) + 0.5f);
            });
          }};
}

Painter RoundedRectOutlinePainter(int width, int height, float radius, float thickness, Rgba8 color) {
  return {width, height, {color.r, color.g, color.b, 0}, [=](PixelBuffer& img, int y0, int y1) {
            ForEachPixel(img, y0, y1, [&](Rgba8& p, float x, float y) {
              float d = RoundedRectDistance(x, y, width * 0.5f - 0.5f, height * 0.5f - 0.5f, radius);
              p = color;
              // The second term is the coverage outside a copy of the shape shrunk by the
              // thickness, so what stays is a band reaching inwards from the edge.
              p.a = static_cast<std::uint8_t>(color.a * std::min(Coverage(d), Coverage(-d - thickness)) + 0.5f);
            });
          }};
}

Painter GlowPainter(int size, float falloff) {
  const float r = size * 0.5f;
  return {size, size, {255, 255, 255, 0}, [=](PixelBuffer& img, int y0, int y1) {
            ForEachPixel(img, y0, y1, [&](Rgba8& p, float x, float y) {
              // 1 at the centre, falling linearly to 0 at the radius. The exponent shapes it:
              // halfway out, 1.6 gives alpha 84 and 0.6 gives 168. Only alpha is written, as the
              // blank is already white.
              float t = std::clamp(1.0f - std::hypot(x, y) / r, 0.0f, 1.0f);
              p.a = static_cast<std::uint8_t>(255.0f * std::pow(t, falloff) + 0.5f);
            });
          }};
}

Painter SolidPainter(int width, int height, Rgba8 color) {
  // The blank colour is the whole picture, so there is nothing left to paint.
  return {width, height, color, [](PixelBuffer&, int, int) {}};
}

PixelBuffer Circle(int size, Rgba8 color) { return CirclePainter(size, color).Whole(); }
PixelBuffer Ring(int size, float thickness, Rgba8 color) { return RingPainter(size, thickness, color).Whole(); }
PixelBuffer Coin(int size) { return CoinPainter(size).Whole(); }
PixelBuffer RoundedRect(int width, int height, float radius, Rgba8 color) {
  return RoundedRectPainter(width, height, radius, color).Whole();
}
PixelBuffer RoundedRectOutline(int width, int height, float radius, float thickness, Rgba8 color) {
  return RoundedRectOutlinePainter(width, height, radius, thickness, color).Whole();
}
PixelBuffer Glow(int size, float falloff) { return GlowPainter(size, falloff).Whole(); }

}  // namespace pixels

PixelBuffer Painter::Whole() const {
  PixelBuffer img(width, height, blank);
  // Without a paint function the image stays filled with the blank colour.
  if (paintRows) paintRows(img, 0, height);
  return img;
}

namespace {

// Under a millisecond of the costliest built-in's painting (the coin) on a desktop core.
constexpr int kPixelsPerLoadStep = 8192;

// A built-in sprite: its painter and how it is sliced and sized.
struct Painted {
  Painter painter;
  float pixelsPerUnit = 100;
  float border = 0;  // nine-slice border on every side, 0 for none

  SpriteDefinition Definition(PixelBuffer pixels) const {
    SpriteDefinition d;
    d.pixels = std::move(pixels);
    d.pixelsPerUnit = pixelsPerUnit;
    d.borderLeft = d.borderRight = d.borderTop = d.borderBottom = border;
    return d;
  }
};

// An entry is either waiting (made is false, sprite empty) or made. One added as a finished sprite
// has no generator and no painter.
struct Entry {
  SpriteGenerator generator;
  // Built-ins keep their painter too, so that a load step can paint them a band at a time.
  std::shared_ptr<const Painted> painted;
  Sprite sprite;
  bool made = false;
};

void AddPainted(std::map<std::string, Entry>& entries, const std::string& name, Painted painted) {
  // Every registration gets a new shared object; pending load steps compare this pointer to see
  // whether theirs is still the current one.
  auto shared = std::make_shared<const Painted>(std::move(painted));
  Entry& e = entries[name];
  e.painted = shared;
  e.generator = [shared] { return shared->Definition(shared->painter.Whole()); };
  e.sprite = {};
  e.made = false;
}

std::map<std::string, Entry>& Entries() {
  static std::map<std::string, Entry> entries = [] {
    std::map<std::string, Entry> e;
    AddPainted(e, "Circle", {pixels::CirclePainter(256), 256});
    AddPainted(e, "Ring", {pixels::RingPainter(256, 0.16f), 256});
    AddPainted(e, "Coin", {pixels::CoinPainter(256), 256});
    AddPainted(e, "Glow", {pixels::GlowPainter(128, 1.6f), 128});
    AddPainted(e, "Dot", {pixels::GlowPainter(32, 0.6f), 32});
    AddPainted(e, "Square", {pixels::SolidPainter(8, 8, {255, 255, 255, 255}), 8});
    // The 32 pixel border is wider than the radius of 30, so the rounded corners lie wholly in the
    // corner slices and are not stretched.
    AddPainted(e, "Panel", {pixels::RoundedRectPainter(96, 96, 30), 100, 32});
    AddPainted(e, "PanelOutline", {pixels::RoundedRectOutlinePainter(96, 96, 30, 5), 100, 32});
    return e;
  }();
  return entries;
}

void Make(const std::string& name, Entry& e, SpriteDefinition d) {
  // Nine-slice sprites are drawn near their size; no smaller levels, so borders stay exact.
  const bool sliced = d.borderLeft > 0 || d.borderRight > 0 || d.borderTop > 0 || d.borderBottom > 0;
  auto tex = std::make_shared<Texture>(name, std::move(d.pixels), !sliced);
  // The generator makes the same pixels again, so the texture need not keep them once uploaded.
  tex->SetSource([generator = e.generator] { return generator().pixels; });
  Sprite s = Sprite::FromTexture(tex, d.pixelsPerUnit, d.pivot);
  s.name = name;
  s.borderLeft = d.borderLeft;
  s.borderBottom = d.borderBottom;
  s.borderRight = d.borderRight;
  s.borderTop = d.borderTop;
  // The entry counts as made only from here on; if the generator throws, it stays waiting and can
  // be tried again.
  e.sprite = std::move(s);
  e.made = true;
}

void Make(const std::string& name, Entry& e) {
  // A finished sprite is never made twice, and an entry with an empty generator keeps its empty
  // sprite.
  if (e.made || !e.generator) return;
  Make(name, e, e.generator());
}

// The load steps of a built-in: a band of rows each, the last one also making the texture. A step
// whose sprite was made meanwhile (asked for early) or given another generator does nothing.
void AddPaintSteps(const std::string& name, const std::shared_ptr<const Painted>& painted,
                   std::vector<std::function<void()>>& steps) {
  const Painter& painter = painted->painter;
  // A width of 256 gives 32 rows a step, so 8 steps for 256 rows. The outer max keeps the loop
  // advancing for images wider than the pixel budget.
  const int rows = std::max(1, kPixelsPerLoadStep / std::max(1, painter.width));
  // Shared by all steps of this sprite and allocated by the first that paints, so queued steps
  // hold no pixels.
  auto canvas = std::make_shared<PixelBuffer>();
  for (int y0 = 0; y0 < std::max(painter.height, 1); y0 += rows) {
    const bool last = y0 + rows >= painter.height;
    steps.push_back([name, painted, canvas, y0, rows, last] {
      // Looked up anew each time, since the entry may have changed between steps.
      auto it = Entries().find(name);
      if (it == Entries().end() || it->second.made || it->second.painted != painted) {
        *canvas = {};
        return;
      }
      const Painter& p = painted->painter;
      if (canvas->empty()) *canvas = PixelBuffer(p.width, p.height, p.blank);
      if (p.paintRows) p.paintRows(*canvas, y0, y0 + rows);
      // The exchange hands the pixels over and leaves the shared canvas empty.
      if (last) Make(name, it->second, painted->Definition(std::exchange(*canvas, {})));
    });
  }
}

}  // namespace

// Makes the sprite if needed, which can take a while on first use. An unknown name gives an empty
// sprite.
Sprite SpriteLibrary::Get(const std::string& name) {
  auto& entries = Entries();
  auto it = entries.find(name);
  if (it == entries.end()) return {};
  Make(name, it->second);
  return it->second.sprite;
}

// True for registered names even before their sprite is made.
bool SpriteLibrary::Has(const std::string& name) { return Entries().count(name) != 0; }

void SpriteLibrary::RegisterPainter(const std::string& name, Painter painter, float pixelsPerUnit, float border) {
  AddPainted(Entries(), name, {std::move(painter), pixelsPerUnit, border});
}

void SpriteLibrary::RegisterGenerator(const std::string& name, SpriteGenerator generator) {
  Entry& e = Entries()[name];
  e.generator = std::move(generator);
  // Dropping the painter stops its pending paint steps and makes LoadSteps treat this entry as one
  // single step.
  e.painted = nullptr;
  e.sprite = {};
  e.made = false;
}

void SpriteLibrary::Add(const std::string& name, Sprite sprite) {
  Entry& e = Entries()[name];
  // With no generator, Make leaves the given sprite alone.
  e.generator = nullptr;
  e.painted = nullptr;
  e.sprite = std::move(sprite);
  e.made = true;
}

void SpriteLibrary::GenerateAll() {
  for (auto& [name, e] : Entries()) Make(name, e);
}

std::vector<std::function<void()>> SpriteLibrary::LoadSteps() {
  std::vector<std::function<void()>> steps;
  for (auto& [name, e] : Entries()) {
    // Sprites already made need no step, so the list reflects the moment of the call.
    if (e.made) continue;
    if (e.painted)
      AddPaintSteps(name, e.painted, steps);
    else
      steps.push_back([n = name] { Get(n); });
  }
  return steps;
}

std::vector<std::string> SpriteLibrary::Names() {
  std::vector<std::string> names;
  // Names come out sorted, as the map keeps them, whether made or not.
  for (auto& [name, e] : Entries()) names.push_back(name);
  return names;
}

}  // namespace eng
