/*
 * Turns a script's relative frame numbers into absolute ones and keeps pending events in one queue
 * sorted by frame. Play fills the queue, BeginFrame takes what is due from its front, and Apply
 * hands it to Input, Resize or the engine. Queued events carry the screen size their coordinates
 * were written for, so scripts of different sizes can share the queue.
 */
#include "platform/input/input_script_player.h"

#include <algorithm>

#include "platform/input/input.h"

namespace eng {

void InputScriptPlayer::Play(const InputScript& script) {
  Vector2 space = script.hasSize() ? Vector2{static_cast<float>(script.width), static_cast<float>(script.height)} : Vector2{};
  if (script.hasSize()) Resize(script.width, script.height);
  std::deque<Queued> added;
  for (const auto& e : script.events) {
    // Events after a resize are read on the new screen; those before it keep the old one.
    if (e.type == ScriptEvent::Type::Resize) space = e.position;
    // With 100 frames run, an event at frame 5 is due at 105.
    added.push_back({_framesRun + e.frame, e, space});
  }
  // Merge by frame; within a frame the earlier script's events come first.
  std::deque<Queued> merged;
  // std::merge needs both inputs in frame order.
  std::merge(_queue.begin(), _queue.end(), added.begin(), added.end(), std::back_inserter(merged),
             [](const Queued& a, const Queued& b) { return a.at < b.at; });
  _queue = std::move(merged);
}

void InputScriptPlayer::BeginFrame() {
  while (!_queue.empty() && _queue.front().at <= _framesRun) {
    // Moved out before it is applied, so q stays valid even if onResize queues another script.
    Queued q = std::move(_queue.front());
    _queue.pop_front();
    Apply(q);
  }
  ++_framesRun;
}

void InputScriptPlayer::Resize(int width, int height) {
  if (onResize)
    onResize(width, height);
  else
    Input::Get().SetScreenSize(width, height);
}

void InputScriptPlayer::Apply(const Queued& q) {
  Input& input = Input::Get();
  const ScriptEvent& e = q.event;
  // Script pixels (top-left origin) to the run's screen pixels (bottom-left origin).
  auto screenPoint = [&] {
    Vector2 screen = input.screenSize();
    Vector2 p = e.position;
    // Point 270,240 of a 540x960 script becomes 540,480 on a 1080x1920 screen, then 540,1440
    // counted from the bottom.
    if (q.space.x > 0 && q.space.y > 0) p = {p.x * screen.x / q.space.x, p.y * screen.y / q.space.y};
    return ScriptToScreen(p, screen.y);
  };
  switch (e.type) {
    case ScriptEvent::Type::PointerDown: input.InjectPointerDown(e.pointer, screenPoint()); break;
    case ScriptEvent::Type::PointerMove: input.InjectPointerMove(e.pointer, screenPoint()); break;
    case ScriptEvent::Type::PointerUp:
      if (e.atPosition)
        input.InjectPointerUp(e.pointer, screenPoint());
      else
        input.InjectPointerUp(e.pointer);
      break;
    case ScriptEvent::Type::KeyDown: input.InjectKey(e.key, true); break;
    case ScriptEvent::Type::KeyUp: input.InjectKey(e.key, false); break;
    case ScriptEvent::Type::Text: input.InjectText(e.text); break;
    case ScriptEvent::Type::Scroll: input.InjectScroll(e.position); break;
    case ScriptEvent::Type::PadDown: input.InjectGamepadButton(e.padButton, true); break;
    case ScriptEvent::Type::PadUp: input.InjectGamepadButton(e.padButton, false); break;
    case ScriptEvent::Type::Stick: input.InjectGamepadStick(e.position); break;
    case ScriptEvent::Type::Resize: Resize(static_cast<int>(e.position.x), static_cast<int>(e.position.y)); break;
    case ScriptEvent::Type::Cancel: input.CancelAll(); break;
    case ScriptEvent::Type::End: Engine::Get().Quit(); break;
  }
}

}  // namespace eng
