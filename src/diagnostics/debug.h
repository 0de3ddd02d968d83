#pragma once
// The game's logging facade. Messages go nowhere but into the rolling log file kept by the scene's
// DebugFile component; without one (or with it disabled, or when the game is not running) logging
// does nothing. The facade never writes to the engine's console.
#include <concepts>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace eng {
class GameObject;
}

namespace game {

class DebugFile;

// Anything that can be written to a stream, other than text (text has its own overloads).
template <class T>
concept DebugStreamable = !std::is_convertible_v<const T&, std::string_view> &&
                          requires(std::ostream& os, const T& value) { os << value; };

class Debug {
 public:
  // The context object is accepted for call-site symmetry and ignored.
  static void Log(std::string_view message, const eng::GameObject* context = nullptr);
  static void Log(const std::string& message, const eng::GameObject* context = nullptr);
  static void Log(const char* message, const eng::GameObject* context = nullptr);
  template <DebugStreamable T>
  static void Log(const T& message, const eng::GameObject* context = nullptr) {
    Log(std::string_view(ToText(message)), context);
  }

  static void LogWarning(std::string_view message, const eng::GameObject* context = nullptr);
  static void LogWarning(const std::string& message, const eng::GameObject* context = nullptr);
  static void LogWarning(const char* message, const eng::GameObject* context = nullptr);
  template <DebugStreamable T>
  static void LogWarning(const T& message, const eng::GameObject* context = nullptr) {
    LogWarning(std::string_view(ToText(message)), context);
  }

  static void LogError(std::string_view message, const eng::GameObject* context = nullptr);
  static void LogError(const std::string& message, const eng::GameObject* context = nullptr);
  static void LogError(const char* message, const eng::GameObject* context = nullptr);
  template <DebugStreamable T>
  static void LogError(const T& message, const eng::GameObject* context = nullptr) {
    LogError(std::string_view(ToText(message)), context);
  }

  // Forgets the log-file component and looks it up again at the next use. Tests create one engine
  // after another; the game itself looks the component up once per process.
  static void ResetForTests();

 private:
  friend class DebugFile;

  template <class T>
  static std::string ToText(const T& message) {
    std::ostringstream out;
    out << std::boolalpha << message;
    return out.str();
  }
  static void Write(std::string_view message, int level);
  // Called when a DebugFile goes away, so the facade never holds a dangling pointer.
  static void Forget(const DebugFile* file);

  static DebugFile* _debugFile;
  static bool _lookedUp;
};

}  // namespace game
