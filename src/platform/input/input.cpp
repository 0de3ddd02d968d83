/*
 * Turns SDL events and injected events into touch, mouse, key and gamepad state that holds still
 * for a frame. Both routes end in one queue, and state changes when BeginFrame runs: it ages the
 * last frame's state, applies the queue in order, then rebuilds the pointer list. Apart from a
 * cancel, a button or key changes at most once a frame, so a press and release that arrive
 * together show on two successive frames. Positions are in pixels, with y growing upwards from the
 * bottom edge.
 */
#include "platform/input/input.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/window/screen.h"

namespace eng {
namespace {

// The three ranges rely on Key listing its letters, Num1 to Num9 and F1 to F12 in SDL's order
// without gaps: C lies 2 after A in SDL, so it becomes Key::A + 2. Zero has its own case because
// SDL places it after 9. None tells the caller to drop the key.
Key KeyFromScancode(SDL_Scancode sc) {
  auto offset = [](SDL_Scancode from, SDL_Scancode first, Key firstKey) {
    return static_cast<Key>(static_cast<int>(firstKey) + (static_cast<int>(from) - static_cast<int>(first)));
  };
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return offset(sc, SDL_SCANCODE_A, Key::A);
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return offset(sc, SDL_SCANCODE_1, Key::Num1);
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return offset(sc, SDL_SCANCODE_F1, Key::F1);
  switch (sc) {
    case SDL_SCANCODE_0: return Key::Num0;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_AC_BACK: return Key::Back;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Return;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_HOME: return Key::Home;
    case SDL_SCANCODE_END: return Key::End;
    case SDL_SCANCODE_LEFT: return Key::Left;
    case SDL_SCANCODE_RIGHT: return Key::Right;
    case SDL_SCANCODE_UP: return Key::Up;
    case SDL_SCANCODE_DOWN: return Key::Down;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
    case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    default: return Key::None;
  }
}

// The result is an index into _buttons: left 0, right 1, middle 2. SDL numbers middle before
// right, so the value cannot simply be shifted. Side buttons give -1 and are dropped.
int ButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

// Count stands for a button with no place on the layout; the caller must drop it, since it is not
// a valid index into _pad.
GamepadButton PadButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DPadRight;
    default: return GamepadButton::Count;
  }
}

// Stick positions are kept in hundredths, so that a recorded session replays the very values the
// game saw.
float Hundredths(float v) { return std::round(std::clamp(v, -1.0f, 1.0f) * 100.0f) / 100.0f; }
// Works on each axis alone: (0.456, -1.2) becomes (0.46, -1).
Vector2 Hundredths(Vector2 v) { return {Hundredths(v.x), Hundredths(v.y)}; }

// A touch that is over stays listed until the next AdvanceFrame, so code that looks for held
// fingers has to skip it.
bool IsOver(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

}  // namespace

// ---- wiring ---------------------------------------------------------------------------------

void Input::SetScreenSize(int width, int height) { Screen::SetSize(std::max(width, 1), std::max(height, 1)); }

int Input::screenWidth() const { return Screen::width(); }
int Input::screenHeight() const { return Screen::height(); }

// Zero or a negative scale is stored as 0, which means "not set" and makes WindowToPixels use the
// screen's pixel ratio for that axis.
void Input::SetWindowToDrawableScale(float scaleX, float scaleY) {
  _scaleX = scaleX > 0 ? scaleX : 0;
  _scaleY = scaleY > 0 ? scaleY : 0;
}

// Window y grows downwards, so it is scaled first and then taken from the height: with scale 2 and
// height 1000, the point (10, 20) becomes (20, 960).
Vector2 Input::WindowToPixels(float x, float y) const {
  float sx = _scaleX > 0 ? _scaleX : Screen::pixelRatio();
  float sy = _scaleY > 0 ? _scaleY : Screen::pixelRatio();
  return {x * sx, static_cast<float>(screenHeight()) - y * sy};
}

