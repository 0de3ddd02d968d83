#include "diagnostics/debug_exception.h"

#include "diagnostics/debug_file.h"
#include "diagnostics/debug_screen.h"
#include "platform/core/game_object.h"
#include "util/string_extension.h"

namespace game {
namespace {

// The on-screen log overlay of the debug object, when it carries one. Looked up again for each
// exception: the overlays may be added after this component, and a stale pointer is never kept.
DebugScreen* FindDebugScreen(eng::GameObject& debugObject) { return debugObject.GetComponent<DebugScreen>(); }
void ForwardToDebugScreen(DebugScreen* screen, const std::string& text) {
  if (!screen) return;
  screen->LogException(text);
}

}  // namespace

DebugException::~DebugException() { Unsubscribe(); }

void DebugException::OnCreate() {
  if (!enabled()) return;
  _debugFile = gameObject().GetComponent<DebugFile>();
  Unsubscribe();
  _subscription = eng::LogStream::Subscribe(
      [this](const std::string& logString, const std::string& stackTrace, eng::LogType type) {
        HandleEngineLog(logString, stackTrace, type);
      });
}

void DebugException::OnDestroy() { Unsubscribe(); }

void DebugException::Unsubscribe() {
  if (_subscription == 0) return;
  eng::LogStream::Unsubscribe(_subscription);
  _subscription = 0;
}

void DebugException::HandleEngineLog(const std::string& logString, const std::string& stackTrace,
                                     eng::LogType type) {
  if (type != eng::LogType::Exception) return;
  const std::string innermostFrame = StringExtension::RemoveEverythingAfterFirst(stackTrace, ")");
  // The log file taken at creation is used only while it is still on this object.
  if (_debugFile && _debugFile == gameObject().GetComponent<DebugFile>()) {
    _debugFile->Log(logString, DebugFile::LogType::LogException);
    _debugFile->Log(innermostFrame, DebugFile::LogType::LogException);
  }
  if (DebugScreen* screen = FindDebugScreen(gameObject())) {
    ForwardToDebugScreen(screen, logString);
    ForwardToDebugScreen(screen, innermostFrame);
  }
}

}  // namespace game
