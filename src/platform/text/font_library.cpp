/*
 * Turns a font name, weight and pixel size into a glyph cache that draws its glyphs on demand into
 * an atlas of its own. FontLibrary::Cache rounds the size, resolves the name to a file, opens that
 * file once through the shared FontState and keeps the resulting GlyphCache for later calls. A
 * GlyphCache measures a glyph on first request and packs its coverage only when its pixels are
 * wanted; the atlas texture reads that coverage back through callbacks. Caches of different sizes
 * share a face, so a cache sets its own size before measuring or drawing.
 */
#include "platform/text/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "platform/core/log_stream.h"

namespace eng {

// An open font file and the pixel size it is set to now.
struct FontFace {
  // Null marks a file that failed to load, which keeps Open from trying it again.
  TTF_Font* font = nullptr;
  int size = 0;
};

namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kLiberation = "/usr/share/fonts/truetype/liberation2/";
constexpr const char* kNoto = "/usr/share/fonts/truetype/noto/";

struct Faces {
  std::string regular, bold;
};

struct FontState {
  bool ttfReady = false;
  std::map<std::string, Faces> names;
  // One open face per file, shared by every pixel size of it: a face costs a few hundred KB, and
  // screens that appear once a run would otherwise each keep their sizes' faces for good.
  std::map<std::string, FontFace> open;
  // Keyed by requested name, bold flag and rounded size. A null cache records that neither the
  // requested font nor the default one could be opened.
  std::map<std::tuple<std::string, bool, int>, std::unique_ptr<GlyphCache>> caches;

  FontState() {
    auto add = [&](const std::string& name, std::string r, std::string b) { names[name] = {std::move(r), std::move(b)}; };
    std::string dv = kDejaVu, lb = kLiberation, nt = kNoto;
    add("DejaVuSans", dv + "DejaVuSans.ttf", dv + "DejaVuSans-Bold.ttf");
    add("DejaVuSansCondensed", dv + "DejaVuSansCondensed.ttf", dv + "DejaVuSansCondensed-Bold.ttf");
    add("DejaVuSerif", dv + "DejaVuSerif.ttf", dv + "DejaVuSerif-Bold.ttf");
    add("DejaVuSerifCondensed", dv + "DejaVuSerifCondensed.ttf", dv + "DejaVuSerifCondensed-Bold.ttf");
    add("DejaVuSansMono", dv + "DejaVuSansMono.ttf", dv + "DejaVuSansMono-Bold.ttf");
    add("LiberationSans", lb + "LiberationSans-Regular.ttf", lb + "LiberationSans-Bold.ttf");
    add("LiberationSerif", lb + "LiberationSerif-Regular.ttf", lb + "LiberationSerif-Bold.ttf");
    add("LiberationMono", lb + "LiberationMono-Regular.ttf", lb + "LiberationMono-Bold.ttf");
    add("NotoSans", nt + "NotoSans-Regular.ttf", nt + "NotoSans-Bold.ttf");
    add("NotoSansDisplay", nt + "NotoSansDisplay-Regular.ttf", nt + "NotoSansDisplay-Bold.ttf");
    add("NotoSerif", nt + "NotoSerif-Regular.ttf", nt + "NotoSerif-Bold.ttf");
    add("NotoSansMono", nt + "NotoSansMono-Regular.ttf", nt + "NotoSansMono-Bold.ttf");
    // The empty bold path makes PathOf use the regular file for bold text too.
    add("NotoMono", nt + "NotoMono-Regular.ttf", "");
  }
  ~FontState() { Close(); }

  // The order matters: caches point into the open faces, and fonts must be closed before TTF_Quit.
  // The registered names stay, and clearing ttfReady lets a later Open start SDL_ttf again.
  void Close() {
    caches.clear();
    for (auto& [path, face] : open)
      if (face.font) TTF_CloseFont(face.font);
    open.clear();
    if (ttfReady) TTF_Quit();
    ttfReady = false;
  }

  bool EnsureTtf() {
    if (!ttfReady) {
      if (TTF_Init() != 0) {
        LogStream::EngineLog(std::string("Cannot start the font renderer: ") + TTF_GetError());
        return false;
      }
      ttfReady = true;
    }
    return true;
  }

