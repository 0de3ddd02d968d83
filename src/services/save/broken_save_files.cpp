/*
 * Moves a save file aside under a numbered name and prunes the older ones. The numbers are read
 * from the folder's file names on each call, so no counter is stored. Pruning follows only a
 * successful move, so a failed one removes nothing.
 */
#include "services/save/broken_save_files.h"

#include <algorithm>
#include <charconv>
#include <utility>
#include <vector>

#include "platform/storage/file_io.h"

namespace game {

BrokenSaveFiles::BrokenSaveFiles(std::string folder, std::string fileName)
    : _folder(std::move(folder)), _fileName(std::move(fileName)), _prefix(_fileName + ".broken") {}

long long BrokenSaveFiles::KeptNumber(const std::string& name) const {
  if (name == _prefix) return 0;
  // The length test comes first, so the dash is looked up inside the name; a bare
  // "GameData.dat.broken-" has no digits and gives -1.
  if (name.size() <= _prefix.size() + 1 || name.compare(0, _prefix.size(), _prefix) != 0 || name[_prefix.size()] != '-')
    return -1;
  const char* first = name.data() + _prefix.size() + 1;
  const char* last = name.data() + name.size();
  long long number = -1;
  auto [end, error] = std::from_chars(first, last, number);
  // Numbers this game never reaches are not its own (and cannot overflow the next one).
  return error == std::errc() && end == last && number > 0 && number < 1000000000 ? number : -1;
}

KeptBrokenFile BrokenSaveFiles::Keep() {
  // Other names give -1 and never raise this: with 3 and 7 kept the next is 8, with none it is 1.
  long long highest = 0;
  for (const std::string& name : eng::FileNamesIn(_folder)) highest = std::max(highest, KeptNumber(name));
  KeptBrokenFile result;
  const std::string from = _folder + "/" + _fileName;
  // A name taken meanwhile (another copy of the game) is left alone: the next number is tried.
  for (long long number = highest + 1; number <= highest + 100; ++number) {
    std::string name = _prefix + "-" + std::to_string(number);
    eng::MoveResult moved = eng::MoveFileNoReplace(from, _folder + "/" + name);
    if (moved == eng::MoveResult::TargetExists) continue;
    if (moved == eng::MoveResult::Failed) {
      result.error = "cannot rename " + from + " to " + name;
      return result;
    }
    result.kept = true;
    result.name = std::move(name);
    RemoveAllButTheLast();
    return result;
  }
  result.error = "no free name beside " + from;
  return result;
}

void BrokenSaveFiles::RemoveAllButTheLast() {
  std::vector<std::pair<long long, std::string>> kept;
  for (std::string& name : eng::FileNamesIn(_folder)) {
    long long number = KeptNumber(name);
    if (number >= 0) kept.emplace_back(number, std::move(name));
  }
  if (kept.size() <= static_cast<std::size_t>(kKeptCount)) return;
  // Sorted by number, not by text, so 9 comes before 10 and the unnumbered file, as 0, goes first.
  std::sort(kept.begin(), kept.end());
  // With 12 kept, i + 10 < 12 holds for 0 and 1, so the two lowest go.
  for (std::size_t i = 0; i + kKeptCount < kept.size(); ++i) eng::RemovePath(_folder + "/" + kept[i].second);
}

}  // namespace game
