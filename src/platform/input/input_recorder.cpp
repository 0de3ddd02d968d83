/*
 * Turns the window events that Input passes to its observer into script lines that Reader can
 * parse. Start opens the file and installs Record as the observer; Record filters each event and
 * Write queues its line in _pending. BeginFrame moves the queue to the file and counts the frame,
 * and Finish drops what is still queued, adds the end line and detaches the observer. Between
 * frames, _framesBegun is the number of the frame that will see the next event.
 */
#include "platform/input/input_recorder.h"

#include <algorithm>

#include "platform/input/input.h"

namespace eng {

bool InputRecorder::Start(const std::string& path, std::optional<std::uint64_t> seed, std::string& error) {
  Finish();
  _out.open(path, std::ios::binary | std::ios::trunc);
  if (!_out) {
    error = path + ": cannot write the input recording";
    return false;
  }
  _path = path;
  _framesBegun = 0;
  _pointersDown.clear();
  _keysDown.clear();
  _padDown.clear();
  _pending.clear();
  Input& input = Input::Get();
  _width = input.screenWidth();
  _height = input.screenHeight();
  _out << "# Input recorded from a window session; play it back with --input.\n";
  _out << "size " << _width << " " << _height << "\n";
  if (seed) _out << "seed " << *seed << "\n";
  _out.flush();
  input.windowEventObserver = [this](const ScriptEvent& e) { Record(e); };
  return true;
}

void InputRecorder::Finish() {
  if (!_out.is_open()) return;
  // The observer holds this object's address, so it must not outlive the recording. Input::Get
  // goes through the engine, which may already be gone.
  if (Engine::Exists()) Input::Get().windowEventObserver = nullptr;
  // Events that arrived after the last frame were never seen by the game: they are left out.
  _pending.clear();
  if (_framesBegun > 0) {
    ScriptEvent end;
    end.type = ScriptEvent::Type::End;
    // Frame numbers start at 0: after 3 frames the last one is 2.
    end.frame = _framesBegun - 1;
    Write(end);
  }
  _out.close();
}

void InputRecorder::BeginFrame() {
  if (!_out.is_open()) return;
  // Comes before the loop because a resize is queued in _pending too and belongs to this frame.
  WriteSizeIfChanged();
  // This frame sees what arrived since the last one; what arrives from now on is the next frame's.
  for (const std::string& line : _pending) _out << line << "\n";
  _pending.clear();
  _out.flush();
  ++_framesBegun;
}

void InputRecorder::WriteSizeIfChanged() {
  Input& input = Input::Get();
  if (input.screenWidth() == _width && input.screenHeight() == _height) return;
  _width = input.screenWidth();
  _height = input.screenHeight();
  ScriptEvent resize;
  resize.type = ScriptEvent::Type::Resize;
  resize.position = {static_cast<float>(_width), static_cast<float>(_height)};
  Write(resize);
}

void InputRecorder::Record(const ScriptEvent& event) {
  using Type = ScriptEvent::Type;
  WriteSizeIfChanged();
  switch (event.type) {
    case Type::PointerDown:
      // A second press with no release between is dropped, since Validate would reject it.
      if (!_pointersDown.insert(event.pointer).second) return;
      break;
    case Type::PointerMove:
      if (!_pointersDown.count(event.pointer)) return;  // the mouse hovering
      break;
    case Type::PointerUp:
      if (!_pointersDown.erase(event.pointer)) return;
      break;
    case Type::KeyDown:
      if (!_keysDown.insert(event.key).second) return;
      break;
    case Type::KeyUp:
      if (!_keysDown.erase(event.key)) return;
      break;
    case Type::PadDown:
      if (!_padDown.insert(event.padButton).second) return;
      break;
    case Type::PadUp:
      if (!_padDown.erase(event.padButton)) return;
      break;
    case Type::Cancel:
      // The real releases that follow a cancel now find nothing to erase and are dropped.
      _pointersDown.clear();
      _keysDown.clear();
      _padDown.clear();
      break;
    default:
      break;
  }
  ScriptEvent e = event;
  // Pointer coordinates stay on the screen the script names.
  if (e.type == Type::PointerDown || e.type == Type::PointerMove || e.type == Type::PointerUp) {
    // Reader accepts the edges but nothing beyond: with a width of 800, -3 becomes 0 and 805
    // becomes 800.
    e.position.x = std::clamp(e.position.x, 0.0f, static_cast<float>(_width));
    e.position.y = std::clamp(e.position.y, 0.0f, static_cast<float>(_height));
  }
  Write(e);
}

void InputRecorder::Write(const ScriptEvent& event) {
  ScriptEvent e = event;
  // End carries its own frame and is written after the queue was emptied, so it goes straight to
  // the file.
  if (event.type == ScriptEvent::Type::End) {
    _out << InputScript::Line(e) << "\n";
    return;
  }
  e.frame = _framesBegun;
  _pending.push_back(InputScript::Line(e));
}

}  // namespace eng
