/*
 * Paints discs by asking a small colour function, the shader, about points inside the unit circle.
 * A recipe's generator name picks the shader builder, which reads the JSON parameters once and
 * captures the results by value, so painting never goes back to the JSON. PaintDiscRows does the
 * sampling, lighting and edge blending for every shader. RecordSpritePainter keeps the shader, the
 * image and the next row between calls, and GenerateRecordSprite is that same painter run in one
 * go.
 */
#include "progression/shop_sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "services/assets/record_json.h"

namespace game {

// Coordinates outside the picture read as transparent instead of indexing past the pixels. In a
// 64-wide image, (3, 2) starts at byte (2 * 64 + 3) * 4 = 524.
eng::Color RgbaImage::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return eng::Color::Clear();
  const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// These names have to match the comparisons in PatternShader, where an unmatched name draws as
// solid.
const std::vector<std::string_view>& ShopItemPatterns() {
  static const std::vector<std::string_view> patterns = {"solid",   "ring",   "target", "half",
                                                         "striped", "checker", "dotted", "swirl",
                                                         "star",    "sun",     "flower", "gem"};
  return patterns;
}

namespace {
constexpr float kTwoPi = 2.0f * eng::kPi;

// Colour of the disc's inside at (u, v) in -1..1 (v up), radius r, angle a in 0..2pi.
using Shader = std::function<eng::Color(float u, float v, float r, float a)>;

// Clamped because a factor above 1 can push a bright channel past the range; alpha is left as it
// is.
eng::Color Shade(eng::Color c, float factor) {
  return {eng::mathf::Clamp01(c.r * factor), eng::mathf::Clamp01(c.g * factor), eng::mathf::Clamp01(c.b * factor),
          c.a};
}

// Floor rather than truncation keeps bands even across zero: -0.5 goes to -1 (odd) and 0.5 to 0
// (even), where truncating would merge both into one double-width band.
bool Odd(float x) { return (static_cast<long>(std::floor(x)) & 1) != 0; }

// Paints rows [y0, y1) of a disc of the shader into img (size x size, cleared): 3x3 supersampling,
// a darker rim and a soft top-left light. Rows are independent, so a picture can be painted a band
// at a time and come out the same.
void PaintDiscRows(RgbaImage& img, const Shader& shader, int y0, int y1) {
  const int size = img.width;
  constexpr int kSamples = 3;
  // The rim is 6% of the radius, but at least 1.25 pixels, so it still shows on small pictures: at
  // size 32 it starts at 1 - 2.5 / 32, about 0.92, and at size 100 at 0.94.
  const float rimStart = 1.0f - std::max(0.06f, 2.5f / static_cast<float>(size));
  for (int y = y0; y < y1; ++y)
    for (int x = 0; x < size; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
          float u = ((static_cast<float>(x) + (sx + 0.5f) / kSamples) / static_cast<float>(size)) * 2.0f - 1.0f;
          float v = 1.0f - ((static_cast<float>(y) + (sy + 0.5f) / kSamples) / static_cast<float>(size)) * 2.0f;
          float radius = std::sqrt(u * u + v * v);
          // Skipped samples add no alpha, which is what makes the edge soft.
          if (radius > 1.0f) continue;
          float angle = std::atan2(v, u);
          // atan2 gives -pi..pi while shaders expect 0..2pi; straight down turns from -pi/2 into
          // 3pi/2.
          if (angle < 0) angle += kTwoPi;
          eng::Color c = shader(u, v, radius, angle);
          // About 1.07 at the top left edge (u -0.7, v 0.7) and 0.93 at the opposite one.
          float light = 1.0f + 0.10f * (v - u) * 0.5f;
          if (radius > rimStart) light *= 0.78f;
          c = Shade(c, light);
          // Premultiplied sums, so that partly covered edge pixels keep their colour.
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      // Leaves the cleared pixel transparent and avoids dividing by zero below.
      if (a <= 0) continue;
      std::uint8_t* p = &img.pixels[(static_cast<std::size_t>(y) * size + x) * 4];
      // Dividing by the alpha sum undoes the premultiplying. With three of nine opaque samples
      // inside, the colour is the mean of those three and alpha is 3 / 9 * 255 = 85.
      p[0] = static_cast<std::uint8_t>(std::lround(r / a * 255.0f));
      p[1] = static_cast<std::uint8_t>(std::lround(g / a * 255.0f));
      p[2] = static_cast<std::uint8_t>(std::lround(b / a * 255.0f));
      p[3] = static_cast<std::uint8_t>(std::lround(a / (kSamples * kSamples) * 255.0f));
    }
}

RgbaImage ClearedImage(int size) {
  // A request for 4 pixels yields an 8 x 8 image, so callers must take the size from the image and
  // not from their argument.
  size = std::clamp(size, 8, 1024);
  RgbaImage img;
  img.width = img.height = size;
  img.pixels.assign(static_cast<std::size_t>(size) * size * 4, 0);
  return img;
}

RgbaImage RenderDisc(int size, const Shader& shader) {
  RgbaImage img = ClearedImage(size);
  PaintDiscRows(img, shader, 0, img.height);
  return img;
}

// A missing key, a value that is not a string and a string that does not parse all give the
// fallback.
eng::Color ColorParameter(const nlohmann::json& parameters, const char* key, eng::Color fallback) {
  auto it = parameters.find(key);
  if (it == parameters.end() || !it->is_string()) return fallback;
  return records::ParseColor(it->get<std::string>()).value_or(fallback);
}

std::vector<eng::Color> Colors(const nlohmann::json& parameters) {
  std::vector<eng::Color> colors;
  auto it = parameters.find("colors");
  if (it != parameters.end() && it->is_array())
    for (auto& c : *it)
      if (c.is_string())
        if (auto parsed = records::ParseColor(c.get<std::string>())) colors.push_back(*parsed);
  if (colors.empty()) colors.push_back(eng::Color::White());
  if (colors.size() < 2) colors.push_back(Shade(colors[0], 0.7f));
  return colors;
}

// c0 is the base and c1 the pattern colour. Several patterns divide by n, so it must not be zero;
// ShopItemShader clamps it to 2..24.
Shader PatternShader(std::string_view pattern, eng::Color c0, eng::Color c1, int n) {
  const float count = static_cast<float>(n);
  if (pattern == "ring")
    return [=](float, float, float r, float) { return r < 0.58f ? c1 : c0; };
  // With count 6 each ring is 1/6 of the radius wide: r = 0.25 gives 1.5, an odd band, so c1.
  if (pattern == "target")
    return [=](float, float, float r, float) { return Odd(r * count) ? c1 : c0; };
  if (pattern == "half")
    return [=](float u, float v, float, float) { return u + v * 0.35f < 0 ? c0 : c1; };
  // (u + v) * 0.7071 is the distance along the diagonal. Adding 0.5 centres a base-coloured stripe
  // on the middle; with count 6 it spans -1/6 to 1/6.
  if (pattern == "striped")
    return [=](float u, float v, float, float) { return Odd((u + v) * 0.7071f * count * 0.5f + 0.5f) ? c1 : c0; };
  if (pattern == "checker")
    return [=](float u, float v, float, float) {
      return Odd(u * count * 0.5f) != Odd(v * count * 0.5f) ? c1 : c0;
    };
  if (pattern == "dotted")
    return [=](float u, float v, float r, float) {
      if (r < 0.42f) return c0;  // a clear middle for the number
      float cell = 2.0f / count;
      // The centre of the grid cell holding this point. A dot's radius is 0.3 of a cell (0.09 is
      // its square), so 0.1 at count 6.
      float cu = (std::floor(u / cell) + 0.5f) * cell, cv = (std::floor(v / cell) + 0.5f) * cell;
      float du = u - cu, dv = v - cv;
      return du * du + dv * dv < cell * cell * 0.09f ? c1 : c0;
    };
  if (pattern == "swirl")
    // 2 x count half-turns around the circle keeps the bands seamless where the angle wraps.
    return [=](float, float, float r, float a) { return Odd(a / kTwoPi * 2.0f * count + r * 2.5f) ? c1 : c0; };
  if (pattern == "star")
    return [=](float, float, float r, float a) {
      // Fold the angle into half a point's sector (a point straight up), then test the side of the
      // straight edge from the outer point to the inner corner.
      const float sector = kTwoPi / count;
      // Adding a full turn keeps the fmod argument positive. With 5 points the sector is 72
      // degrees: an angle of 150 becomes 420, then 60, and folds to 12.
      float phi = std::fmod(a - eng::kPi * 0.5f + kTwoPi, sector);
      if (phi > sector * 0.5f) phi = sector - phi;
      const float outer = 0.86f, inner = 0.42f;
      float px = r * std::cos(phi), py = r * std::sin(phi);
      float ex = inner * std::cos(sector * 0.5f) - outer, ey = inner * std::sin(sector * 0.5f);
      // The sign of a cross product tells the side of the edge; the disc's centre gives a positive
      // value, so the inside of the star is c1.
      return ex * py - ey * (px - outer) >= 0 ? c1 : c0;
    };
  if (pattern == "sun")
    return [=](float, float, float r, float a) {
      if (r < 0.5f) return c1;
      return Odd(a / kTwoPi * count * 2.0f) ? Shade(c0, 0.85f) : c0;
    };
  if (pattern == "flower")
    return [=](float, float, float r, float a) {
      if (r < 0.3f) return c0;
      // The petal edge swings between 0.55 and 0.95. Taking the absolute value gives count petals
      // and joins up at the angle wrap for odd counts too.
      float petal = 0.55f + 0.4f * std::fabs(std::cos(a * count * 0.5f));
      return r < petal ? c1 : c0;
    };
  if (pattern == "gem")
    return [=](float, float, float r, float a) {
      float facet = std::floor(a / kTwoPi * count);
      // A straight-sided polygon: 0.45 at the middle of a facet, growing to about 0.52 at the
      // corners with count 6.
      float inner = 0.45f / std::cos((std::fmod(a, kTwoPi / count) - eng::kPi / count));
      if (r < inner) return c1;
      // Steps of 0.37, wrapped at 1, give neighbouring facets clearly different shades: 0.8, 0.93,
      // 1.06, then 0.84.
      return Shade(c0, 0.8f + 0.35f * std::fmod(facet * 0.37f, 1.0f));
    };
  return [=](float, float, float r, float) { return r < 0.8f ? c0 : Shade(c0, 0.92f); };  // solid
}

Shader ShopItemShader(const nlohmann::json& parameters) {
  // value() throws on JSON that is not an object, so anything else is read as an empty one.
  const nlohmann::json& p = parameters.is_object() ? parameters : nlohmann::json::object();
  std::string pattern = p.value("pattern", std::string("solid"));
  int count = 6;
  // A fraction such as 7.5 is ignored and leaves 6, while 40 is accepted and then clamped to 24.
  if (auto it = p.find("count"); it != p.end() && it->is_number_integer()) count = it->get<int>();
  count = std::clamp(count, 2, 24);
  auto colors = Colors(p);
  return PatternShader(pattern, colors[0], colors[1], count);
}

// The shader is flat, but PaintDiscRows still adds its light and darker rim.
Shader CircleShader(const nlohmann::json& parameters) {
  eng::Color color = parameters.is_object() ? ColorParameter(parameters, "color", eng::Color::White())
                                            : eng::Color::White();
  return [=](float, float, float, float) { return color; };
}

Shader CoinShader(const nlohmann::json& parameters) {
  const nlohmann::json& p = parameters.is_object() ? parameters : nlohmann::json::object();
  eng::Color face = ColorParameter(p, "face", {1.0f, 0.78f, 0.24f, 1});
  eng::Color rim = ColorParameter(p, "rim", {0.79f, 0.54f, 0.07f, 1});
  return [=](float u, float v, float r, float) {
    if (r > 0.78f) return rim;
    if (r > 0.68f) return face;
    // An embossed bar across the face.
    return std::fabs(u) < 0.12f && std::fabs(v) < 0.42f ? rim : face;
  };
}

// The shader of a recipe; empty for a generator we do not know.
Shader RecordShader(const GeneratedContent& recipe) {
  if (recipe.Generator == "shop_item") return ShopItemShader(recipe.Parameters);
  if (recipe.Generator == "circle") return CircleShader(recipe.Parameters);
  if (recipe.Generator == "coin") return CoinShader(recipe.Parameters);
  return {};
}
}  // namespace

RgbaImage GenerateShopItemSprite(const nlohmann::json& parameters, int size) {
  return RenderDisc(size, ShopItemShader(parameters));
}

RgbaImage GenerateCircleSprite(const nlohmann::json& parameters, int size) {
  return RenderDisc(size, CircleShader(parameters));
}

RgbaImage GenerateCoinSprite(const nlohmann::json& parameters, int size) { return RenderDisc(size, CoinShader(parameters)); }

bool GenerateRecordSprite(const GeneratedContent& recipe, int size, RgbaImage& out) {
  out = {};
  // Going through the painter keeps whole and banded pictures identical.
  RecordSpritePainter painter(recipe, size);
  if (!painter.known()) return false;
  // size() is the clamped size, so this single call covers every row.
  painter.PaintRows(painter.size());
  out = painter.TakeImage();
  return true;
}

// Held by pointer so that the shader type stays out of the header.
struct RecordSpritePainter::Work {
  Shader shader;
};

RecordSpritePainter::RecordSpritePainter(const GeneratedContent& recipe, int size) {
  Shader shader = RecordShader(recipe);
  // An unknown generator leaves _work null and the image 0 x 0: known() is false, done() is true
  // and PaintRows returns 0.
  if (!shader) return;
  _work = std::make_unique<Work>(Work{std::move(shader)});
  _image = ClearedImage(size);
}

// Defaulted here and not in the header, because destroying or replacing the unique_ptr needs Work
// to be a complete type.
RecordSpritePainter::~RecordSpritePainter() = default;
RecordSpritePainter::RecordSpritePainter(RecordSpritePainter&&) noexcept = default;
RecordSpritePainter& RecordSpritePainter::operator=(RecordSpritePainter&&) noexcept = default;

int RecordSpritePainter::PaintRows(int rows) {
  if (!_work || rows <= 0) return 0;
  // The last band may be short: at row 60 of 64, a request for 10 paints 4 and returns 4.
  const int end = std::min(_image.height, _nextRow + rows);
  PaintDiscRows(_image, _work->shader, _nextRow, end);
  const int painted = end - _nextRow;
  _nextRow = end;
  return painted;
}

}  // namespace game
