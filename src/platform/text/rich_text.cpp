/*
 * One forward scan cuts marked-up text into styled runs. Two stacks and a bold counter hold the
 * style in force: apply changes them when it understands a tag, and emit stamps them on each piece
 * of text. The text before a tag therefore has to be emitted before that tag is applied. Spans own
 * copies of their text, so they do not depend on the input afterwards.
 */
#include "platform/text/rich_text.h"

#include <charconv>

namespace eng {
namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Color> ParseHexColor(std::string_view hex) {
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Alpha starts at 1, so six digits give an opaque colour: "FF8000" becomes 1, 128/255, 0, 1.
  float ch[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{ch[0], ch[1], ch[2], ch[3]};
}

std::vector<TextSpan> ParseRichText(std::string_view text) {
  std::vector<TextSpan> spans;
  std::vector<Color> colors;
  std::vector<float> sizes;
  int bold = 0;

  auto emit = [&](std::string_view piece) {
    if (piece.empty()) return;
    std::optional<Color> color = colors.empty() ? std::nullopt : std::optional<Color>(colors.back());
    std::optional<float> size = sizes.empty() ? std::nullopt : std::optional<float>(sizes.back());
    // Tags that cancel out leave no seam: "a<b></b>c" ends as the single span "ac".
    if (!spans.empty() && spans.back().color == color && spans.back().bold == (bold > 0) && spans.back().size == size) {
      spans.back().text.append(piece);
      return;
    }
    spans.push_back({std::string(piece), color, bold > 0, size});
  };

  // Returns true when the tag was understood (and applied).
  auto apply = [&](std::string_view tag) {
    if (tag.size() > 1 && tag[0] == '#') {
      if (auto c = ParseHexColor(tag.substr(1))) {
        colors.push_back(*c);
        return true;
      }
      return false;
    }
    if (tag == "/color") {
      if (!colors.empty()) colors.pop_back();
      return true;
    }
    if (tag == "b") {
      ++bold;
      return true;
    }
    if (tag == "/b") {
      if (bold > 0) --bold;
      return true;
    }
    if (tag.starts_with("size=")) {
      std::string_view n = tag.substr(5);
      float v = 0;
      auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), v);
      // The number must fill the whole value, so "12px" is refused; !(v > 0) also turns away zero,
      // negatives and NaN.
      if (ec != std::errc() || end != n.data() + n.size() || !(v > 0)) return false;
      sizes.push_back(v);
      return true;
    }
    if (tag == "/size") {
      if (!sizes.empty()) sizes.pop_back();
      return true;
    }
    return false;
  };

  std::size_t plainStart = 0, i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    std::size_t close = text.find('>', i + 1);
    std::size_t nextOpen = text.find('<', i + 1);
    if (close == std::string_view::npos) break;
    // With no further '<', nextOpen is npos, above any close, and the tag is read.
    if (nextOpen < close) {  // "<" without its own ">": text
      i = nextOpen;
      continue;
    }
    std::string_view tag = text.substr(i + 1, close - i - 1);
    // Text before the tag keeps the style in force before it; an unknown tag stays in the text
    // (emit joins pieces of one style).
    emit(text.substr(plainStart, i - plainStart));
    // A refused tag leaves plainStart on its '<', so it goes out with the text after it.
    plainStart = apply(tag) ? close + 1 : i;
    i = close + 1;
  }
  emit(text.substr(plainStart));
  return spans;
}

}  // namespace eng
