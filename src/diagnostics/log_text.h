#pragma once
// Bytes from outside the game (a broken file, a parser's quote of it) made fit for one line of the
// log: printable ASCII stays as it is, a backslash is doubled and every other byte is written as
// \xNN. A text longer than maxBytes keeps its start and its end (where a parser names what it
// stopped at) around a note of how many bytes were left out, so that a garbage file can neither
// break the log's lines nor fill it.
#include <cstddef>
#include <string>
#include <string_view>

namespace game {

inline constexpr std::size_t kLogExcerptBytes = 240;

std::string PrintableLogText(std::string_view bytes, std::size_t maxBytes = kLogExcerptBytes);

}  // namespace game
