#pragma once
// Application-wide facts and requests: where persistent data lives, whether the game is running,
// the product's identity.
#include <string>

namespace eng {

class Application {
 public:
  enum class Platform { Desktop, Android, IPhonePlayer };

  // The per-user data folder, without a trailing slash. Set by the app at start-up.
  static std::string persistentDataPath;
  // True while the game runs (as opposed to tools that only load data).
  static bool isPlaying;
  static std::string productName;
  static std::string version;
  static Platform platform;
  // Frame pacing the window applies: frames per second (<= 0: as fast as presenting allows) and
  // vertical sync (0 off, 1 every blank, 2 every second blank).
  static int targetFrameRate;
  static int vSyncCount;

  // The folder that holds the running program, with a trailing separator; empty when the system
  // cannot tell.
  static std::string ExecutableFolder();
};

}  // namespace eng