  // The file's face, or null when it cannot be loaded (tried once).
  FontFace* Open(const std::string& path, int size) {
    auto it = open.find(path);
    if (it == open.end()) {
      TTF_Font* f = EnsureTtf() ? TTF_OpenFont(path.c_str(), size) : nullptr;
      if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
      else LogStream::EngineLog("Cannot load the font " + path + ": " + TTF_GetError());
      it = open.emplace(path, FontFace{f, size}).first;
    }
    // Map entries keep their address as others are added, so a GlyphCache can hold this pointer
    // until Close.
    return it->second.font ? &it->second : nullptr;
  }
};

std::uint64_t g_atlasGeneration = 1;

FontState& State() {
  static FontState state;
  return state;
}

// Judges by file type and extension alone, ignoring case, so "Title.TTF" passes if it is a regular
// file. The error code overload turns a path that cannot be inspected into false instead of an
// exception.
bool IsFontFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  auto ext = std::filesystem::path(path).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".ttf" || ext == ".otf";
}

}  // namespace

void FontLibrary::Register(const std::string& name, const std::string& regularPath, const std::string& boldPath) {
  State().names[name] = {regularPath, boldPath};
}

bool FontLibrary::Has(const std::string& name) { return State().names.count(name) != 0; }

// Tries a registered name first, then the request itself as a file path, then the default font.
// "DejaVuSans-Bold" is looked up as "DejaVuSans" with bold set, while the path attempt still uses
// the unshortened request. A missing bold file gives way to the regular one. The final default
// path is returned unchecked; Open deals with a failure to load it.
std::string FontLibrary::PathOf(const std::string& requested, bool bold) {
  auto& names = State().names;
  std::string name = requested;
  if (name.size() > 5 && name.ends_with("-Bold")) {
    name.resize(name.size() - 5);
    bold = true;
  }
  auto pick = [&](const Faces& f) { return bold && !f.bold.empty() && IsFontFile(f.bold) ? f.bold : f.regular; };
  if (auto it = names.find(name); it != names.end() && IsFontFile(pick(it->second))) return pick(it->second);
  if (IsFontFile(requested)) return requested;
  return pick(names[kDefaultFont]);
}

int FontLibrary::QuantisedPixelSize(int pixelSize, bool stepped) {
  pixelSize = std::clamp(pixelSize, 1, 512);
  // Small sizes stay exact unless stepped is set, in which case only sizes up to 4 do.
  if (pixelSize <= kExactPixelSizes && (!stepped || pixelSize <= 4)) return pixelSize;
  // The next step of a quarter octave from kExactPixelSizes: ..., 12, 14, 17, 20, 24, 29, 34, 40, 48,
  // 57, 68, 81, 96, ...
  const double steps = std::ceil(std::log2(static_cast<double>(pixelSize) / kExactPixelSizes) * 4 - 1e-9);
  // With a base of 24, size 30 lies 1.29 steps up, which rounds to 2 and gives 33.9, so 34. Size
  // 500 would give 543 and is held at 512. The 1e-9 above keeps floating-point error from pushing
  // a size that sits exactly on a step to the next one.
  return std::clamp(static_cast<int>(std::lround(kExactPixelSizes * std::exp2(steps / 4))), pixelSize, 512);
}

int FontLibrary::ReleaseUnusedAtlases(std::uint64_t frames) {
  const std::uint64_t now = Texture::useClock();
  int released = 0;
  for (auto& [key, cache] : State().caches) {
    Texture* atlas = cache ? cache->atlas() : nullptr;
    // At clock 1000 with frames 60, an atlas last used at 940 is released and one used at 941
    // stays.
    if (!atlas || now - atlas->lastUse() < frames) continue;
    cache->ReleaseAtlas();
    ++released;
  }
  // Rectangles taken from a released atlas no longer apply; a changed generation lets code that
  // kept them notice. One call raises it at most once.
  if (released > 0) ++g_atlasGeneration;
  return released;
}

std::uint64_t FontLibrary::atlasGeneration() { return g_atlasGeneration; }

int FontLibrary::atlasCount() {
  int n = 0;
  for (auto& [key, cache] : State().caches) n += cache && cache->atlas() ? 1 : 0;
  return n;
}

std::size_t FontLibrary::atlasBytes() {
  std::size_t bytes = 0;
  for (auto& [key, cache] : State().caches)
    if (cache && cache->atlas())
      bytes += static_cast<std::size_t>(cache->atlas()->width()) * static_cast<std::size_t>(cache->atlas()->height());
  return bytes;
}

GlyphCache* FontLibrary::Cache(const std::string& name, bool bold, int pixelSize, bool stepped) {
  pixelSize = QuantisedPixelSize(pixelSize, stepped);
  FontState& s = State();
  auto key = std::make_tuple(name, bold, pixelSize);
  // A stored null is returned as well, so a font that failed is not resolved and opened again on
  // each request.
  if (auto it = s.caches.find(key); it != s.caches.end()) return it->second.get();
  std::string path = PathOf(name, bold);
  FontFace* font = s.Open(path, pixelSize);
  std::string fallbackPath = PathOf(kDefaultFont, bold);
  FontFace* fallback = fallbackPath == path ? nullptr : s.Open(fallbackPath, pixelSize);
  // When the requested font cannot be opened, the default takes its place as the main face and no
  // fallback remains.
  if (!font) std::swap(font, fallback);
  if (!font) {
    s.caches[key] = nullptr;
    return nullptr;
  }
  auto cache = std::make_unique<GlyphCache>(font, fallback, pixelSize);
  GlyphCache* raw = cache.get();
  s.caches[key] = std::move(cache);
  return raw;
}

