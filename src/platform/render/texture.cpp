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
std::uint64_t NextTextureId() {
  static std::uint64_t next = 1;
  return next++;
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

Texture::Texture(std::string name, PixelBuffer pixels, bool withLevels) : _name(std::move(name)) {
  _id = NextTextureId();
  _width = pixels.width;
  _height = pixels.height;
  _levels.push_back(std::move(pixels));
  if (withLevels)
    while (_levels.back().width > 4 && _levels.back().height > 4 && _levels.size() < 10)
      _levels.push_back(_levels.back().Downsampled());
  _levelCount = static_cast<int>(_levels.size());
  LiveTextures().insert(this);
}

Texture::Texture(std::string name, int width, int height, PixelSource make, bool withLevels)
    : _name(std::move(name)), _make(std::move(make)) {
  _id = NextTextureId();
  _width = std::max(width, 0);
  _height = std::max(height, 0);
  // As many levels as the pixels will make.
  _levelCount = 1;
  for (int w = _width, h = _height; withLevels && w > 4 && h > 4 && _levelCount < 10; ++_levelCount) {
    w = std::max(w / 2, 1);
    h = std::max(h / 2, 1);
  }
  _levels.resize(static_cast<std::size_t>(_levelCount));
  _made = !_make;
  if (!_make) _levels[0] = PixelBuffer(_width, _height);
  LiveTextures().insert(this);
}

void Texture::Fill(PixelBuffer pixels) {
  if (_made) return;
  _make = nullptr;
  if (pixels.width != _width || pixels.height != _height) pixels = PixelBuffer(_width, _height);
  _levels.assign(static_cast<std::size_t>(_levelCount), PixelBuffer{});
  _levels[0] = std::move(pixels);
  _made = true;
  ++_version;
}

void Texture::SourceChanged(int width, int height) {
  if (width != _width || height != _height) ReleaseUploads();
  _width = std::max(width, 0);
  _height = std::max(height, 0);
  _levels.assign(static_cast<std::size_t>(_levelCount), PixelBuffer{});
  _changedFirst = _changedEnd = 0;
  ++_version;
}

void Texture::SourceRowsChanged(int firstRow, int rows) {
  const int first = std::clamp(firstRow, 0, _height), end = std::clamp(firstRow + rows, first, _height);
  if (!UploadsByRows() || _uploads.empty() || !_uploads[0].texture || _uploads[0].version != _version) {
    // Nothing up to date on the renderer to patch: the next draw sends it whole.
    if (first < end) SourceChanged(_width, _height);
    return;
  }
  if (first >= end) return;
  ++_rowChanges;
  // A copy made for a caller that asked for the pixels is out of date now (made again if asked).
  if (!_levels.empty() && !_levels[0].empty()) _levels[0] = {};
  _changedFirst = _changedFirst < _changedEnd ? std::min(_changedFirst, first) : first;
  _changedEnd = std::max(_changedEnd, end);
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

void Texture::RestoreLevels() const {
  _levels.resize(static_cast<std::size_t>(_levelCount));
  if (_levels.empty()) return;
  if (_levels[0].empty() && (_make || _source)) {
    // A pending texture's maker runs once; a source makes the same pixels as often as asked.
    _levels[0] = _make ? _make() : _source();
    _make = nullptr;
    // A source must make its size; anything else is drawn as nothing rather than stretched.
    if (_levels[0].width != _width || _levels[0].height != _height) _levels[0] = PixelBuffer(_width, _height);
    _made = true;
  }
  for (std::size_t i = 1; i < _levels.size(); ++i)
    if (_levels[i].empty() && !_levels[i - 1].empty()) _levels[i] = _levels[i - 1].Downsampled();
}

void Texture::DropUploadedPixels() {
  for (std::size_t i = 1; i < _levels.size(); ++i) _levels[i] = {};
  if (_source && !_levels.empty()) _levels[0] = {};
}

const PixelBuffer& Texture::pixels(int level) const {
  const auto at = static_cast<std::size_t>(level);
  if (at >= _levels.size() || _levels[at].empty()) RestoreLevels();
  return _levels[at];
}

std::size_t Texture::cpuBytes() const {
  std::size_t bytes = 0;
  for (const PixelBuffer& level : _levels) bytes += level.pixels.size() * sizeof(Rgba8);
  return bytes;
}

std::size_t Texture::liveCpuBytes() {
  std::size_t bytes = 0;
  for (const Texture* t : LiveTextures()) bytes += t->cpuBytes();
  return bytes;
}

PixelBuffer& Texture::EditPixels() {
  if (_levels.empty() || _levels[0].empty()) RestoreLevels();
  _levels.resize(1);
  _levelCount = 1;
  _edited = true;
  ++_version;
  return _levels[0];
}

void Texture::Replace(PixelBuffer pixels) {
  _levels.resize(1);
  if (pixels.width != _width || pixels.height != _height) ReleaseUploads();
  _width = pixels.width;
  _height = pixels.height;
  _levels[0] = std::move(pixels);
  _levelCount = 1;
  _edited = true;
  _made = true;
  ++_version;
}

namespace {
// On SDL's software renderer a streaming texture is the same surface as a static one, and it can be
// locked: the render system reads its pixels to draw triangles itself (software_blit.h).
SDL_Texture* CreateRendererTexture(SDL_Renderer* renderer, int width, int height) {
  SDL_RendererInfo info{};
  const bool software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  return SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                           software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width, height);
}
}  // namespace

bool Texture::Upload(SDL_Renderer* renderer, int level) {
  Uploaded& u = _uploads[static_cast<std::size_t>(level)];
  if (u.texture && u.owner != renderer) {
    SDL_DestroyTexture(u.texture);
    u = {};
  }
  if (u.texture && u.version == _version) return true;
  const PixelBuffer& px = _levels[static_cast<std::size_t>(level)];
  if (px.empty()) return false;
  if (!u.texture) {
    u.texture = CreateRendererTexture(renderer, px.width, px.height);
    if (!u.texture) return false;
    SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(u.texture, SDL_ScaleModeLinear);
    u.owner = renderer;
    u.version = 0;
  }
  SDL_UpdateTexture(u.texture, nullptr, px.pixels.data(), px.width * 4);
  u.version = _version;
  u.color = px.pixels.front();
  u.uniform = std::all_of(px.pixels.begin(), px.pixels.end(), [&](const Rgba8& p) { return p == u.color; });
  return true;
}

bool Texture::Uniform(int level, Rgba8* color) const {
  if (level < 0 || static_cast<std::size_t>(level) >= _uploads.size()) return false;
  const Uploaded& u = _uploads[static_cast<std::size_t>(level)];
  if (!u.texture || !u.uniform) return false;
  if (color) *color = u.color;
  return true;
}

bool Texture::UploadRows(SDL_Renderer* renderer) {
  Uploaded& u = _uploads[0];
  if (u.texture && u.owner != renderer) {
    SDL_DestroyTexture(u.texture);
    u = {};
  }
  const bool whole = !u.texture || u.version != _version;
  if (!whole && _changedFirst >= _changedEnd) return true;
  if (_width <= 0 || _height <= 0) return false;
  // The rows go up in bands through one fixed buffer, shared by every texture (main thread only).
  constexpr int kBandPixels = 1 << 14;
  static Rgba8 band[kBandPixels];
  const int bandRows = kBandPixels / _width;
  if (bandRows == 0) {
    // Wider than the band: through a whole copy of the pixels, as other textures go.
    if (!whole) ++_version;
    RestoreLevels();
    const bool ok = Upload(renderer, 0);
    if (ok) DropUploadedPixels();
    _changedFirst = _changedEnd = 0;
    return ok;
  }
  if (!u.texture) {
    u.texture = CreateRendererTexture(renderer, _width, _height);
    if (!u.texture) return false;
    SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(u.texture, SDL_ScaleModeLinear);
    u.owner = renderer;
  }
  const int first = whole ? 0 : _changedFirst, end = whole ? _height : _changedEnd;
  for (int y = first; y < end; y += bandRows) {
    const int rows = std::min(bandRows, end - y);
    _rowSource(y, rows, band);
    const SDL_Rect rect{0, y, _width, rows};
    SDL_UpdateTexture(u.texture, &rect, band, _width * static_cast<int>(sizeof(Rgba8)));
  }
  u.version = _version;
  u.uniform = false;
  _changedFirst = _changedEnd = 0;
  if (whole) {
    // The rows are the pixels a maker would have made: the texture has them now, on the renderer.
    _make = nullptr;
    _made = true;
    DropUploadedPixels();
  }
  return true;
}

SDL_Texture* Texture::Resolve(SDL_Renderer* renderer, int level) {
  if (!renderer || _levelCount == 0) return nullptr;
  level = std::clamp(level, 0, _levelCount - 1);
  if (_uploads.size() < static_cast<std::size_t>(_levelCount)) _uploads.resize(static_cast<std::size_t>(_levelCount));
  Uploaded& u = _uploads[static_cast<std::size_t>(level)];
  if (UploadsByRows() && !_edited) return UploadRows(renderer) ? u.texture : nullptr;
  if (u.texture && u.owner == renderer && u.version == _version) return u.texture;
  if (_edited || (_levelCount == 1 && !_source)) {
    // Its pixels stay on the CPU (they change, or nothing could make them again): this level only.
    if (_levels.empty() || _levels[0].empty()) RestoreLevels();
    return Upload(renderer, level) ? u.texture : nullptr;
  }
  // A texture nobody edits goes up whole, every level at once, and then lets go of what can be made
  // again, so that its pixels are not kept twice.
  RestoreLevels();
  bool all = true;
  for (int i = 0; i < _levelCount; ++i) all = Upload(renderer, i) && all;
  if (all) DropUploadedPixels();
  return u.texture && u.owner == renderer ? u.texture : nullptr;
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
