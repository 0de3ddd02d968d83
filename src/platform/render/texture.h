#pragma once
// A texture: RGBA pixels kept on the CPU (with a chain of half-size levels for drawing small) and
// uploaded lazily to the renderer on the main thread the first time it is drawn. Pixel work can
// therefore run anywhere (a scene load step, a test without a renderer); only drawing needs SDL.
// Generated content can be a pending texture: its size is known at once, its pixels are made when
// first looked at (drawn or read) or handed over earlier by whoever makes them a slice at a time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Texture;
struct SDL_Renderer;

namespace eng {

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
};

// A plain RGBA image, row 0 at the top.
struct PixelBuffer {
  int width = 0, height = 0;
  std::vector<Rgba8> pixels;

  PixelBuffer() = default;
  PixelBuffer(int w, int h, Rgba8 fill = {255, 255, 255, 0});
  Rgba8& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
  const Rgba8& at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)]; }
  bool empty() const { return width <= 0 || height <= 0; }
  // Half-size copy, each pixel the alpha-weighted average of a 2x2 block.
  PixelBuffer Downsampled() const;
};

class Texture {
 public:
  using PixelSource = std::function<PixelBuffer()>;

  // withLevels builds the half-size chain used when the texture is drawn much smaller than it is.
  Texture(std::string name, PixelBuffer pixels, bool withLevels = true);
  // A pending texture of this size: `make` gives its pixels the first time they are needed, unless
  // Fill gave them before.
  Texture(std::string name, int width, int height, PixelSource make, bool withLevels = true);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  const std::string& name() const { return _name; }
  // Creation number, unique for the run: a stable key for grouping draws by texture.
  std::uint64_t id() const { return _id; }
  int width() const { return _levels.empty() ? _pendingWidth : _levels[0].width; }
  int height() const { return _levels.empty() ? _pendingHeight : _levels[0].height; }
  // These make a pending texture's pixels first.
  int levelCount() const {
    Realise();
    return static_cast<int>(_levels.size());
  }
  const PixelBuffer& pixels(int level = 0) const {
    Realise();
    return _levels[static_cast<std::size_t>(level)];
  }

  // Still waiting for its pixels.
  bool pending() const { return static_cast<bool>(_make); }
  // Gives a pending texture its pixels (of its size) now; ignored once it has them.
  void Fill(PixelBuffer pixels);

  // Changes pixels of level 0 (a growing glyph atlas); the upload happens at the next draw.
  // Textures that are edited have no smaller levels.
  PixelBuffer& EditPixels();
  // Replaces the whole image (the size may change).
  void Replace(PixelBuffer pixels);

  // When the texture was last submitted for drawing, on the render system's frame clock (which
  // only runs while frames are drawn): lets a cache free what nobody draws any more.
  void MarkUsed() { _lastUse = s_useClock; }
  std::uint64_t lastUse() const { return _lastUse; }
  static std::uint64_t useClock() { return s_useClock; }
  static void AdvanceUseClock() { ++s_useClock; }

  // The renderer's texture for a level, created or refreshed on demand. Main thread only.
  SDL_Texture* Resolve(SDL_Renderer* renderer, int level);

  // Called by the render system when its renderer goes away: every texture it made is gone.
  static void ForgetRenderer(SDL_Renderer* renderer);

 private:
  struct Uploaded {
    SDL_Texture* texture = nullptr;
    SDL_Renderer* owner = nullptr;
    std::uint64_t version = 0;
  };
  void ReleaseUploads();
  void SetLevels(PixelBuffer pixels, bool withLevels);
  // Looking at a pending texture's pixels makes them: logically they were always there.
  void Realise() const {
    if (_make) const_cast<Texture*>(this)->Fill(_make());
  }

  std::string _name;
  std::uint64_t _id;
  std::vector<PixelBuffer> _levels;
  PixelSource _make;  // set while pending
  int _pendingWidth = 0, _pendingHeight = 0;
  bool _pendingLevels = true;
  std::vector<Uploaded> _uploads;
  std::uint64_t _version = 1;
  std::uint64_t _lastUse = s_useClock;
  static inline std::uint64_t s_useClock = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng
