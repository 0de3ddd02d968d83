/*
 * Passes log messages of three levels to the scene's log-file component. The public overloads turn
 * their text into a view, add the level number and end in Write, which finds the component through
 * the engine and hands the message on while the application is playing. The component pointer and
 * the looked-up flag are static, so the whole process shares them.
 */
#include "diagnostics/debug.h"

#include "diagnostics/debug_file.h"
#include "platform/core/application.h"
#include "platform/core/engine.h"

namespace game {

DebugFile* Debug::_debugFile = nullptr;
bool Debug::_lookedUp = false;

void Debug::Write(std::string_view message, int level) {
  // The log-file component is looked up once, at the first message; one created later is not seen.
  // Before any engine exists there is no scene to look in, so the lookup waits for one.
  if (!_lookedUp && eng::Engine::Exists()) {
    _debugFile = eng::Engine::Get().FindComponent<DebugFile>(true);
    _lookedUp = true;
  }
  // The level travels as an int because the header only forward-declares DebugFile; here it
  // becomes a LogType again.
  if (_debugFile && eng::Application::isPlaying) _debugFile->Log(message, static_cast<DebugFile::LogType>(level));
}

void Debug::Forget(const DebugFile* file) {
  // Only the pointer is cleared. _lookedUp stays true, so later messages are dropped and no new
  // search starts until ResetForTests.
  if (_debugFile == file) _debugFile = nullptr;
}

void Debug::ResetForTests() {
  _debugFile = nullptr;
  _lookedUp = false;
}

namespace {
constexpr int kLog = static_cast<int>(DebugFile::LogType::Log);
constexpr int kWarning = static_cast<int>(DebugFile::LogType::LogWarning);
constexpr int kError = static_cast<int>(DebugFile::LogType::LogError);
// A string_view must not be built from a null pointer, so null becomes an empty message.
std::string_view OrEmpty(const char* text) { return text ? std::string_view(text) : std::string_view(); }
}  // namespace

void Debug::Log(std::string_view message, const eng::GameObject*) { Write(message, kLog); }
void Debug::Log(const std::string& message, const eng::GameObject*) { Write(message, kLog); }
void Debug::Log(const char* message, const eng::GameObject*) { Write(OrEmpty(message), kLog); }

void Debug::LogWarning(std::string_view message, const eng::GameObject*) { Write(message, kWarning); }
void Debug::LogWarning(const std::string& message, const eng::GameObject*) { Write(message, kWarning); }
void Debug::LogWarning(const char* message, const eng::GameObject*) { Write(OrEmpty(message), kWarning); }

void Debug::LogError(std::string_view message, const eng::GameObject*) { Write(message, kError); }
void Debug::LogError(const std::string& message, const eng::GameObject*) { Write(message, kError); }
void Debug::LogError(const char* message, const eng::GameObject*) { Write(OrEmpty(message), kError); }

}  // namespace game
