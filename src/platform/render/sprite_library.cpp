#include "platform/render/sprite_library.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace eng {
namespace pixels {
namespace {

// Straight-alpha "over": paints `src` with coverage `k` onto `dst`.
void Over(Rgba8& dst, Rgba8 src, float k) {
  float sa = src.a / 255.0f * std::clamp(k, 0.0f, 1.0f);
  if (sa <= 0) return;
  float da = dst.a / 255.0f;
  float oa = sa + da * (1 - sa);
  auto mix = [&](std::uint8_t s, std::uint8_t d) {
    return static_cast<std::uint8_t>(std::clamp((s * sa + d * da * (1 - sa)) / oa + 0.5f, 0.0f, 255.0f));
  };
  dst = {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), static_cast<std::uint8_t>(oa * 255.0f + 0.5f)};
}

// Calls f(x, y, px, py) for every pixel, px/py the pixel centre relative to the image centre
// (y up).
template <class F>
void ForEachPixel(PixelBuffer& img, F&& f) {
  const float cx = img.width * 0.5f, cy = img.height * 0.5f;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) f(img.at(x, y), x + 0.5f - cx, cy - (y + 0.5f));
}

float RoundedRectDistance(float px, float py, float halfW, float halfH, float radius) {
  float qx = std::fabs(px) - (halfW - radius), qy = std::fabs(py) - (halfH - radius);
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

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
  float h = std::clamp((px * bax + py * bay) / (bax * bax + bay * bay), 0.0f, r);
  float dx = px - bax * h, dy = py - bay * h;
  float s = py * bax - px * bay;
  return std::hypot(dx, dy) * (s > 0 ? 1.0f : -1.0f);
}

}  // namespace

float Coverage(float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); }

PixelBuffer Circle(int size, Rgba8 color) {
  PixelBuffer img(size, size, {color.r, color.g, color.b, 0});
  const float r = size * 0.5f - 1.0f;
  ForEachPixel(img, [&](Rgba8& p, float x, float y) {
    p = color;
    p.a = static_cast<std::uint8_t>(color.a * Coverage(std::hypot(x, y) - r) + 0.5f);
  });
  return img;
}

PixelBuffer Ring(int size, float thickness, Rgba8 color) {
  PixelBuffer img(size, size, {color.r, color.g, color.b, 0});
  const float r = size * 0.5f - 1.0f, inner = r * (1 - std::clamp(thickness, 0.01f, 1.0f));
  ForEachPixel(img, [&](Rgba8& p, float x, float y) {
    float d = std::hypot(x, y);
    float k = std::min(Coverage(d - r), Coverage(inner - d));
    p = color;
    p.a = static_cast<std::uint8_t>(color.a * k + 0.5f);
  });
  return img;
}

PixelBuffer Coin(int size) {
  const Rgba8 rim{196, 128, 18, 255}, face{252, 196, 48, 255}, faceLight{255, 226, 112, 255},
      line{214, 150, 26, 255}, mark{226, 158, 30, 255}, shine{255, 246, 200, 255};
  PixelBuffer img(size, size, {rim.r, rim.g, rim.b, 0});
  const float r = size * 0.5f - 1.0f;
  ForEachPixel(img, [&](Rgba8& p, float x, float y) {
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
    Over(p, mark, Coverage(StarDistance(x, y + r * 0.04f, r * 0.44f, 0.5f)));
    // A soft highlight arc at the upper left of the rim.
    float angle = std::atan2(y, x) * kRad2Deg;
    float arc = std::clamp(1.0f - std::fabs(angle - 125.0f) / 40.0f, 0.0f, 1.0f);
    Over(p, shine, 0.55f * arc * Coverage(std::fabs(d - r * 0.92f) - r * 0.025f));
  });
  return img;
}

PixelBuffer RoundedRect(int width, int height, float radius, Rgba8 color) {
  PixelBuffer img(width, height, {color.r, color.g, color.b, 0});
  ForEachPixel(img, [&](Rgba8& p, float x, float y) {
    float d = RoundedRectDistance(x, y, width * 0.5f - 0.5f, height * 0.5f - 0.5f, radius);
    p = color;
    p.a = static_cast<std::uint8_t>(color.a * Coverage(d) + 0.5f);
  });
  return img;
}

