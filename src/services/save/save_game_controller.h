#pragma once
// Holds the save record and keeps it in the hashed save file "GameData.dat" in the persistent data
// folder. One instance, kept across scene loads; it loads the file as soon as it is created.
//
// The file is the record as pretty-printed JSON whose last member, HashOfContents, is the SHA-256 of
// the file's text up to that key. A file whose hash does not match was edited: the game then runs
// on the edited values ("hacked") and never writes the file again until the next start. Only white
// space and the closing brace may follow the hash, and no member may appear twice: the reader takes
// the last copy of a member, which could otherwise lie outside the hashed text.
//
// Saving serialises and hashes on the calling (main) thread, once, into a buffer kept from save to
// save, and replaces the file there (a temporary file renamed over it), so a save that has returned
// survives the process being killed. Flushing the file to the device, which can take a frame or
// more, is left to a background thread; pausing the application and destroying the controller wait
// for it.
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "services/save/save_game_data.h"

namespace eng {
class BackgroundFileSync;
}

namespace game {

class SaveGameController : public eng::ComponentOf<SaveGameController> {
 public:
  static SaveGameController* Instance;

  // Appended directly to the persistent data folder.
  static constexpr const char* kFileName = "/GameData.dat";
  // The record is a few kilobytes; anything beyond this is not a save file.
  static constexpr std::size_t kMaxFileBytes = 1 << 20;

  SaveGameController();
  SaveGameController(const SaveGameController& other);
  ~SaveGameController() override;

  // True once a loaded file failed its hash check; stays true until the application restarts.
  bool Hacked() const { return _hacked; }
  game::SaveGameData& SaveGameData() { return _saveGameData; }
  const game::SaveGameData& SaveGameData() const { return _saveGameData; }

  // Stores the record (does nothing while hacked).
  void SaveGame();
  // Reads the file into the record; a missing or broken file is replaced by a default record (a
  // broken one is kept aside first, see BrokenSaveFiles).
  void LoadGame();
  // Replaces the record with a default one, saves it and loads it back.
  void EraseGame();

  // Waits until every save so far is flushed to the device (or has failed and been logged).
  void FlushSaveFile();
  // Off: each save also flushes the file to the device before returning. On by default.
  void SetWriteInBackground(bool inBackground);

  static std::string FilePath();

  void OnCreate() override;
  void OnAfterFrame() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  void LogSyncErrors();

  bool _hacked = false;
  game::SaveGameData _saveGameData;
  bool _writeInBackground = true;
  // An unloadable file could not be kept aside: it stays in place and is never written over.
  bool _brokenFileInPlace = false;
  bool _erasing = false;  // inside EraseGame: a failed read-back must not erase again
  // Kept from save to save so that a save takes nothing from the heap.
  std::string _text;
  std::string _path;
  std::unique_ptr<eng::BackgroundFileSync> _diskSync;  // created with the first background save
};

}  // namespace game
