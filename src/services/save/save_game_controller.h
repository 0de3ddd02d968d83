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
// Saving serialises and hashes on the calling (main) thread and hands the finished text to a
// background writer that replaces the file crash-safely and flushes it to disk, so a save never
// waits for the disk. Anything that reads the file back (LoadGame) first waits for queued writes,
// as do pausing the application and destroying the controller.
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "services/save/save_game_data.h"

namespace eng {
class BackgroundFileWriter;
}

namespace game {

class SaveGameController : public eng::ComponentOf<SaveGameController> {
 public:
  static SaveGameController* Instance;

  // Appended directly to the persistent data folder.
  static constexpr const char* kFileName = "/GameData.dat";
  // Where a file that could not be loaded is kept before defaults replace it.
  static constexpr const char* kBrokenFileName = "/GameData.dat.broken";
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
  // Reads the file into the record; a missing or broken file is replaced by a default record.
  void LoadGame();
  // Replaces the record with a default one, saves it and loads it back.
  void EraseGame();

  // Waits until every save so far is on disk (or has failed and been logged).
  void FlushSaveFile();
  // Off: each save writes and flushes the file before returning. On by default.
  void SetWriteInBackground(bool inBackground);

  static std::string FilePath();

  void OnCreate() override;
  void OnAfterFrame() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  void LogWriteErrors();
  void SetBrokenFileAside();

  bool _hacked = false;
  game::SaveGameData _saveGameData;
  bool _writeInBackground = true;
  bool _erasing = false;  // inside EraseGame: a failed read-back must not erase again
  std::unique_ptr<eng::BackgroundFileWriter> _writer;  // created with the first background save
};

}  // namespace game
