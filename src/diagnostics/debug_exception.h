#pragma once
// Copies every exception reported on the engine's log stream into the log file (and onto the
// on-screen log overlay when the debug object carries one). Other log types are ignored.
#include <string>

#include "platform/core/component.h"
#include "platform/core/log_stream.h"

namespace game {

class DebugFile;
class DebugScreen;  // the on-screen log overlay; see FindDebugScreen in debug_exception.cpp

class DebugException : public eng::ComponentOf<DebugException> {
 public:
  DebugException() = default;
  DebugException(const DebugException& other) : ComponentOf(other) {}
  ~DebugException() override;

  void HandleEngineLog(const std::string& logString, const std::string& stackTrace, eng::LogType type);

  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Unsubscribe();

  DebugFile* _debugFile = nullptr;  // checked against the object's own at each exception
  int _subscription = 0;
};

}  // namespace game
