/*
 * Recognises an image by its leading bytes and takes its dimensions from the header before
 * SDL_image decodes anything. The byte helpers do no bounds checks of their own, so ReadImageSize
 * and JpegSize test the length before calling them. DecodeImage holds the size against the limits,
 * decodes and converts to RGBA, and it assigns out only after those steps have succeeded.
 */
#include "platform/render/image_decode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>

namespace eng {
namespace {
// Each char passes through uint8_t because plain char may be signed: 0xFF would otherwise widen to
// 0xFFFFFFFF and swamp the other bytes.
std::uint32_t Be32(std::string_view b, std::size_t at) {
  return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
         (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}
std::uint32_t Be16(std::string_view b, std::size_t at) {
  return (std::uint32_t(std::uint8_t(b[at])) << 8) | std::uint32_t(std::uint8_t(b[at + 1]));
}
std::uint32_t Le16(std::string_view b, std::size_t at) {
  return std::uint32_t(std::uint8_t(b[at])) | (std::uint32_t(std::uint8_t(b[at + 1])) << 8);
}
std::int32_t Le32(std::string_view b, std::size_t at) {
  return static_cast<std::int32_t>(Le16(b, at) | (Le16(b, at + 2) << 16));
}

bool JpegSize(std::string_view b, int& w, int& h) {
  std::size_t i = 2;
  while (i + 9 < b.size()) {
    if (std::uint8_t(b[i]) != 0xFF) return false;
    const std::uint8_t marker = std::uint8_t(b[i + 1]);
    if (marker == 0xFF) {  // fill byte
      ++i;
      continue;
    }
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      i += 2;
      continue;
    }
    const std::uint32_t length = Be16(b, i + 2);
    // C4, C8 and CC sit inside the frame header range but mark other segments, so their bytes hold
    // no size.
    const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (sof) {
      h = static_cast<int>(Be16(b, i + 5));
      w = static_cast<int>(Be16(b, i + 7));
      return true;
    }
    // The length counts its own two bytes but not the marker: with i at 2 and a length of 16 the
    // next marker is at 20.
    if (length < 2) return false;
    i += 2 + length;
  }
  return false;
}
}  // namespace

bool ReadImageSize(std::string_view b, int& width, int& height) {
  static const char kPng[] = "\x89PNG\r\n\x1a\n";
  if (b.size() >= 24 && std::memcmp(b.data(), kPng, 8) == 0 && b.substr(12, 4) == "IHDR") {
    // The cap keeps the cast to int positive: 0xFFFFFFFF becomes 1073741824, which DecodeImage can
    // compare with its limits, rather than -1.
    width = static_cast<int>(std::min<std::uint32_t>(Be32(b, 16), 1u << 30));
    height = static_cast<int>(std::min<std::uint32_t>(Be32(b, 20), 1u << 30));
    return true;
  }
  if (b.size() >= 4 && std::uint8_t(b[0]) == 0xFF && std::uint8_t(b[1]) == 0xD8) return JpegSize(b, width, height);
  if (b.size() >= 10 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a")) {
    width = static_cast<int>(Le16(b, 6));
    height = static_cast<int>(Le16(b, 8));
    return true;
  }
  if (b.size() >= 26 && b.substr(0, 2) == "BM") {
    width = Le32(b, 18);
    const std::int32_t h = Le32(b, 22);
    // A negative height marks rows stored top down, so -480 reads as 480; INT32_MIN has no
    // positive counterpart and negating it would overflow.
    height = h == INT32_MIN ? INT32_MAX : (h < 0 ? -h : h);
    return true;
  }
  return false;
}

bool DecodeImage(std::string_view bytes, const ImageLimits& limits, PixelBuffer& out, std::string& error) {
  int w = 0, h = 0;
  if (!ReadImageSize(bytes, w, h)) {
    error = "not an image";
    return false;
  }
  if (w <= 0 || h <= 0 || w > limits.maxWidth || h > limits.maxHeight) {
    error = "image of " + std::to_string(w) + "x" + std::to_string(h) + " pixels refused";
    return false;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 hands rw over: IMG_Load_RW closes it whether or not decoding works.
  SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!loaded) {
    error = std::string("undecodable image: ") + IMG_GetError();
    return false;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = "image conversion failed";
    return false;
  }
  if (rgba->w != w || rgba->h != h) {  // the header lied
    SDL_FreeSurface(rgba);
    error = "image size does not match its header";
    return false;
  }
  out = PixelBuffer(w, h);
  for (int y = 0; y < h; ++y)
    std::memcpy(&out.at(0, y), static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                static_cast<std::size_t>(w) * 4);
  SDL_FreeSurface(rgba);
  return true;
}

}  // namespace eng
