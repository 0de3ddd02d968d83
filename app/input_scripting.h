#pragma once
// --input and --record for the game binary: reading the script (a bad one stops the launch with
// status 2), pointing its size and "resize" lines at the headless screen or the window, and the
// recorder of a window session.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/input/input_script.h"
#include "scene/launch_options.h"

namespace eng {
class Window;
}

namespace game {

class InputScripting {
 public:
  // Reads --input. False with the message when the file is missing or bad.
  bool Load(const LaunchOptions& options, std::string& error);
  // The seed the script was recorded with, if it says.
  std::optional<std::uint64_t> seed() const { return _script ? _script->seed : std::nullopt; }
  // A replayed or recorded run steps fixed 1/60 s frames, so that it replays exactly.
  bool fixedFrameTime() const { return _script.has_value() || _recording; }
  // Headless frames to run: --frames, else up to the script's "end", else 600.
  long HeadlessFrames(const LaunchOptions& options) const;

  // Starts the replay headless; "resize" resizes the offscreen image when there is one.
  void StartHeadless();
  // Starts the replay or the recording in the window; "resize" resizes the window.
  bool StartWindowed(eng::Window& window, const LaunchOptions& options, std::uint64_t seed, std::string& error);
  // Closes the recording after the last frame.
  void Finish();

 private:
  std::optional<eng::InputScript> _script;
  bool _recording = false;
};

}  // namespace game
