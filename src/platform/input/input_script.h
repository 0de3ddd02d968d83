#pragma once
// Input scripts: a recorded list of input events, each at a frame number, that a run replays
// exactly (tests, demos, bug reports). One event a line; the format is in the README:
//
//   # a comment
//   size 540 960              the screen the coordinates are in (optional, first)
//   seed 7                    the random seed of the recorded run (optional)
//   120 tap 270 480           frame, event, arguments
//   200 drag 270 800 350 800 30
//   260 key Escape
//   300 stick 0.5 -1           a gamepad's left stick; "pad A" presses a gamepad button
//   900 end                   the replay stops after this frame
//
// Coordinates are screen pixels with the origin at the TOP-left and y down, as in a screenshot of
// the window. Frame 0 is the first frame the script plays in (for the game binary: the first frame
// of the run).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/input/gamepad.h"
#include "platform/input/keys.h"

namespace eng {

// One primitive event. Taps, drags and key presses are written as one line but read as the
// presses, moves and releases they are made of.
struct ScriptEvent {
  // Cancel lets go of every finger, button and key (the window lost the focus).
  enum class Type {
    PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Text, Scroll, PadDown, PadUp, Stick, Resize, Cancel, End
  };

  long frame = 0;
  Type type = Type::PointerDown;
  int pointer = 0;        // a finger id 0..9, or kMousePointerId
  Vector2 position;       // pointer events: script pixels; Scroll: wheel steps (y up); Stick: the
                          // gamepad's left stick, -1..1 and y up; Resize: the size
  bool atPosition = true; // PointerUp: false releases wherever the pointer is
  Key key = Key::None;
  GamepadButton padButton = GamepadButton::A;
  std::string text;       // Text: UTF-8
  int line = 0;           // where it was read (0: built in code)
};

struct InputScript {
  static constexpr int kMaxFinger = 9;
  static constexpr int kMaxSide = 16384;

  int width = 0, height = 0;  // from "size"; 0: the run's own screen size
  std::optional<std::uint64_t> seed;
  std::vector<ScriptEvent> events;  // in frame order

  bool hasSize() const { return width > 0 && height > 0; }
  // The frame of the "end" line, if there is one.
  std::optional<long> endFrame() const;

  // Reads a script. On failure returns nothing and sets error to "line N: what is wrong".
  static std::optional<InputScript> Parse(std::string_view text, std::string& error);
  // Reads a script file; errors read "FILE: cannot read ..." or "FILE:N: what is wrong".
  static std::optional<InputScript> Load(const std::string& path, std::string& error);

  // The script as text, one primitive event a line; Parse reads it back unchanged.
  std::string ToText() const;
  // One event as its line ("120 down 270 480", "130 keyup Escape").
  static std::string Line(const ScriptEvent& event);
};

// The screen point (pixels, origin bottom-left, as the input system and the UI use them) in script
// coordinates on a screen of that height, and back.
Vector2 ScreenToScript(Vector2 screen, float screenHeight);
Vector2 ScriptToScreen(Vector2 script, float screenHeight);

// "FRAME tap X Y" for a tap at a screen point of the current screen: tests find a button's centre
// and tap it without writing pixels down (see also platform/ui/ui_script.h).
std::string TapLine(long frame, Vector2 screenPoint);
// "FRAME key NAME": a press and release of the key.
std::string KeyLine(long frame, Key key);

}  // namespace eng
