#pragma once
// Pointer, touch and keyboard input as the game reads it, exact to the frame.
//
// Events (from SDL or injected by tests and the autoplay bot) queue up and are applied together at
// the start of the next frame, so every component of a frame sees the same state. A press is
// visible for exactly one frame ("down"), then "held", and its release for exactly one frame
// ("up"); a press and release that arrive within one frame are spread over two frames.
//
// Positions are drawable pixels with the origin at the BOTTOM-left and y up, the renderer's screen
// space. Touches carry small finger ids (0, 1, ...); the mouse is the pointer kMousePointerId and
// acts as the pointer while there are no touches.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/math.h"
#include "platform/input/flat_map.h"
#include "platform/input/gamepad.h"
#include "platform/input/input_script.h"
#include "platform/input/keys.h"

union SDL_Event;

namespace eng {

inline constexpr int kMousePointerId = -1;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;       // pixels, origin bottom-left
  Vector2 deltaPosition;  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

// One pointer as the UI sees it: a touch, or the mouse's left button.
struct PointerState {
  int id = kMousePointerId;
  Vector2 position;
  Vector2 delta;
  TouchPhase phase = TouchPhase::Stationary;
  bool pressed = false;   // went down this frame
  bool held = false;      // down now (also on the frame it went down)
  bool released = false;  // went up (or was cancelled) this frame
  bool canceled = false;
};

class Input : public EngineSystem {
 public:
  static Input& Get() { return Engine::Get().System<Input>(); }

  int Order() const override { return -100; }  // before every other system
  void BeginFrame() override;

  // --- wiring to the window ---------------------------------------------------------------
  // Feeds one SDL event; coordinates are mapped to drawable pixels with y flipped.
  void HandleSdlEvent(const SDL_Event& event);
  // The drawable size in pixels is eng::Screen's (the window and the renderer keep it); this sets
  // it for runs without either.
  void SetScreenSize(int width, int height);
  // Drawable pixels per window coordinate (2 on a high-density display); Screen's pixel ratio
  // until set.
  void SetWindowToDrawableScale(float scaleX, float scaleY);
  int screenWidth() const;
  int screenHeight() const;
  Vector2 screenSize() const { return {static_cast<float>(screenWidth()), static_cast<float>(screenHeight())}; }

  // When off, only the first finger counts: later fingers are ignored while it is down, and
  // switching off while several are down cancels all but the first.
  bool multiTouchEnabled = true;

  // --- touches -------------------------------------------------------------------------------
  int touchCount() const { return static_cast<int>(_touches.size()); }
  const Touch& GetTouch(int index) const { return _touches.at(static_cast<std::size_t>(index)); }
  const std::vector<Touch>& touches() const { return _touches; }
  const Touch* FindTouch(int fingerId) const;

  // --- mouse (buttons: 0 left, 1 right, 2 middle) -------------------------------------------
  Vector2 mousePosition() const { return _mousePosition; }
  Vector2 mouseDelta() const { return _mouseDelta; }
  Vector2 mouseScrollDelta() const { return _scrollDelta; }  // wheel steps this frame, y up
  bool mousePresent() const { return _mousePresent; }        // a mouse has reported a position
  bool GetMouseButton(int button) const { return ButtonState(button).held; }
  bool GetMouseButtonDown(int button) const { return ButtonState(button).down; }
  bool GetMouseButtonUp(int button) const { return ButtonState(button).up; }

  // The pointers of this frame for the UI: every touch, or the mouse when there is no touch (also
  // while it only hovers, with held false).
  const std::vector<PointerState>& pointers() const { return _pointers; }
  const PointerState* FindPointer(int id) const;

  // --- keyboard ------------------------------------------------------------------------------
  bool GetKey(Key key) const { return KeyBits(key).held; }
  bool GetKeyDown(Key key) const { return KeyBits(key).down; }
  bool GetKeyUp(Key key) const { return KeyBits(key).up; }
  bool anyKeyDown() const { return _anyKeyDown; }
  // The back action: Escape, the device's back key or a gamepad's B went down this frame.
  bool backPressed() const {
    return GetKeyDown(Key::Escape) || GetKeyDown(Key::Back) || GetGamepadButtonDown(GamepadButton::B);
  }
  // Text typed this frame (UTF-8).
  const std::string& inputString() const { return _inputString; }
  // Asks the window for text entry (an on-screen keyboard on phones).
  void SetTextInputActive(bool active);
  bool textInputActive() const { return _textInputActive; }

