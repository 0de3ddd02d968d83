#pragma once
// The rolling log file "Debug.dat" in the persistent data folder: one entry a line (local date and
// time, the level's prefix, the message), at most _maxMessages lines kept, oldest dropped first.
// Each entry replaces the whole file; something at the path that is not a regular file (a pipe, a
// folder) is refused on the engine's own log and left alone.
#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace game {

class DebugFile : public eng::ComponentOf<DebugFile> {
 public:
  enum class LogType { Log = 0, LogWarning = 1, LogError = 2, LogException = 3 };

  DebugFile() = default;
  DebugFile(const DebugFile& other) : ComponentOf(other), _maxMessages(other._maxMessages) {}
  ~DebugFile() override;

  // Appends one entry, dropping the oldest lines past _maxMessages; a disabled component writes
  // nothing.
  void Log(std::string_view message, LogType log);

  int maxMessages() const { return _maxMessages; }
  void SetMaxMessages(int maxMessages) { _maxMessages = maxMessages; }

  // The full path of the log file.
  static std::string FilePath();
  // The line prefix of a level (" - Log: " ...), empty for a value outside the enumeration.
  static std::string_view Prefix(LogType log);
  // The local date and time as entries start with: "M/D/YYYY h:mm:ss AM" (12-hour clock).
  static std::string DateTimeText();

  void OnDestroy() override;

 private:
  int _maxMessages = 15;
};

}  // namespace game
