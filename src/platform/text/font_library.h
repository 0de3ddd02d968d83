#pragma once
// Fonts by name, from the TrueType fonts Debian's font packages install, and a glyph cache per
// font file and pixel size that packs rendered glyphs into one atlas texture, so that a string is
// never rasterised twice. Unknown names (and missing files) fall back to DejaVu Sans; a glyph a
// font lacks is taken from DejaVu Sans.
//
// Memory stays bounded: pixel sizes above kExactPixelSizes, and every size of a text shown at
// changing scales (world text, a growing label), are rounded up to steps of a quarter of an octave
// (texts are drawn from the next larger raster, scaled down a little), measuring needs
// no atlas at all (headless runs make none), an atlas keeps one byte of coverage a pixel (the
// renderer's texture is the only white RGBA copy), and an atlas nobody has drawn from for a while
// is freed; layouts that pointed into it notice through atlasGeneration() and lay out again.
//
// Known names: DejaVuSans, DejaVuSansCondensed, DejaVuSerif, DejaVuSerifCondensed, DejaVuSansMono,
// LiberationSans, LiberationSerif, LiberationMono, NotoSans, NotoSansDisplay, NotoSansMono,
// NotoSerif, NotoMono. A name with
// "-Bold" picks the bold face. Register adds more (e.g. an icon font).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/texture.h"

typedef struct _TTF_Font TTF_Font;

namespace eng {

struct FontFace;

struct GlyphInfo {
  Rect atlasRect;      // pixels in the atlas, top-left corner; empty for blank glyphs (space)
  float offsetX = 0;   // cell's left edge relative to the pen, pixels
  float advance = 0;   // pixels
  bool inAtlas = false;
  bool hasInk = false;        // has pixels to draw (not a space)
  bool rasterFailed = false;  // could not be rendered or packed
};

// One font file at one pixel size. The sizes of a file share its open face.
class GlyphCache {
 public:
  GlyphCache(FontFace* font, FontFace* fallback, int pixelSize);
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // Metrics only (measuring); Rasterised also puts the glyph into the atlas (drawing).
  const GlyphInfo& Glyph(char32_t codepoint);
  const GlyphInfo& Rasterised(char32_t codepoint);
  float Kerning(char32_t previous, char32_t next);
  // Pixels: the line's height (ascent - descent), the distance between baselines, and the ascent.
  float height() const { return _height; }
  float lineSkip() const { return _lineSkip; }
  float ascent() const { return _ascent; }
  int pixelSize() const { return _pixelSize; }
  Texture* atlas() const { return _atlas.get(); }
  // Drops the atlas and the glyphs in it; they are rasterised again when next drawn.
  void ReleaseAtlas();

 private:
  // The face set to this cache's size; the face of the file, or of the fallback for a glyph the
  // file lacks.
  TTF_Font* Sized(FontFace* face) const;
  TTF_Font* FaceFor(char32_t codepoint) const;
  bool Pack(int w, int h, int& x, int& y);
  Texture& Atlas();
  // The atlas as the renderer takes it: white, with the glyphs' coverage as alpha; whole, or rows
  // of it written in place (how it goes up to the renderer).
  PixelBuffer AtlasPixels() const;
  void WriteAtlasRows(int firstRow, int rows, Rgba8* out) const;

  FontFace* _font;
  FontFace* _fallback;
  int _pixelSize;
  float _height = 0, _lineSkip = 0, _ascent = 0;
  // The glyphs' coverage, one byte a pixel: the atlas texture makes its white pixels from it when
  // it uploads them, and keeps none itself.
  std::vector<std::uint8_t> _coverage;
  int _atlasWidth = 0, _atlasHeight = 0;
  std::unique_ptr<Texture> _atlas;
  std::unordered_map<char32_t, GlyphInfo> _glyphs;
  struct KerningPair {
    char32_t previous = 0, next = 0;  // previous 0: empty
    float pixels = 0;
  };
  static constexpr int kKerningSlotBits = 8;
  std::vector<KerningPair> _kerning;
  int _shelfX = 1, _shelfY = 1, _shelfHeight = 0;
};

class FontLibrary {
 public:
  // Adds or replaces a named font. Bold may be empty (the regular face is used).
  static void Register(const std::string& name, const std::string& regularPath, const std::string& boldPath = {});
  static bool Has(const std::string& name);
  // The file a name resolves to (after the fallback).
  static std::string PathOf(const std::string& name, bool bold);
  // The cache for a name, face and pixel size (stepped: on the quarter-octave steps at every
  // size); null only when no font at all can be loaded.
  static GlyphCache* Cache(const std::string& name, bool bold, int pixelSize, bool stepped = false);
  // Frees every font and atlas (tests; the end of the program does it too).
  static void Shutdown();

  // The raster size a text of this many pixels is drawn from.
  static int QuantisedPixelSize(int pixelSize, bool stepped = false);
  static constexpr int kExactPixelSizes = 24;
  // Frees the atlases not drawn from in the last `frames` drawn frames; returns how many.
  static int ReleaseUnusedAtlases(std::uint64_t frames);
  // Changes whenever an atlas is freed: a layout made under another generation is stale.
  static std::uint64_t atlasGeneration();
  // What the caches hold now, for the developer overlay and tests: how many atlases, and the
  // bytes of glyph coverage they keep (a renderer keeps four a pixel for each).
  static int atlasCount();
  static std::size_t atlasBytes();

  static constexpr const char* kDefaultFont = "DejaVuSans";
};

}  // namespace eng