// SDL gives finger positions as fractions from the top left. On an 800 by 600 screen, (0.25, 0.25)
// becomes (200, 450).
Vector2 Input::NormalizedToPixels(float x, float y) const {
  return {x * static_cast<float>(screenWidth()), (1.0f - y) * static_cast<float>(screenHeight())};
}

// Events are only translated and queued here, so the state the game reads does not change in the
// middle of a frame. The exception is _padSticks, which must follow the axes as they arrive.
void Input::HandleSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;  // SDL's copy of a touch
      Queue({Kind::MouseMove, 0, true, WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), {}});
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      int button = ButtonFromSdl(e.button.button);
      if (button < 0) return;
      Queue({e.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp, button, true,
             WindowToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), {}});
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      // A flipped wheel reports opposite signs; this brings both settings to the same direction.
      float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      Queue({Kind::Scroll, 0, true, Vector2{e.wheel.preciseX * flip, e.wheel.preciseY * flip}, {}});
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;  // SDL's copy of the mouse
      Kind kind = e.type == SDL_FINGERDOWN ? Kind::TouchDown : e.type == SDL_FINGERUP ? Kind::TouchUp : Kind::TouchMove;
      // Mixes the touch device into the number so that equal finger ids on two devices stay apart:
      // finger 2 on device 5 gives 2 * 1000003 + 5 = 2000011.
      std::int64_t source = static_cast<std::int64_t>(e.tfinger.fingerId) * 1000003 + e.tfinger.touchId;
      Queue({kind, source, true, NormalizedToPixels(e.tfinger.x, e.tfinger.y), {}});
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key is already known from its first press, so the system's repeats carry no change.
      if (e.key.repeat) return;
      Key key = KeyFromScancode(e.key.keysym.scancode);
      if (key == Key::None) return;
      Queue({e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp, static_cast<int>(key), true, {}, {}});
      return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      GamepadButton button = PadButtonFromSdl(e.cbutton.button);
      if (button == GamepadButton::Count) return;
      Queue({e.type == SDL_CONTROLLERBUTTONDOWN ? Kind::PadDown : Kind::PadUp, static_cast<int>(button), true, {}, {}});
      return;
    }
    case SDL_CONTROLLERAXISMOTION: {
      if (e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX && e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
      // SDL reports one axis at a time, so the other one is remembered per pad to queue a whole
      // position. All pads feed the same _stick, where the last one to move wins.
      Vector2& stick = _padSticks[e.caxis.which];
      // The lowest raw value, -32768, comes out just below -1; Hundredths clamps it.
      const float value = static_cast<float>(e.caxis.value) / 32767.0f;
      Vector2 moved = stick;
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
        moved.x = Hundredths(value);
      else
        moved.y = Hundredths(-value);  // SDL's y grows downwards
      // Compared after rounding, so jitter smaller than a hundredth queues nothing.
      if (moved == stick) return;
      stick = moved;
      Queue({Kind::PadStick, 0, true, stick, {}});
      return;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
      // A pad that goes away lets go of its stick and buttons.
      _padSticks.erase(e.cdevice.which);
      // The empty position centres the stick. The button bits are shared between pads, so a
      // release is queued for every button, and Apply passes over those not held.
      Queue({Kind::PadStick, 0, true, {}, {}});
      for (int i = 0; i < static_cast<int>(GamepadButton::Count); ++i)
        Queue({Kind::PadUp, i, true, {}, {}});
      return;
    case SDL_TEXTINPUT:
      Queue({Kind::Text, 0, true, {}, std::string(e.text.text)});
      return;
    case SDL_WINDOWEVENT:
      // Releases made while another window has the focus may not arrive here, so everything held
      // is let go now instead of staying stuck.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
        Queue({Kind::CancelAll, 0, true, {}, {}});
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      Queue({Kind::CancelAll, 0, true, {}, {}});
      return;
    default:
      return;
  }
}

