/*
 * Encodes one byte at a time without looking at context, so text escaped twice changes again: %2b
 * becomes %252b.
 */
#include "platform/net/url_escape.h"

namespace eng {

std::string EscapeURL(std::string_view text) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size() * 3);
  // Unsigned keeps c >> 4 within 0 to 15 for bytes from 0x80 up.
  for (unsigned char c : text) {
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
    if (keep) {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

}  // namespace eng
