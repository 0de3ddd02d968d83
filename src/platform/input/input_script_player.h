#pragma once
// Plays input scripts into the input system, frame by frame: the events of a frame are injected
// just before the input system applies what arrived for that frame, so a script's press at frame
// N is "down" during frame N exactly as a real press polled before that frame would be.
//
// Coordinates are mapped from the script's screen to the one the run has (they are the same
// unless the window could not take the script's size). "resize" changes the screen through
// onResize; "end" asks the engine to quit after its frame.
//
//   auto script = eng::InputScript::Parse("0 tap 270 480\n", error);
//   eng::InputScriptPlayer::Get().Play(*script);   // frame 0 is the next frame the engine runs
//   engine.RunFrames(2);                           // pressed, then released: a click
#include <deque>
#include <functional>

#include "platform/core/engine.h"
#include "platform/input/input_script.h"

namespace eng {

class InputScriptPlayer : public EngineSystem {
 public:
  static InputScriptPlayer& Get() { return Engine::Get().System<InputScriptPlayer>(); }

  int Order() const override { return -110; }  // just before the input system
  void BeginFrame() override;

  // Queues the script's events; its frame 0 is the next frame the engine runs. A script played
  // while another is still playing joins it.
  void Play(const InputScript& script);
  // Frames run since the player was created.
  long framesRun() const { return _framesRun; }
  // Every queued event has been played.
  bool finished() const { return _queue.empty(); }

  // Applies a "resize" (and the script's own size before its first frame). By default it sets the
  // headless screen size; the window replaces it with a resize of itself.
  std::function<void(int width, int height)> onResize;

 private:
  struct Queued {
    long at;  // in framesRun()
    ScriptEvent event;
    Vector2 space;  // the script screen the event's coordinates are in; 0: the run's screen
  };
  void Apply(const Queued& q);
  void Resize(int width, int height);

  std::deque<Queued> _queue;
  long _framesRun = 0;
};

}  // namespace eng
