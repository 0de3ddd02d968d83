/*
 * Builds dotted key paths and appends problems to the list the caller owns; a nested report is a
 * copy with a longer prefix, so it writes to the same list.
 */
#include "settings/problems.h"

namespace game::settings {

std::string Problem::Text() const { return key.empty() ? file + ": " + what : file + ": " + key + ": " + what; }

std::string Report::Path(std::string_view key) const {
  if (_prefix.empty()) return std::string(key);
  if (key.empty()) return _prefix;
  return _prefix + "." + std::string(key);
}

void Report::Add(std::string_view key, std::string what) const {
  if (_out) _out->push_back({_file, Path(key), std::move(what)});
}

Report Report::Nested(std::string_view key) const {
  Report inner = *this;
  inner._prefix = Path(key);
  return inner;
}

}  // namespace game::settings