void Input::SetTextInputActive(bool active) {
  if (_textInputActive == active) return;
  _textInputActive = active;
  // SDL's text input calls need the video subsystem; without it just the flag changes.
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (active)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void Input::Queue(RawEvent e) {
  // The observer gets SDL events on arrival, before any waiting in BeginFrame. Injected events do
  // not reach it.
  if (e.fromSdl && windowEventObserver) Observe(e);
  // The queue and the list it is applied from trade places every frame; both get room for a
  // busy frame's events once.
  constexpr std::size_t kRoom = 64;
  if (_queue.capacity() < kRoom) _queue.reserve(kRoom);
  if (_applying.capacity() < kRoom) _applying.reserve(kRoom);
  _queue.push_back(std::move(e));
}

// Rewrites a raw event as a script event. Finger numbers are kept in _observedFingers, separate
// from the ids ApplyTouch gives out, because observing happens earlier than applying.
void Input::Observe(const RawEvent& e) {
  using Type = ScriptEvent::Type;
  ScriptEvent out;
  // Right for pointer positions; scroll steps and stick axes are not places on the screen, so
  // their cases overwrite it with the raw value.
  out.position = ScreenToScript(e.position, static_cast<float>(screenHeight()));
  switch (e.kind) {
    case Kind::TouchDown: {
      // Takes the smallest number not in use: with fingers 0 and 2 down, the next one becomes 1.
      int id = 0;
      while (std::any_of(_observedFingers.begin(), _observedFingers.end(), [id](auto& f) { return f.second == id; })) ++id;
      // A finger beyond the script's limit is not recorded at all: its moves and release find no
      // entry below and are dropped as well.
      if (id > InputScript::kMaxFinger || _observedFingers.count(e.source)) return;
      _observedFingers[e.source] = id;
      out.type = Type::PointerDown;
      out.pointer = id;
      break;
    }
    case Kind::TouchMove:
    case Kind::TouchUp: {
      auto it = _observedFingers.find(e.source);
      if (it == _observedFingers.end()) return;
      out.type = e.kind == Kind::TouchUp ? Type::PointerUp : Type::PointerMove;
      out.pointer = it->second;
      if (e.kind == Kind::TouchUp) _observedFingers.erase(it);
      break;
    }
    case Kind::MouseDown:
    case Kind::MouseUp:
      // Of the mouse buttons, only the left one (0) is reported as a pointer.
      if (e.source != 0) return;
      out.type = e.kind == Kind::MouseDown ? Type::PointerDown : Type::PointerUp;
      out.pointer = kMousePointerId;
      break;
    case Kind::MouseMove:
      out.type = Type::PointerMove;
      out.pointer = kMousePointerId;
      break;
    case Kind::Scroll:
      out.type = Type::Scroll;
      out.position = e.position;
      break;
    case Kind::KeyDown:
    case Kind::KeyUp:
      out.type = e.kind == Kind::KeyDown ? Type::KeyDown : Type::KeyUp;
      out.key = static_cast<Key>(e.source);
      break;
    case Kind::Text:
      out.type = Type::Text;
      out.text = e.text;
      break;
    case Kind::PadDown:
    case Kind::PadUp:
      out.type = e.kind == Kind::PadDown ? Type::PadDown : Type::PadUp;
      out.padButton = static_cast<GamepadButton>(e.source);
      break;
    case Kind::PadStick:
      out.type = Type::Stick;
      out.position = e.position;
      break;
    case Kind::CancelAll:
      // Fingers still on the glass are forgotten, so their later moves and releases are not
      // reported after the cancel.
      _observedFingers.clear();
      out.type = Type::Cancel;
      break;
  }
  windowEventObserver(out);
}

// ---- injection ------------------------------------------------------------------------------

void Input::InjectPointerDown(int id, Vector2 position) {
  // The mouse id takes the mouse route and an id from 0 up becomes a touch with that very finger
  // id. Anything else is ignored.
  if (id == kMousePointerId)
    Queue({Kind::MouseDown, 0, false, position, {}});
  else if (id >= 0)
    Queue({Kind::TouchDown, id, false, position, {}});
}

void Input::InjectPointerMove(int id, Vector2 position) {
  if (id == kMousePointerId)
    Queue({Kind::MouseMove, 0, false, position, {}});
  else if (id >= 0)
    Queue({Kind::TouchMove, id, false, position, {}});
}

void Input::InjectPointerUp(int id) {
  // The release happens where the pointer is when it is applied.
  if (id == kMousePointerId)
    Queue({Kind::MouseUp, 0, false, {}, {}, true});
  else if (id >= 0)
    Queue({Kind::TouchUp, id, false, {}, {}, true});
}

void Input::InjectPointerUp(int id, Vector2 position) {
  if (id == kMousePointerId)
    Queue({Kind::MouseUp, 0, false, position, {}});
  else if (id >= 0)
    Queue({Kind::TouchUp, id, false, position, {}});
}

void Input::InjectMouseMove(Vector2 position) { Queue({Kind::MouseMove, 0, false, position, {}}); }
void Input::InjectScroll(Vector2 steps) { Queue({Kind::Scroll, 0, false, steps, {}}); }

void Input::InjectKey(Key key, bool down) {
  // Neither value is a real key, and the number is later used as an index into _keys.
  if (key == Key::None || key == Key::Count) return;
  Queue({down ? Kind::KeyDown : Kind::KeyUp, static_cast<int>(key), false, {}, {}});
}

void Input::InjectBack() {
  // Both events go into the queue together, but Apply makes the release wait, so the key is down
  // on one frame and up on the next.
  InjectKey(Key::Back, true);
  InjectKey(Key::Back, false);
}

void Input::InjectText(const std::string& utf8) { Queue({Kind::Text, 0, false, {}, utf8}); }

void Input::InjectGamepadButton(GamepadButton button, bool down) {
  if (button == GamepadButton::Count) return;
  Queue({down ? Kind::PadDown : Kind::PadUp, static_cast<int>(button), false, {}, {}});
}

// Rounded like SDL's axes, so both routes give the same set of values.
void Input::InjectGamepadStick(Vector2 axes) { Queue({Kind::PadStick, 0, false, Hundredths(axes), {}}); }

Vector2 Input::gamepadLeftStick() const {
  const float length = _stick.Length();
  // Also keeps a centred stick from being divided by its zero length below.
  if (length <= kStickDeadZone) return {};
  // Stretches what lies outside the dead zone back to 0..1, so movement starts from zero instead
  // of jumping. With a dead zone of 0.2, a length of 0.6 gives 0.4 / 0.8 = 0.5. A diagonal such as
  // (1, 1) is longer than 1 and is capped.
  const float scaled = std::min(1.0f, (length - kStickDeadZone) / (1.0f - kStickDeadZone));
  return _stick * (scaled / length);
}

void Input::CancelAll() { Queue({Kind::CancelAll, 0, false, {}, {}}); }

// ---- frame ----------------------------------------------------------------------------------

void Input::BeginFrame() {
  // Has to come before any event is applied: down and up marks left from the last frame would make
  // Apply refuse every further change.
  AdvanceFrame();
  // Multi-touch may be switched off while several fingers are down, so the touches already listed
  // are checked each frame too.
  if (!multiTouchEnabled) EnforceSingleTouch();

  // Apply in arrival order. An event that must wait (a second press or release of the same
  // finger, button or key within this frame) holds back every later event of that source too.
  // The queue is taken whole; events that wait go back into it, in order, for the next frame.
  std::vector<RawEvent>& applying = _applying;
  applying.clear();
  // After the swap _queue is empty, so waiting events can be pushed to it while the loop walks the
  // other list.
  applying.swap(_queue);
  _heldSources.clear();
  // The first number is the kind of source, the second tells its members apart. The mouse is a
  // single source, so a move that follows a waiting click waits with it and the click keeps its
  // place. Injected and SDL fingers differ in the first number. Kind 4 holds scroll, text, stick
  // and cancel, which Apply always accepts.
  auto sourceOf = [](const RawEvent& e) -> std::pair<int, std::int64_t> {
    switch (e.kind) {
      case Kind::TouchDown:
      case Kind::TouchMove:
      case Kind::TouchUp: return {e.fromSdl ? 1 : 0, e.source};
      case Kind::MouseDown:
      case Kind::MouseUp:
      case Kind::MouseMove: return {2, 0};
      case Kind::KeyDown:
      case Kind::KeyUp: return {3, e.source};
      case Kind::PadDown:
      case Kind::PadUp: return {5, e.source};
      default: return {4, 0};
    }
  };
  for (RawEvent& e : applying) {
    auto source = sourceOf(e);
    if (source.first != 4 && _heldSources.count(source)) {
      _queue.push_back(std::move(e));
      continue;
    }
    // Take down, up, down of one key in a single frame: the first down applies, the up is refused
    // and marks the key, and the second down is held back above. The next frame applies the up,
    // the one after it the second down.
    if (!Apply(e)) {
      if (source.first != 4) _heldSources.insert(source);
      _queue.push_back(std::move(e));
    }
  }
  applying.clear();
  // Built last, so the pointers show the state after all of this frame's events.
  BuildPointers();
}

void Input::AdvanceFrame() {
  // Ended and canceled touches have been visible for one frame and go now.
  std::erase_if(_touches, [](const Touch& t) { return IsOver(t.phase); });
  // Rebuilt from the remaining touches; ApplyTouch measures each delta from these positions, so
  // several moves in a frame add up to one delta.
  _frameStart.clear();
  for (auto& t : _touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
    _frameStart[t.fingerId] = t.position;
  }
  // The down and up marks last one frame, while held carries over.
  for (auto& b : _buttons) b.down = b.up = false;
  for (auto& k : _keys) k.down = k.up = false;
  for (auto& b : _pad) b.down = b.up = false;
  _anyKeyDown = false;
  _focusLost = false;
  _mouseDelta = {};
  _scrollDelta = {};
  _mouseFrameStart = _mousePosition;
  _inputString.clear();
}

// Keeps the first touch that is not over, in list order, and cancels the rest.
void Input::EnforceSingleTouch() {
  bool first = true;
  for (auto& t : _touches) {
    if (IsOver(t.phase)) continue;
    if (first) {
      first = false;
      continue;
    }
    // This runs after AdvanceFrame, so the canceled phase stays visible for the whole frame and
    // the touch is removed on the next.
    t.phase = TouchPhase::Canceled;
    for (auto it = _fingerIds.begin(); it != _fingerIds.end();)
      if (it->second == t.fingerId) {
        // The finger is still on the glass: remembering it makes ApplyTouch swallow its moves
        // until it lifts. The erase ends the current iterator, so the loop goes on from the one it
        // returns.
        _ignoredFingers.insert(it->first);
        it = _fingerIds.erase(it);
      } else {
        ++it;
      }
  }
}

// False means "not yet": BeginFrame puts the event back for the next frame, so a path that returns
// false must not have changed any state. True means the event is used up, even when it had no
// effect.
bool Input::Apply(const RawEvent& e) {
  switch (e.kind) {
    case Kind::TouchDown:
    case Kind::TouchMove:
    case Kind::TouchUp:
      return ApplyTouch(e);
    case Kind::MouseMove:
      _mousePosition = e.position;
      // Measured from the frame's start, not from the last event: from x = 8, moves to 10 and then
      // 15 give 7.
      _mouseDelta = _mousePosition - _mouseFrameStart;
      _mousePresent = true;
      return true;
    case Kind::MouseDown:
    case Kind::MouseUp: {
      Bits& b = _buttons[e.source];
      if (b.down || b.up) return false;  // one change per frame
      bool down = e.kind == Kind::MouseDown;
      if (b.held == down) return true;   // nothing changes
      // An injected release without a position carries an empty one, which must not move the
      // mouse.
      if (!e.keepPosition) {
        _mousePosition = e.position;
        _mouseDelta = _mousePosition - _mouseFrameStart;
      }
      _mousePresent = true;
      b.held = down;
      (down ? b.down : b.up) = true;
      return true;
    }
    case Kind::Scroll:
      _scrollDelta += e.position;
      return true;
    case Kind::KeyDown:
    case Kind::KeyUp: {
      Bits& k = _keys[e.source];
      if (k.down || k.up) return false;
      bool down = e.kind == Kind::KeyDown;
      if (k.held == down) return true;
      k.held = down;
      (down ? k.down : k.up) = true;
      // Set by key presses alone; mouse and pad buttons leave it as it is.
      if (down) _anyKeyDown = true;
      return true;
    }
    case Kind::Text:
      _inputString += e.text;
      return true;
    case Kind::PadDown:
    case Kind::PadUp: {
      Bits& b = _pad[e.source];
      if (b.down || b.up) return false;
      bool down = e.kind == Kind::PadDown;
      if (b.held == down) return true;
      b.held = down;
      (down ? b.down : b.up) = true;
      return true;
    }
    case Kind::PadStick:
      // Needs no waiting: a later position in the same frame simply replaces the earlier one.
      _stick = e.position;
      return true;
    case Kind::CancelAll:
      ApplyCancelAll();
      return true;
  }
  return true;
}

bool Input::ApplyTouch(const RawEvent& e) {
  // The origin is part of the key, so an injected finger 3 and SDL's finger 3 are two fingers.
  FingerKey key{e.fromSdl, e.source};
  // Events of an ignored finger are used up without effect, and its release ends the ignoring. A
  // new press is let through to be judged afresh below.
  if (e.kind != Kind::TouchDown && _ignoredFingers.count(key)) {
    if (e.kind == Kind::TouchUp) _ignoredFingers.erase(key);
    return true;
  }
  auto mapped = _fingerIds.find(key);
  if (e.kind == Kind::TouchDown) {
    if (mapped != _fingerIds.end()) return true;  // already down
    // SDL's numbers can be large and arbitrary, so its fingers get the smallest free id, while an
    // injected finger keeps the id its caller chose. Only an injected id can therefore meet a
    // listed touch below.
    int id = e.fromSdl ? FreeFingerId() : static_cast<int>(e.source);
    if (Touch* listed = TouchById(id)) {
      if (IsOver(listed->phase)) return false;  // this id ended this frame: press on the next
      return true;                              // taken by another source
    }
    // With single touch, a finger that lands while another is held is ignored until it lifts. One
    // that lands just after the first has ended waits a frame, so the list never gains a second
    // entry here.
    if (!multiTouchEnabled) {
      bool anyHeld = std::any_of(_touches.begin(), _touches.end(), [](const Touch& t) { return !IsOver(t.phase); });
      if (anyHeld) {
        _ignoredFingers.insert(key);
        return true;
      }
      if (!_touches.empty()) return false;  // the first touch ended this frame
    }
    _fingerIds[key] = id;
    _touches.push_back({id, e.position, {}, TouchPhase::Began});
    _frameStart[id] = e.position;
    return true;
  }
  if (mapped == _fingerIds.end()) return true;  // unknown finger
  Touch* t = TouchById(mapped->second);
  if (!t) {
    _fingerIds.erase(mapped);
    return true;
  }
  if (e.kind == Kind::TouchUp && t->phase == TouchPhase::Began) return false;  // release on the next frame
  if (!e.keepPosition) t->position = e.position;
  // Moves in the frame of the press update the position but leave the phase at Began and the delta
  // at zero, so the press is not hidden.
  if (t->phase != TouchPhase::Began) {
    // A finger that moves away and back within a frame ends with a zero delta and counts as
    // Stationary.
    t->deltaPosition = t->position - _frameStart[t->fingerId];
    if (e.kind == Kind::TouchUp)
      t->phase = TouchPhase::Ended;
    else
      t->phase = t->deltaPosition == Vector2{} ? TouchPhase::Stationary : TouchPhase::Moved;
  }
  // The source is free to press again, while the touch itself stays listed as Ended until the next
  // AdvanceFrame.
  if (e.kind == Kind::TouchUp) _fingerIds.erase(mapped);
  return true;
}

// Unlike Apply, this does not wait for the next frame: a button pressed earlier in the same frame
// ends up with both down and up set. The mouse keeps its position.
void Input::ApplyCancelAll() {
  _focusLost = true;
  for (auto& t : _touches)
    if (!IsOver(t.phase)) t.phase = TouchPhase::Canceled;
  // With the mappings gone, later moves and releases of fingers still on the glass count as
  // unknown and do nothing.
  _fingerIds.clear();
  _ignoredFingers.clear();
  for (auto& b : _buttons)
    if (b.held) {
      b.held = false;
      b.up = true;
    }
  for (auto& k : _keys)
    if (k.held) {
      k.held = false;
      k.up = true;
    }
  for (auto& b : _pad)
    if (b.held) {
      b.held = false;
      b.up = true;
    }
  _stick = {};
}

// Gives the game one list for touch and mouse. A canceled touch also counts as released, so code
// that acts on a release must look at canceled too.
void Input::BuildPointers() {
  _pointers.clear();
  for (const auto& t : _touches) {
    PointerState p;
    p.id = t.fingerId;
    p.position = t.position;
    p.delta = t.deltaPosition;
    p.phase = t.phase;
    p.pressed = t.phase == TouchPhase::Began;
    p.held = !IsOver(t.phase);
    p.released = IsOver(t.phase);
    p.canceled = t.phase == TouchPhase::Canceled;
    _pointers.push_back(p);
  }
  // The mouse appears only when no touch is listed, counting touches that ended this frame, and
  // only once a mouse event has been applied.
  if (!_pointers.empty() || !_mousePresent) return;
  const Bits& left = _buttons[0];
  PointerState m;
  m.id = kMousePointerId;
  m.position = _mousePosition;
  m.delta = _mouseDelta;
  m.pressed = left.down;
  m.held = left.held;
  m.released = left.up;
  // Down is tested first, so a press canceled within its own frame shows as Began, with released
  // set as well.
  m.phase = left.down ? TouchPhase::Began
            : left.up ? TouchPhase::Ended
            : _mouseDelta == Vector2{} ? TouchPhase::Stationary
                                       : TouchPhase::Moved;
  _pointers.push_back(m);
}

// ---- lookups --------------------------------------------------------------------------------

int Input::FreeFingerId() const {
  // Touches that ended this frame still occupy their ids, so a new finger cannot be mistaken for
  // one that just lifted. With 0 and 2 listed, the result is 1.
  for (int id = 0;; ++id) {
    bool used = std::any_of(_touches.begin(), _touches.end(), [id](const Touch& t) { return t.fingerId == id; });
    if (!used) return id;
  }
}

// The pointer leads into _touches; do not keep it across an insertion or removal there.
Touch* Input::TouchById(int fingerId) {
  for (auto& t : _touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

// Also finds a touch that ended or was canceled this frame, so the caller should check the phase.
const Touch* Input::FindTouch(int fingerId) const {
  for (const auto& t : _touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

// The result points into a list that the next BeginFrame rebuilds, so it must not be kept between
// frames.
const PointerState* Input::FindPointer(int id) const {
  for (const auto& p : _pointers)
    if (p.id == id) return &p;
  return nullptr;
}

// An index outside 0..2 gives a shared empty record, so callers can read the result without a
// check of their own.
const Input::Bits& Input::ButtonState(int button) const {
  static const Bits none;
  return button >= 0 && button < 3 ? _buttons[button] : none;
}

const Input::Bits& Input::PadBits(GamepadButton button) const {
  static const Bits none;
  int i = static_cast<int>(button);
  // Count, the value for an unknown button, fails the upper bound and reads as not pressed.
  return i >= 0 && i < static_cast<int>(GamepadButton::Count) ? _pad[i] : none;
}

const Input::Bits& Input::KeyBits(Key key) const {
  static const Bits none;
  int i = static_cast<int>(key);
  // The lower bound leaves out index 0 as well, unlike the button lookups above.
  return i > 0 && i < static_cast<int>(Key::Count) ? _keys[i] : none;
}

}  // namespace eng
