#pragma once
// Writes what a window session does with the mouse, touches and keys as an input script (see
// input_script.h), so that the session can be replayed exactly, headless or in a window. Each
// event is stamped with the frame that will see it; a change of the screen size is written as a
// "resize" before the events that happen in the new size. Lines reach the file as the frames
// run, so a session that ends badly still leaves its recording behind; what arrives after the
// last frame (the key that closed the window) is left out, since the game never saw it.
//
// Presses whose release the recording could never contain (a key already held when recording
// started) are left out, so that what it writes always reads back.
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input_script.h"

namespace eng {

class InputRecorder : public EngineSystem {
 public:
  static InputRecorder& Get() { return Engine::Get().System<InputRecorder>(); }
  ~InputRecorder() override { Finish(); }

  int Order() const override { return -105; }  // after the script player, before the input system
  void BeginFrame() override;

  // Starts writing to the file (replacing it); the seed, when given, goes into its header so that
  // a replay draws the same random numbers. False with a message when the file cannot be written.
  bool Start(const std::string& path, std::optional<std::uint64_t> seed, std::string& error);
  // Writes the "end" line after the last frame that ran and closes the file.
  void Finish();
  bool recording() const { return _out.is_open(); }
  const std::string& path() const { return _path; }

 private:
  void Record(const ScriptEvent& event);
  void WriteSizeIfChanged();
  void Write(const ScriptEvent& event);

  std::ofstream _out;
  std::string _path;
  long _framesBegun = 0;
  int _width = 0, _height = 0;
  std::set<int> _pointersDown;
  std::set<Key> _keysDown;
  std::set<GamepadButton> _padDown;
  std::vector<std::string> _pending;  // lines of the frame that has not begun yet
};

}  // namespace eng