PixelBuffer RoundedRectOutline(int width, int height, float radius, float thickness, Rgba8 color) {
  PixelBuffer img(width, height, {color.r, color.g, color.b, 0});
  ForEachPixel(img, [&](Rgba8& p, float x, float y) {
    float d = RoundedRectDistance(x, y, width * 0.5f - 0.5f, height * 0.5f - 0.5f, radius);
    p = color;
    p.a = static_cast<std::uint8_t>(color.a * std::min(Coverage(d), Coverage(-d - thickness)) + 0.5f);
  });
  return img;
}

PixelBuffer Glow(int size, float falloff) {
  PixelBuffer img(size, size, {255, 255, 255, 0});
  const float r = size * 0.5f;
  ForEachPixel(img, [&](Rgba8& p, float x, float y) {
    float t = std::clamp(1.0f - std::hypot(x, y) / r, 0.0f, 1.0f);
    p.a = static_cast<std::uint8_t>(255.0f * std::pow(t, falloff) + 0.5f);
  });
  return img;
}

}  // namespace pixels

namespace {

struct Entry {
  SpriteGenerator generator;
  Sprite sprite;
  bool made = false;
};

std::map<std::string, Entry>& Entries() {
  static std::map<std::string, Entry> entries = [] {
    std::map<std::string, Entry> e;
    auto def = [](PixelBuffer px, float ppu) {
      SpriteDefinition d;
      d.pixels = std::move(px);
      d.pixelsPerUnit = ppu;
      return d;
    };
    e["Circle"].generator = [def] { return def(pixels::Circle(256), 256); };
    e["Ring"].generator = [def] { return def(pixels::Ring(256, 0.16f), 256); };
    e["Coin"].generator = [def] { return def(pixels::Coin(256), 256); };
    e["Glow"].generator = [def] { return def(pixels::Glow(128, 1.6f), 128); };
    e["Dot"].generator = [def] { return def(pixels::Glow(32, 0.6f), 32); };
    e["Square"].generator = [def] { return def(PixelBuffer(8, 8, {255, 255, 255, 255}), 8); };
    e["Panel"].generator = [] {
      SpriteDefinition d;
      d.pixels = pixels::RoundedRect(96, 96, 30);
      d.borderLeft = d.borderRight = d.borderTop = d.borderBottom = 32;
      return d;
    };
    e["PanelOutline"].generator = [] {
      SpriteDefinition d;
      d.pixels = pixels::RoundedRectOutline(96, 96, 30, 5);
      d.borderLeft = d.borderRight = d.borderTop = d.borderBottom = 32;
      return d;
    };
    return e;
  }();
  return entries;
}

void Make(const std::string& name, Entry& e) {
  if (e.made || !e.generator) return;
  SpriteDefinition d = e.generator();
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
  e.sprite = std::move(s);
  e.made = true;
}

}  // namespace

Sprite SpriteLibrary::Get(const std::string& name) {
  auto& entries = Entries();
  auto it = entries.find(name);
  if (it == entries.end()) return {};
  Make(name, it->second);
  return it->second.sprite;
}

bool SpriteLibrary::Has(const std::string& name) { return Entries().count(name) != 0; }

void SpriteLibrary::RegisterGenerator(const std::string& name, SpriteGenerator generator) {
  Entry& e = Entries()[name];
  e.generator = std::move(generator);
  e.sprite = {};
  e.made = false;
}

void SpriteLibrary::Add(const std::string& name, Sprite sprite) {
  Entry& e = Entries()[name];
  e.generator = nullptr;
  e.sprite = std::move(sprite);
  e.made = true;
}

void SpriteLibrary::GenerateAll() {
  for (auto& [name, e] : Entries()) Make(name, e);
}

std::vector<std::function<void()>> SpriteLibrary::LoadSteps() {
  std::vector<std::function<void()>> steps;
  for (auto& [name, e] : Entries())
    if (!e.made) steps.push_back([n = name] { Get(n); });
  return steps;
}

std::vector<std::string> SpriteLibrary::Names() {
  std::vector<std::string> names;
  for (auto& [name, e] : Entries()) names.push_back(name);
  return names;
}

}  // namespace eng