  // --- gamepads (SDL's game controller API; every connected pad counts as one) -------------
  bool GetGamepadButton(GamepadButton button) const { return PadBits(button).held; }
  bool GetGamepadButtonDown(GamepadButton button) const { return PadBits(button).down; }
  bool GetGamepadButtonUp(GamepadButton button) const { return PadBits(button).up; }
  // The left stick, y up, in hundredths: its raw position, and with the dead zone around the
  // centre taken out (0 inside it, then rising to length 1 at the rim).
  Vector2 gamepadLeftStickRaw() const { return _stick; }
  Vector2 gamepadLeftStick() const;
  static constexpr float kStickDeadZone = 0.2f;

  // --- injection (tests, the autoplay bot); applied at the next frame like real events --------
  // id kMousePointerId drives the mouse's left button; ids 0 and up are touches with that id.
  void InjectPointerDown(int id, Vector2 position);
  void InjectPointerMove(int id, Vector2 position);
  void InjectPointerUp(int id);
  void InjectPointerUp(int id, Vector2 position);
  void InjectMouseMove(Vector2 position);  // hover, no button
  void InjectScroll(Vector2 steps);
  void InjectKey(Key key, bool down);
  void InjectBack();  // a press of the back key: down on the next frame, up on the one after
  void InjectText(const std::string& utf8);
  void InjectGamepadButton(GamepadButton button, bool down);
  void InjectGamepadStick(Vector2 axes);  // -1..1 each, y up
  // Cancels every touch and releases every button and key (focus lost, application paused).
  void CancelAll();
  // Everything was let go this frame: the window lost the focus, the application went to the
  // background, or CancelAll was called (as an input script's "cancel" does).
  bool focusLost() const { return _focusLost; }

  // --- recording --------------------------------------------------------------------------
  // Sees every event from the window as it arrives, as an input-script event in script
  // coordinates (frame 0; the recorder stamps the frame): the mouse's left button and motion,
  // touches as fingers 0..9, keys, text, the wheel and focus loss. Other buttons are left out.
  std::function<void(const ScriptEvent&)> windowEventObserver;

 private:
  struct Bits {
    bool held = false, down = false, up = false;
  };
  enum class Kind {
    TouchDown, TouchMove, TouchUp, MouseDown, MouseUp, MouseMove, Scroll, KeyDown, KeyUp, Text, PadDown, PadUp,
    PadStick, CancelAll
  };
  struct RawEvent {
    Kind kind;
    std::int64_t source = 0;  // finger source, mouse button or key
    bool fromSdl = false;
    Vector2 position;
    std::string text;
    bool keepPosition = false;  // a release where the pointer already is
  };
  struct FingerKey {
    bool fromSdl;
    std::int64_t source;
    auto operator<=>(const FingerKey&) const = default;
  };

  void Queue(RawEvent e);
  void Observe(const RawEvent& e);
  void AdvanceFrame();
  bool Apply(const RawEvent& e);  // false: hold back to the next frame
  bool ApplyTouch(const RawEvent& e);
  void ApplyCancelAll();
  void EnforceSingleTouch();
  void BuildPointers();
  int FreeFingerId() const;
  Touch* TouchById(int fingerId);
  Vector2 WindowToPixels(float x, float y) const;
  Vector2 NormalizedToPixels(float x, float y) const;
  const Bits& ButtonState(int button) const;
  const Bits& KeyBits(Key key) const;
  const Bits& PadBits(GamepadButton button) const;

  // Events in arrival order, and the ones being applied this frame; both keep their room.
  std::vector<RawEvent> _queue;
  std::vector<RawEvent> _applying;
  FlatSet<std::pair<int, std::int64_t>> _heldSources;  // sources that wait for the next frame
  float _scaleX = 0, _scaleY = 0;  // 0: Screen's pixel ratio

  std::vector<Touch> _touches;
  FlatMap<FingerKey, int> _fingerIds;    // active fingers to their ids
  FlatSet<FingerKey> _ignoredFingers;    // extra fingers while multi-touch is off
  FlatMap<int, Vector2> _frameStart;     // touch positions at the start of the frame

  Vector2 _mousePosition, _mouseDelta, _scrollDelta, _mouseFrameStart;
  bool _mousePresent = false;
  Bits _buttons[3];
  Bits _keys[static_cast<int>(Key::Count)];
  bool _anyKeyDown = false;
  bool _focusLost = false;
  Bits _pad[static_cast<int>(GamepadButton::Count)];
  Vector2 _stick;
  std::map<std::int32_t, Vector2> _padSticks;  // each window pad's stick as it last reported
  std::string _inputString;
  bool _textInputActive = false;

  std::vector<PointerState> _pointers;
  std::map<std::int64_t, int> _observedFingers;  // window touches to the fingers the recorder sees
};

}  // namespace eng
