#include "diagnostics/debug_exception.h"

#include "diagnostics/debug_file.h"
#include "platform/core/game_object.h"
#include "util/string_extension.h"

namespace game {
namespace {

// Hook for the on-screen log overlay. Until the overlay component exists these find nothing and
// forward nothing; once it does, look it up on the debug object here and pass the text on with
// DebugScreen::LogException. The overlay is looked up at each exception, so one added to the debug
// object after this handler (or removed from it) is seen as it is.
DebugScreen* FindDebugScreen(eng::GameObject& /*debugObject*/) { return nullptr; }
void ForwardToDebugScreen(DebugScreen* screen, const std::string& /*text*/) {
  if (!screen) return;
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
