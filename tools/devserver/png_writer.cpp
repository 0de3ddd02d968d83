/*
 * Builds PNG data in memory as byte strings. Both public functions start from Header, which writes
 * the signature and IHDR chunk; EncodePng then wraps the pixel rows in a zlib stream and adds the
 * IDAT and IEND chunks.
 */
#include "png_writer.h"

#include <array>

namespace devserver {
namespace {

// Computes the CRC-32 of bytes from index from to the end, using a table built on the first call.
std::uint32_t Crc(const std::string& bytes, std::size_t from) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xffffffffu;
  for (std::size_t i = from; i < bytes.size(); ++i) c = table[(c ^ static_cast<std::uint8_t>(bytes[i])) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

void Be32(std::string& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 0xff));
}

void Chunk(std::string& out, const char* type, const std::string& data) {
  Be32(out, static_cast<std::uint32_t>(data.size()));
  // The CRC covers the type and data but not the length, so it starts after the four length bytes.
  const std::size_t start = out.size();
  out += type;
  out += data;
  Be32(out, Crc(out, start));
}

std::string Header(int width, int height) {
  std::string ihdr;
  Be32(ihdr, static_cast<std::uint32_t>(width));
  Be32(ihdr, static_cast<std::uint32_t>(height));
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
  std::string out("\x89PNG\r\n\x1a\n", 8);
  Chunk(out, "IHDR", ihdr);
  return out;
}

}  // namespace

std::string PngHeaderOnly(int width, int height) { return Header(width, height); }

std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgba) {
  std::string raw;
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    raw.push_back('\0');  // no filter
    raw.append(reinterpret_cast<const char*>(rgba.data()) + static_cast<std::size_t>(y) * row, row);
  }
  std::string z("\x78\x01", 2);
  std::uint32_t a = 1, b = 0;
  for (unsigned char ch : raw) {
    a = (a + ch) % 65521;
    b = (b + a) % 65521;
  }
  // A stored block's 16-bit length limits it to 65535 bytes: a 128 x 128 image has 128 * 513 =
  // 65664 raw bytes, giving blocks of 65535 and 129. Testing at == 0 gives empty input one final
  // block.
  for (std::size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
    z.push_back(at + n >= raw.size() ? '\1' : '\0');
    z.push_back(static_cast<char>(n & 0xff));
    z.push_back(static_cast<char>(n >> 8));
    z.push_back(static_cast<char>(~n & 0xff));
    z.push_back(static_cast<char>((~n >> 8) & 0xff));
    z.append(raw, at, n);
    if (raw.empty()) break;
  }
  // The Adler-32 covers the raw bytes and goes high byte first, unlike the block lengths.
  Be32(z, (b << 16) | a);
  std::string out = Header(width, height);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", "");
  return out;
}

}  // namespace devserver
