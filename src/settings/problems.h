#pragma once
// What a data file got wrong, one line per fault, always naming the file and the key, so that a
// designer can find it: "assets/settings/player.json: movementSped: unknown key, ignored".
#include <string>
#include <string_view>
#include <vector>

namespace game::settings {

struct Problem {
  std::string file;  // the file as the game opened it
  std::string key;   // dotted path inside the file ("pools.Enemy.amount"); empty for the whole file
  std::string what;  // what is wrong and what the game does instead

  std::string Text() const;  // "<file>: <key>: <what>" (or "<file>: <what>")
};

// Collects the problems of one file; a nested report prefixes the keys of an inner object. A report
// made without a list drops what it is told (reading a checked file a second time).
class Report {
 public:
  Report() = default;
  Report(std::string file, std::vector<Problem>& out) : _file(std::move(file)), _out(&out) {}

  void Add(std::string_view key, std::string what) const;
  Report Nested(std::string_view key) const;
  const std::string& file() const { return _file; }

 private:
  std::string Path(std::string_view key) const;

  std::string _file;
  std::string _prefix;
  std::vector<Problem>* _out = nullptr;
};

}  // namespace game::settings
