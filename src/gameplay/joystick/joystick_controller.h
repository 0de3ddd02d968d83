#pragma once
// The on-screen stick that steers the player. It is a UI element on the screen canvas: the base is
// the component's own rectangle, the knob a second rectangle. Every frame it reads the touches (or
// the mouse while there are none; on a desktop also a gamepad's left stick or the arrow keys and
// WASD), turns the driving point's offset from the base into two axes in -1..1, moves the knob to
// show the deflection and, for the pad variants, quantises the output to four or eight directions.
//
// Positions are screen pixels (the canvas's world units). Radii are authored in canvas units and
// turned into pixels as radius x canvas scale factor x 0.5.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace eng {
class Graphic;
class RectTransform;
}  // namespace eng

namespace game {

class JoystickController : public eng::ComponentOf<JoystickController> {
 public:
  // Every odd value is a boundless variant: it accepts a touch anywhere on the screen.
  enum class JoystickType : int {
    Basic,
    BasicBoundless,
    Horizontal,
    HorizontalBoundless,
    Vertical,
    VerticalBoundless,
    DPad,
    DPadBoundless,
    XPad,
    XPadBoundless,
    DPadAndXPad,
    DPadAndXpadBoundless,
  };
  enum class JoystickDirection : int {
    None,
    Up,
    Down,
    Left,
    Right,
    DiagonalUpRight,
    DiagonalUpLeft,
    DiagonalDownRight,
    DiagonalDownLeft,
  };

  // The authored values; the defaults are the stick's own.
  struct Settings {
    JoystickType joystickType = JoystickType::Basic;
    float knobMovementRadius = 60;
    float inputRadius = 180;
    bool restrictInputStartToTap = false;
    float tapRadius = 180;
    bool snapJoystickBaseToFirstTouch = false;
    bool keyboardSteering = true;  // arrow keys and WASD push the knob to the edge
  };

  static inline JoystickController* Instance = nullptr;

  JoystickController() = default;
  explicit JoystickController(const Settings& settings) { Configure(settings); }

  // Scene set-up. Configure may also be called later; it re-derives the settings as at creation.
  void Configure(const Settings& settings);
  void SetKnob(eng::RectTransform* knob) { _joystickKnobRectTransform = knob; }
  // An optional marker moved to the touch point, its graphic tinted green while touched.
  void SetDebugTouchLocation(eng::RectTransform* marker, eng::Graphic* image);

  // The axis while a finger drives the stick and the stick is enabled; 0 otherwise.
  float GetXAxis() const;
  float GetYAxis() const;
  // Enabled, driven, and the driving pointer is not over a UI control.
  bool HasInput() const;
  JoystickDirection GetJoystickDirection() const { return _joystickDirection; }
  void EnableJoystick() { _joystickEnabled = true; }
  void DisableJoystick();
  // Lets go: the base goes home (when snapping), the knob back onto it, the axes to 0.
  void ResetJoystick();
  // Re-derives the boundless flag, the tap radius and the snap switch from the type.
  void CheckForBoundlessJoystick();
  // Whether the snap option applies to this configuration (boundless, or restricted to a tap).
  bool ShowSnapJoystickBaseToFirstTouch() const { return _boundlessJoystick || _restrictInputStartToTap; }

  // Read-outs for the HUD, the debug overlays and tests.
  float XAxis() const { return _xAxis; }
  float YAxis() const { return _yAxis; }
  JoystickType Type() const { return _joystickType; }
  bool BoundlessJoystick() const { return _boundlessJoystick; }
  bool PlayerIsTouchingJoystick() const { return _playerIsTouchingJoystick; }
  bool JoystickEnabled() const { return _joystickEnabled; }
  bool SnapJoystickBaseToFirstTouch() const { return _snapJoystickBaseToFirstTouch; }
  float TapRadius() const { return _tapRadius; }
  float TapRadiusInPixels() const { return _tapRadiusInPixels; }
  float InputRadiusInPixels() const { return _inputRadiusInPixels; }
  float KnobMovementRadiusInPixels() const { return _knobMovementRadiusInPixels; }
  float DistanceBetweenTouchAndJoystick() const { return _distanceBetweenTouchAndJoystick; }
  eng::Vector3 OriginalPosition() const { return _originalPosition; }

  // The quantising rules, shared with tests.
  // Four directions: the larger axis wins (a tie goes vertical; (0, 0) becomes (0, -1)).
  static void LinearMovement(float& x, float& y);
  // Four diagonals: each axis becomes +-0.7.
  static void DiagonalMovement(float& x, float& y);
  // The direction of a pad variant's output; None for analog variants or when not driven.
  static JoystickDirection CurrentJoystickDirection(JoystickType type, bool driven, float x, float y);

  void OnCreate() override;
  void OnSceneStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  enum class Source { None, Touch, Mouse, Keyboard };

  bool Bounded() const { return !_boundlessJoystick; }
  bool RestrictedAndNotDriven() const { return _restrictInputStartToTap && !_playerIsTouchingJoystick; }
  eng::Vector3 BasePosition() const;
  void UpdatePixelRadii();
  void CaptureOriginalPosition();
  // Finds the driving touch or mouse point; false when none may drive the stick this frame.
  bool FindPointerPoint(eng::Vector2& point, float& distance, int& pointerId, Source& source) const;
  // A gamepad's left stick, else the held steering keys, as a direction with axes in -1..1;
  // false when none (or the keys cancel out).
  bool KeyboardDirection(eng::Vector2& direction) const;
  void DriveWithPoint(eng::Vector2 point, float distance, int pointerId, Source source);
  void DriveWithKeyboard(eng::Vector2 direction);
  void QuantiseAndPlaceKnob();
  void PlaceKnob(eng::Vector3 world);

  eng::RectTransform* _joystickKnobRectTransform = nullptr;
  JoystickType _joystickType = JoystickType::Basic;
  bool _boundlessJoystick = false;
  float _knobMovementRadius = 60;
  float _inputRadius = 180;
  bool _restrictInputStartToTap = false;
  float _tapRadius = 180;
  bool _snapJoystickBaseToFirstTouch = false;
  bool _keyboardSteering = true;
  eng::Vector3 _originalPosition{};
  bool _playerIsTouchingJoystick = false;
  float _xAxis = 0;
  float _yAxis = 0;
  JoystickDirection _joystickDirection = JoystickDirection::None;
  eng::RectTransform* _joystickControllerRectTransform = nullptr;
  float _canvasScaleFactor = 1;
  float _tapRadiusInPixels = 90;
  float _inputRadiusInPixels = 90;
  float _knobMovementRadiusInPixels = 30;
  float _distanceBetweenTouchAndJoystick = 0;
  bool _joystickEnabled = true;
  eng::RectTransform* _debugTouchLocationRectTransform = nullptr;
  eng::Graphic* _debugTouchLocationImage = nullptr;
  eng::Color _debugTouchLocationIdleColor = eng::Color::White();

  // Who drives the stick, so that HasInput asks the UI about that pointer only.
  Source _drivingSource = Source::None;
  int _drivingPointerId = 0;
};

}  // namespace game
