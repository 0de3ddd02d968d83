#include "platform/render/texture.h"

#include <SDL.h>

#include <algorithm>
#include <unordered_set>

namespace eng {
namespace {
std::unordered_set<Texture*>& LiveTextures() {
  static std::unordered_set<Texture*> live;
  return live;
}
}  // namespace

PixelBuffer::PixelBuffer(int w, int h, Rgba8 fill)
    : width(std::max(w, 0)), height(std::max(h, 0)),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

PixelBuffer PixelBuffer::Downsampled() const {
  PixelBuffer out(std::max(width / 2, 1), std::max(height / 2, 1));
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      float r = 0, g = 0, b = 0, a = 0;
      int n = 0;
      for (int dy = 0; dy < 2; ++dy)
        for (int dx = 0; dx < 2; ++dx) {
          int sx = std::min(x * 2 + dx, width - 1), sy = std::min(y * 2 + dy, height - 1);
          const Rgba8& p = at(sx, sy);
          float pa = p.a / 255.0f;
          r += p.r * pa; g += p.g * pa; b += p.b * pa; a += pa;
          ++n;
        }
      Rgba8& o = out.at(x, y);
      if (a > 0) {
        // Colour is averaged by alpha so that transparent neighbours do not darken edges.
        o.r = static_cast<std::uint8_t>(std::clamp(r / a + 0.5f, 0.0f, 255.0f));
        o.g = static_cast<std::uint8_t>(std::clamp(g / a + 0.5f, 0.0f, 255.0f));
        o.b = static_cast<std::uint8_t>(std::clamp(b / a + 0.5f, 0.0f, 255.0f));
      } else {
        o = at(std::min(x * 2, width - 1), std::min(y * 2, height - 1));
      }
      o.a = static_cast<std::uint8_t>(std::clamp(a / static_cast<float>(n) * 255.0f + 0.5f, 0.0f, 255.0f));
    }
  return out;
}

namespace {
std::uint64_t NextTextureId() {
  static std::uint64_t nextId = 1;
  return nextId++;
}
}  // namespace

Texture::Texture(std::string name, PixelBuffer pixels, bool withLevels) : _name(std::move(name)), _id(NextTextureId()) {
  SetLevels(std::move(pixels), withLevels);
  LiveTextures().insert(this);
}

Texture::Texture(std::string name, int width, int height, PixelSource make, bool withLevels)
    : _name(std::move(name)), _id(NextTextureId()), _make(std::move(make)), _pendingWidth(width),
      _pendingHeight(height), _pendingLevels(withLevels) {
  if (!_make) SetLevels(PixelBuffer(width, height), withLevels);
  LiveTextures().insert(this);
}

void Texture::SetLevels(PixelBuffer pixels, bool withLevels) {
  _levels.clear();
  _levels.push_back(std::move(pixels));
  if (withLevels)
    while (_levels.back().width > 4 && _levels.back().height > 4 && _levels.size() < 10)
      _levels.push_back(_levels.back().Downsampled());
}

void Texture::Fill(PixelBuffer pixels) {
  if (!_make) return;
  _make = nullptr;
  if (pixels.width != _pendingWidth || pixels.height != _pendingHeight) pixels = PixelBuffer(_pendingWidth, _pendingHeight);
  SetLevels(std::move(pixels), _pendingLevels);
  ++_version;
}

Texture::~Texture() {
  ReleaseUploads();
  LiveTextures().erase(this);
}

void Texture::ReleaseUploads() {
  for (auto& u : _uploads)
    if (u.texture) SDL_DestroyTexture(u.texture);
  _uploads.clear();
}

PixelBuffer& Texture::EditPixels() {
  Realise();
  _levels.resize(1);
  ++_version;
  return _levels[0];
}

void Texture::Replace(PixelBuffer pixels) {
  _make = nullptr;
  if (_levels.empty()) _levels.emplace_back();
  _levels.resize(1);
  if (pixels.width != _levels[0].width || pixels.height != _levels[0].height) ReleaseUploads();
  _levels[0] = std::move(pixels);
  ++_version;
}

SDL_Texture* Texture::Resolve(SDL_Renderer* renderer, int level) {
  if (!renderer) return nullptr;
  Realise();
  if (_levels.empty()) return nullptr;
  level = std::clamp(level, 0, levelCount() - 1);
  if (_uploads.size() < _levels.size()) _uploads.resize(_levels.size());
  Uploaded& u = _uploads[static_cast<std::size_t>(level)];
  const PixelBuffer& px = _levels[static_cast<std::size_t>(level)];
  if (px.empty()) return nullptr;
  if (u.texture && u.owner != renderer) {
    SDL_DestroyTexture(u.texture);
    u = {};
  }
  if (!u.texture) {
    u.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, px.width, px.height);
    if (!u.texture) return nullptr;
    SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(u.texture, SDL_ScaleModeLinear);
    u.owner = renderer;
    u.version = 0;
  }
  if (u.version != _version) {
    SDL_UpdateTexture(u.texture, nullptr, px.pixels.data(), px.width * 4);
    u.version = _version;
  }
  return u.texture;
}

void Texture::ForgetRenderer(SDL_Renderer* renderer) {
  // SDL_DestroyRenderer frees its textures itself; drop our pointers to them before it does.
  for (Texture* t : LiveTextures())
    for (auto& u : t->_uploads)
      if (u.owner == renderer) {
        SDL_DestroyTexture(u.texture);
        u = {};
      }
}

}  // namespace eng
