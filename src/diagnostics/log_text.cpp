/*
 * Escapes bytes one by one into printable ASCII, cutting the middle out of a long input before it
 * escapes the two ends.
 */
#include "diagnostics/log_text.h"

namespace game {
namespace {

void AppendPrintable(std::string& out, std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (const char c : bytes) {
    // Where char is signed, bytes from 0x80 up would be negative and index outside kHex.
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\\') {
      out += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7f) {
      out += c;
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    }
  }
}

}  // namespace

std::string PrintableLogText(std::string_view bytes, std::size_t maxBytes) {
  std::string out;
  if (bytes.size() <= maxBytes) {
    AppendPrintable(out, bytes);
    return out;
  }
  // For the default 240 bytes, tail is 80 and head 160. Input bytes are counted, so the escaped
  // text can be longer.
  const std::size_t tail = maxBytes / 3, head = maxBytes - tail;
  AppendPrintable(out, bytes.substr(0, head));
  out += " ... (" + std::to_string(bytes.size() - head - tail) + " bytes left out) ... ";
  AppendPrintable(out, bytes.substr(bytes.size() - tail));
  return out;
}

}  // namespace game
