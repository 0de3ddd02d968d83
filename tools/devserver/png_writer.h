#pragma once
// A small PNG encoder (stored deflate blocks, no compression) for the icons the server makes.
#include <cstdint>
#include <string>
#include <vector>

namespace devserver {

// rgba: width * height * 4 bytes, row 0 at the top.
std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba);
// Just a PNG signature and a header chunk claiming this size, as a hostile server would send.
std::string PngHeaderOnly(int width, int height);

}  // namespace devserver