// Destroys the caches, so pointers obtained from Cache must not be used afterwards.
void FontLibrary::Shutdown() {
  State().Close();
  ++g_atlasGeneration;
}

// The font must not be null, which Cache ensures; the fallback may be.
GlyphCache::GlyphCache(FontFace* font, FontFace* fallback, int pixelSize)
    : _font(font), _fallback(fallback), _pixelSize(pixelSize) {
  TTF_Font* f = Sized(_font);
  _height = static_cast<float>(TTF_FontHeight(f));
  _lineSkip = static_cast<float>(TTF_FontLineSkip(f));
  _ascent = static_cast<float>(TTF_FontAscent(f));
  // The metrics of printable ASCII up front: a label that counts up meets no new glyph in play.
  _glyphs.reserve(128);
  _kerning.resize(std::size_t{1} << kKerningSlotBits);
  for (char32_t cp = U' '; cp <= U'~'; ++cp) Glyph(cp);
}

GlyphCache::~GlyphCache() = default;

TTF_Font* GlyphCache::Sized(FontFace* face) const {
  // Setting a size runs the same code as opening the file at it, so metrics and pixels match a face
  // of its own; it also empties the face's own glyph cache, which is why this cache keeps metrics,
  // kerning and pixels itself and asks the face only about what it has not seen.
  if (face->size != _pixelSize && TTF_SetFontSize(face->font, _pixelSize) == 0) face->size = _pixelSize;
  return face->font;
}

// The fallback serves only characters that the main face lacks and it has; if neither has one, the
// main face draws its own missing-glyph shape. Whether a character exists does not depend on size,
// so only the chosen face is resized.
TTF_Font* GlyphCache::FaceFor(char32_t cp) const {
  if (!TTF_GlyphIsProvided32(_font->font, cp) && _fallback && TTF_GlyphIsProvided32(_fallback->font, cp))
    return Sized(_fallback);
  return Sized(_font);
}

Texture& GlyphCache::Atlas() {
  if (!_atlas) {
    // Room for a row of about ten glyphs to start with; the atlas grows downwards as glyphs arrive
    // (a size label needs a dozen digits, a screen's body text a few rows).
    int width = 128, height = 32;
    while (width < _pixelSize * 10 && width < 1024) width *= 2;
    while (height < _pixelSize * 2) height *= 2;
    // The pixels and dimensions are set before the texture is created, because its callbacks read
    // them. At pixel size 40 the atlas starts 512 wide and 128 high.
    _coverage.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    _atlasWidth = width;
    _atlasHeight = height;
    _atlas = std::make_unique<Texture>("Glyphs " + std::to_string(_pixelSize), width, height,
                                       [this] { return AtlasPixels(); }, false);
    _atlas->SetSource([this] { return AtlasPixels(); });
    _atlas->SetRowSource([this](int firstRow, int rows, Rgba8* out) { WriteAtlasRows(firstRow, rows, out); });
    _shelfX = _shelfY = 1;
    _shelfHeight = 0;
  }
  return *_atlas;
}

PixelBuffer GlyphCache::AtlasPixels() const {
  PixelBuffer px(_atlasWidth, _atlasHeight);
  WriteAtlasRows(0, _atlasHeight, px.pixels.data());
  return px;
}

// Writes white pixels with the coverage as alpha. The rows must lie inside the atlas, and out
// needs room for rows times _atlasWidth pixels.
void GlyphCache::WriteAtlasRows(int firstRow, int rows, Rgba8* out) const {
  const auto begin = _coverage.begin() + static_cast<std::ptrdiff_t>(firstRow) * _atlasWidth;
  std::transform(begin, begin + static_cast<std::ptrdiff_t>(rows) * _atlasWidth, out,
                 [](std::uint8_t a) { return Rgba8{255, 255, 255, a}; });
}

// Metrics and kerning survive, so text can still be measured. Clearing the flags makes Rasterised
// draw glyphs again into a new atlas, including those that found no room before.
void GlyphCache::ReleaseAtlas() {
  _atlas.reset();
  _coverage = {};
  _atlasWidth = _atlasHeight = 0;
  for (auto& [cp, info] : _glyphs) {
    info.inAtlas = false;
    info.rasterFailed = false;
    info.atlasRect = {};
  }
}

