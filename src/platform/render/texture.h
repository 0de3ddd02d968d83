#pragma once
// A texture: RGBA pixels made on the CPU (with a chain of half-size levels for drawing small) and
// uploaded lazily to the renderer on the main thread the first time it is drawn. Pixel work can
// therefore run anywhere (a scene load step, a test without a renderer); only drawing needs SDL.
//
// The pixels are not kept twice: once every level is uploaded, a texture that nobody edits drops
// its smaller levels (they are made again from the first when needed), and one that has a source
// (the generator that made it) drops the first level too. A new renderer (after a window change),
// or a caller asking for the pixels, has them made again.
//
// A texture of one level can also have its rows written straight into the renderer's texture, in
// bands through a small fixed buffer (SetRowSource): a glyph atlas that gains a glyph sends only the
// rows that changed, and no full copy of its pixels is made for the upload.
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
  // Writes `rows` rows of the first level from `firstRow` down, `width()` pixels each, into `out`.
  using RowSource = std::function<void(int firstRow, int rows, Rgba8* out)>;

  // withLevels builds the half-size chain used when the texture is drawn much smaller than it is.
  Texture(std::string name, PixelBuffer pixels, bool withLevels = true);
  // A pending texture of this size: `make` gives its pixels (once) the first time they are needed
  // (drawn or read), unless Fill gave them before. Only SetSource lets it drop them after upload.
  Texture(std::string name, int width, int height, PixelSource make, bool withLevels = true);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Makes the first level's pixels again (the same ones): with it the texture keeps no pixels of
  // its own once they are uploaded.
  void SetSource(PixelSource source) { _source = std::move(source); }
  // The source makes another image now (of this size): it is uploaded again at the next draw.
  void SourceChanged(int width, int height);
  // Uploads of a one-level texture go through `rows` instead of a copy of its pixels (the pixel
  // source still serves a caller asking for them).
  void SetRowSource(RowSource rows) { _rowSource = std::move(rows); }
  // Only these rows of the source changed: with a row source, only they go up at the next draw.
  void SourceRowsChanged(int firstRow, int rows);

  const std::string& name() const { return _name; }
  // Creation number, unique for the run: a stable key for grouping draws by texture.
  std::uint64_t id() const { return _id; }
  int width() const { return _width; }
  int height() const { return _height; }
  // Asking a pending texture for its levels makes its pixels: logically they were always there.
  int levelCount() const {
    if (!_made && !UploadsByRows()) RestoreLevels();
    return _levelCount;
  }
  // A level's pixels, made first if they were dropped after the upload or never made.
  const PixelBuffer& pixels(int level = 0) const;
  // Still waiting for its pixels to be made the first time.
  bool pending() const { return !_made; }
  // Gives a pending texture its pixels (of its size) now; ignored once it has them.
  void Fill(PixelBuffer pixels);
  // The bytes of pixels held on the CPU now (tests, the soak).
  std::size_t cpuBytes() const;
  // What every live texture holds on the CPU.
  static std::size_t liveCpuBytes();

  // Changes pixels of level 0 (a growing glyph atlas); the upload happens at the next draw.
  // Textures that are edited have no smaller levels and keep their pixels; the size stays.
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
  // Changes whenever any pixel may have changed (a glyph added to an atlas too): a key for copies
  // made from the texture's pixels.
  std::uint64_t contentStamp() const { return (_version << 20) + _rowChanges; }
  // Whether every pixel of the level last resolved is the same (a plain square sprite), and which.
  bool Uniform(int level, Rgba8* color) const;

  // Called by the render system when its renderer goes away: every texture it made is gone.
  static void ForgetRenderer(SDL_Renderer* renderer);

 private:
  struct Uploaded {
    SDL_Texture* texture = nullptr;
    SDL_Renderer* owner = nullptr;
    std::uint64_t version = 0;
    bool uniform = false;  // every pixel this one
    Rgba8 color;
  };
  void ReleaseUploads();
  // Creates or refreshes a level's renderer texture from its pixels; false when they are missing.
  bool Upload(SDL_Renderer* renderer, int level);
  // Makes the dropped levels again (level 0 from the source, the others from level 0).
  void RestoreLevels() const;
  // Every level is on the renderer: drop what can be made again.
  void DropUploadedPixels();
  bool UploadsByRows() const { return _rowSource && _levelCount == 1; }
  // Brings the renderer's texture up to date from the row source: whole when new, resized or
  // replaced, else only the changed rows.
  bool UploadRows(SDL_Renderer* renderer);

  std::string _name;
  std::uint64_t _id;
  int _width = 0, _height = 0, _levelCount = 0;
  bool _edited = false;
  mutable bool _made = true;  // the pixels were made once (a pending texture's not yet)
  mutable PixelSource _make;  // a pending texture's maker, used once
  PixelSource _source;        // makes the pixels again after a drop
  RowSource _rowSource;       // writes rows straight into the upload
  int _changedFirst = 0, _changedEnd = 0;  // rows changed since the last upload, [first, end)
  mutable std::vector<PixelBuffer> _levels;  // empty buffers where dropped
  std::vector<Uploaded> _uploads;
  std::uint64_t _version = 1;
  std::uint64_t _rowChanges = 0;
  std::uint64_t _lastUse = s_useClock;
  static inline std::uint64_t s_useClock = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng
