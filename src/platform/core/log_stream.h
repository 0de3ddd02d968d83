#pragma once
// The engine's log-message stream: every engine message and every exception caught at a component
// callback passes through here. Listeners subscribe; the engine itself writes only to stderr.
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogType { Log, Warning, Error, Exception };

class LogStream {
 public:
  using Handler = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

  static int Subscribe(Handler handler);
  static void Unsubscribe(int id);
  static void Emit(LogType type, const std::string& message, const std::string& stackTrace = {});

  // The engine's own console output; also emitted on the stream as a plain log message.
  static void EngineLog(const std::string& message);
  // When set, the engine's console lines are also written to stderr (off in tests).
  static void SetEchoToConsole(bool echo);
};

// A stack trace of the calling thread, one frame a line, innermost first.
std::string CaptureStackTrace(int skipFrames = 1);
// The readable name of a type, e.g. for reporting which component threw.
std::string DemangledName(const char* mangled);

}  // namespace eng
