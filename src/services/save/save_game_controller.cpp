#include "services/save/save_game_controller.h"

#include "diagnostics/debug.h"
#include "platform/core/application.h"
#include "platform/storage/background_file_sync.h"
#include "platform/storage/file_io.h"
#include "services/save/broken_save_files.h"
#include "services/save/save_game_json.h"

namespace game {
namespace {

void LogWriteError(const std::string& error) {
  Debug::LogError("Save Error - The save file was not written, the previous one is kept: " + error);
}

}  // namespace

SaveGameController* SaveGameController::Instance = nullptr;

SaveGameController::SaveGameController() = default;
// A copy is a fresh controller with the same settings; it never shares the original's flush thread.
SaveGameController::SaveGameController(const SaveGameController& other)
    : ComponentOf(other), _writeInBackground(other._writeInBackground) {}
SaveGameController::~SaveGameController() = default;

std::string SaveGameController::FilePath() { return eng::Application::persistentDataPath + kFileName; }

void SaveGameController::OnCreate() {
  if (!eng::ClaimInstance(Instance, this)) return;
  eng::GameObject::DontDestroyOnLoad(&gameObject());
  LoadGame();
}

void SaveGameController::OnAfterFrame() {
  if (_diskSync) LogSyncErrors();
}

void SaveGameController::OnApplicationPause(bool paused) {
  // The system may end a paused application without warning.
  if (paused) FlushSaveFile();
}

void SaveGameController::OnDestroy() {
  FlushSaveFile();
  _diskSync.reset();
  eng::ReleaseInstance(Instance, this);
}

void SaveGameController::SetWriteInBackground(bool inBackground) {
  if (!inBackground) FlushSaveFile();
  _writeInBackground = inBackground;
}

void SaveGameController::FlushSaveFile() {
  if (!_diskSync) return;
  _diskSync->Flush();
  LogSyncErrors();
}

void SaveGameController::LogSyncErrors() {
  for (const std::string& error : _diskSync->TakeErrors())
    Debug::LogError("Save Error - The save file is written but could not be flushed to the device: " + error);
}

void SaveGameController::SaveGame() {
  if (_hacked || _brokenFileInPlace) return;
  _saveGameData.Version = eng::Application::version;
  _saveGameData.KeepWithinBounds();
  WriteSealedSaveGame(_saveGameData, _text);
  if (_text.size() > kMaxFileBytes) {
    // The bounds make this impossible for the record; were it to happen, the file could not be
    // loaded again, so the previous one is better kept.
    LogWriteError("the record grew to " + std::to_string(_text.size()) + " bytes, over what a load accepts");
    return;
  }
  _path.assign(eng::Application::persistentDataPath).append(kFileName);
  if (!_writeInBackground) {
    eng::FileWriteResult result = eng::WriteFileAtomically(_path, _text);
    if (!result.ok) LogWriteError(result.error);
    return;
  }
  // The bytes reach the file system before the save returns, so a kill right after it loses
  // nothing; only the flush to the device, the slow part, is left to the background thread.
  eng::FileWriteResult result = eng::ReplaceFile(_path, _text);
  if (!result.ok) {
    LogWriteError(result.error);
    return;
  }
  if (!_diskSync) _diskSync = std::make_unique<eng::BackgroundFileSync>();
  _diskSync->Sync(_path);
}

void SaveGameController::LoadGame() {
  eng::FileReadResult file = eng::ReadWholeFile(FilePath(), kMaxFileBytes);
  if (file.status == eng::FileReadStatus::Missing) {
    if (_erasing) {
      Debug::LogError("Save Error - The new save file cannot be found; playing on without one.");
      return;
    }
    EraseGame();
    return;
  }

  game::SaveFileRead read;
  if (file.status == eng::FileReadStatus::Ok)
    read = ReadSaveFile(file.text);
  else
    read.reason = file.error;
  if (read.state == SaveFileState::Broken) {
    if (_erasing) {
      // The file just written does not read back; keep the defaults in memory instead of erasing
      // again, which would never end.
      Debug::LogError("Save Error - The new save file cannot be read back (" + read.reason + "); playing on without it.");
      return;
    }
    const std::string fileName = std::string(kFileName).substr(1);  // without the leading "/"
    KeptBrokenFile kept = BrokenSaveFiles(eng::Application::persistentDataPath, fileName).Keep();
    if (!kept.kept) {
      // Writing a new file would destroy the old one: play on the defaults and leave it alone.
      Debug::LogError("Save Error - The save file cannot be loaded (" + read.reason + ") nor kept aside (" +
                      kept.error + "); playing on without saving.");
      _saveGameData = game::SaveGameData();
      _brokenFileInPlace = true;
      return;
    }
    Debug::LogWarning("Save - The save file cannot be loaded (" + read.reason + "); it is kept as " + kept.name +
                      " and a new one is started.");
    EraseGame();
    return;
  }

  _saveGameData = std::move(read.data);
  _saveGameData.KeepWithinBounds();
  if (read.state == SaveFileState::Hacked) {
    _hacked = true;
    Debug::LogWarning("Save - The save file was edited (" + read.reason + "); nothing is saved until the next start.");
  }
  if (_saveGameData.Version != eng::Application::version) _saveGameData.UIRateGameEnabled = true;
}

void SaveGameController::EraseGame() {
  _saveGameData = game::SaveGameData();
  _erasing = true;
  SaveGame();
  LoadGame();
  _erasing = false;
}

}  // namespace game
