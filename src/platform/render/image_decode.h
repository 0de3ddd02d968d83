#pragma once
// Decoding of downloaded images (PNG, JPEG, GIF, BMP) into RGBA pixels. The header is read first so
// that an image too large to hold is refused before any pixel is decoded; anything that is not one
// of these formats is refused too. Safe on any thread.
#include <string>
#include <string_view>

#include "platform/render/texture.h"

namespace eng {

struct ImageLimits {
  int maxWidth = 2048;
  int maxHeight = 2048;
};

// The format's width and height from the header; false when the bytes are not a known image.
bool ReadImageSize(std::string_view bytes, int& width, int& height);
// Decodes bytes into out. Returns false with a reason in error.
bool DecodeImage(std::string_view bytes, const ImageLimits& limits, PixelBuffer& out, std::string& error);

}  // namespace eng