// Fills shelves from left to right, each as high as its tallest glyph. After a 10 by 12 glyph at
// (1, 1) the next one goes to x 13, and a new shelf would start at (2, 15). Eight attempts are
// enough to double the smallest height, 32, seven times to 4096 and still place the glyph.
bool GlyphCache::Pack(int w, int h, int& x, int& y) {
  constexpr int kPad = 2;
  Atlas();
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int aw = _atlasWidth, ah = _atlasHeight;
    // Guarantees that the glyph fits on an empty shelf, so one call starts at most one new shelf,
    // even when the atlas grows several times.
    if (w + kPad * 2 > aw) return false;
    if (_shelfX + w + kPad > aw) {  // next shelf
      _shelfY += _shelfHeight + kPad;
      _shelfX = kPad;
      _shelfHeight = 0;
    }
    if (_shelfY + h + kPad <= ah) {
      x = _shelfX;
      y = _shelfY;
      _shelfX += w + kPad;
      _shelfHeight = std::max(_shelfHeight, h);
      return true;
    }
    if (ah >= 4096) return false;
    // Grow downwards: glyphs already packed keep their pixel positions.
    _coverage.resize(static_cast<std::size_t>(aw) * static_cast<std::size_t>(ah) * 2, 0);
    _atlasHeight = ah * 2;
    _atlas->SourceChanged(_atlasWidth, _atlasHeight);
  }
  return false;
}

const GlyphInfo& GlyphCache::Glyph(char32_t cp) {
  auto it = _glyphs.find(cp);
  if (it != _glyphs.end()) return it->second;
  GlyphInfo info;
  TTF_Font* f = FaceFor(cp);
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) {
    info.advance = static_cast<float>(advance);
    info.offsetX = static_cast<float>(std::min(0, minx));
    info.hasInk = maxx > minx && cp != U' ' && cp != U'\t';
  }
  // Stored even when the metrics call fails, so the face is asked about a character only once.
  return _glyphs.emplace(cp, info).first->second;
}

const GlyphInfo& GlyphCache::Rasterised(char32_t cp) {
  GlyphInfo& info = const_cast<GlyphInfo&>(Glyph(cp));
  if (info.inAtlas || !info.hasInk || info.rasterFailed) return info;
  TTF_Font* f = FaceFor(cp);
  {
    SDL_Surface* glyph = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
    // RGBA32 fixes the byte order in memory on any platform, which puts alpha at offset 3 in the
    // copy below.
    SDL_Surface* rgba = glyph ? SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    int x = 0, y = 0;
    // Pack comes last in the condition, so atlas space is taken only for a usable surface.
    if (rgba && rgba->w > 0 && rgba->h > 0 && Pack(rgba->w, rgba->h, x, y)) {
      SDL_LockSurface(rgba);
      for (int row = 0; row < rgba->h; ++row) {
        const Uint8* src = static_cast<const Uint8*>(rgba->pixels) + row * rgba->pitch;
        // The address is taken after Pack, which may have resized _coverage and moved its storage.
        std::uint8_t* dst = _coverage.data() + static_cast<std::size_t>(y + row) * static_cast<std::size_t>(_atlasWidth) + x;
        for (int col = 0; col < rgba->w; ++col) dst[col] = src[col * 4 + 3];
      }
      SDL_UnlockSurface(rgba);
      _atlas->SourceRowsChanged(y, rgba->h);
      info.atlasRect = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(rgba->w),
                        static_cast<float>(rgba->h)};
      info.inAtlas = true;
    }
    if (rgba) SDL_FreeSurface(rgba);
    if (glyph) SDL_FreeSurface(glyph);
    if (!info.inAtlas) info.rasterFailed = true;  // does not fit: drawn as a gap, not tried every frame
  }
  return info;
}

float GlyphCache::Kerning(char32_t previous, char32_t next) {
  // No previous character means the start of a run, where there is nothing to kern against.
  if (!previous) return 0;
  // A fixed table, so that a pair met for the first time in play takes nothing from the heap; a
  // pair that lands on another's slot is asked of the face again.
  const std::uint64_t pair = (static_cast<std::uint64_t>(previous) << 32) | next;
  // The multiplication mixes both characters into the top bits, and the shift keeps exactly
  // kKerningSlotBits of them, so the index cannot leave the table.
  KerningPair& slot = _kerning[(pair * 0x9E3779B97F4A7C15ull) >> (64 - kKerningSlotBits)];
  if (slot.previous != previous || slot.next != next)
    slot = {previous, next, static_cast<float>(TTF_GetFontKerningSizeGlyphs32(Sized(_font), previous, next))};
  return slot.pixels;
}

}  // namespace eng
