#pragma once
// Save files that could not be loaded are never destroyed: each is kept beside the save file under
// a name of its own, "GameData.dat.broken-N", N counting up from the highest kept so far (a name is
// never reused, so a kept file is never replaced). Only the last few are kept.
#include <string>

namespace game {

struct KeptBrokenFile {
  bool kept = false;
  std::string name;   // the kept file's name in the folder, when kept
  std::string error;  // why not, when not
};

class BrokenSaveFiles {
 public:
  // How many kept files stay; older ones are removed when a new one is kept.
  static constexpr int kKeptCount = 10;

  // fileName is the save file's name inside folder ("GameData.dat").
  BrokenSaveFiles(std::string folder, std::string fileName);

  // Moves the save file aside under the next free name, then removes all but the last kKeptCount.
  KeptBrokenFile Keep();

 private:
  // The number in a kept file's name: N for "<file>.broken-N", 0 for the plain "<file>.broken" that
  // earlier versions of the game kept; -1 for any other name.
  long long KeptNumber(const std::string& name) const;
  void RemoveAllButTheLast();

  std::string _folder;
  std::string _fileName;
  std::string _prefix;  // "<file>.broken"
};

}  // namespace game
