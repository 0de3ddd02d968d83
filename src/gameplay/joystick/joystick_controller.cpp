/*
 * Picks one driver for the stick each frame and turns it into two axes, a knob position and, for
 * pad types, a named direction. OnFrame refreshes the pixel radii, then tries touch or mouse, then
 * gamepad or keys, and otherwise lets the stick go. Both ways of driving end in the same
 * quantising step, except on the frame in which the base snaps to a finger. The flag
 * _playerIsTouchingJoystick carries over between frames: it is set by any driver, keys included,
 * cleared by ResetJoystick, and loosens the rules for which pointers are accepted.
 */
#include "gameplay/joystick/joystick_controller.h"

#include <cmath>
#include <limits>

#include "ui/ui_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace game {
namespace {

constexpr float kDiagonalThreshold = 0.2f;  // both axes beyond this: an eight-way pad goes diagonal
// CurrentJoystickDirection compares against this same constant exactly, so both must keep using
// it.
constexpr float kDiagonalAxis = 0.7f;
constexpr eng::Color kTouchedMarkerColor{0, 1, 0, 1};

bool IsOver(eng::TouchPhase phase) { return phase == eng::TouchPhase::Ended || phase == eng::TouchPhase::Canceled; }

}  // namespace

void JoystickController::Configure(const Settings& settings) {
  _joystickType = settings.joystickType;
  _knobMovementRadius = settings.knobMovementRadius;
  _inputRadius = settings.inputRadius;
  _restrictInputStartToTap = settings.restrictInputStartToTap;
  _tapRadius = settings.tapRadius;
  _snapJoystickBaseToFirstTouch = settings.snapJoystickBaseToFirstTouch;
  _keyboardSteering = settings.keyboardSteering;
  // Comes after all the assignments, because it may overrule the tap radius and the snap switch
  // just copied.
  CheckForBoundlessJoystick();
  // Before creation the rectangle that leads to the canvas is not known yet; OnSceneStart works
  // out the radii then.
  if (created()) UpdatePixelRadii();
}

void JoystickController::SetDebugTouchLocation(eng::RectTransform* marker, eng::Graphic* image) {
  _debugTouchLocationRectTransform = marker;
  _debugTouchLocationImage = image;
  // Remembered so that ResetJoystick can undo the touch tint. Set the marker while it shows its
  // resting colour, or the tint itself becomes the idle colour.
  if (image) _debugTouchLocationIdleColor = image->color;
}

float JoystickController::GetXAxis() const { return _playerIsTouchingJoystick && _joystickEnabled ? _xAxis : 0.0f; }
float JoystickController::GetYAxis() const { return _playerIsTouchingJoystick && _joystickEnabled ? _yAxis : 0.0f; }

bool JoystickController::HasInput() const {
  if (!_joystickEnabled || !_playerIsTouchingJoystick) return false;
  // Keys have no pointer: a mouse resting on a button must not stop keyboard steering.
  if (_drivingSource == Source::Keyboard) return true;
  return !eng::EventSystem::IsPointerOverUI(_drivingPointerId);
}

void JoystickController::DisableJoystick() {
  // OnFrame returns at once while the stick is disabled, so a deflected knob would stay where it
  // was without this reset.
  ResetJoystick();
  _joystickEnabled = false;
}

void JoystickController::ResetJoystick() {
  if (_snapJoystickBaseToFirstTouch && _joystickControllerRectTransform) {
    // A stick that never snapped has its home where it stands.
    CaptureOriginalPosition();
    _joystickControllerRectTransform->SetPosition(_originalPosition);
  }
  _playerIsTouchingJoystick = false;
  _drivingSource = Source::None;
  // Has to follow the move of the base, since the knob is placed on wherever the base now stands.
  PlaceKnob(BasePosition());
  _xAxis = 0;
  _yAxis = 0;
  _joystickDirection = CurrentJoystickDirection(_joystickType, _playerIsTouchingJoystick, _xAxis, _yAxis);
  if (_debugTouchLocationImage) _debugTouchLocationImage->color = _debugTouchLocationIdleColor;
}

// Bounded types have their options narrowed: a tap radius of 250 with an input radius of 180
// becomes 180. The stored settings are overwritten, so calling this again does not bring the
// authored values back; Configure does.
void JoystickController::CheckForBoundlessJoystick() {
  if (static_cast<int>(_joystickType) % 2 == 1) {
    _boundlessJoystick = true;
    return;
  }
  _boundlessJoystick = false;
  if (_tapRadius > _inputRadius) _tapRadius = _inputRadius;
  // A bounded stick only snaps when input starts with a tap near it.
  if (!_restrictInputStartToTap) _snapJoystickBaseToFirstTouch = false;
}

void JoystickController::LinearMovement(float& x, float& y) {
  if (std::fabs(x) > std::fabs(y)) {
    y = 0;
    x = x > 0 ? 1.0f : -1.0f;
  } else {
    x = 0;
    y = y > 0 ? 1.0f : -1.0f;
  }
}

// Zero counts as negative, so (0.5, 0) becomes (0.7, -0.7).
void JoystickController::DiagonalMovement(float& x, float& y) {
  x = x > 0 ? kDiagonalAxis : -kDiagonalAxis;
  y = y > 0 ? kDiagonalAxis : -kDiagonalAxis;
}

JoystickController::JoystickDirection JoystickController::CurrentJoystickDirection(JoystickType type, bool driven,
                                                                                   float x, float y) {
  const int t = static_cast<int>(type);
  // Relies on the enum's order: the analog types come before DPad and the quantised ones from
  // there on. A new type has to be inserted on the matching side.
  if (t < static_cast<int>(JoystickType::DPad) || !driven) return JoystickDirection::None;
  // Exact values: only the quantised outputs name a direction.
  if (x == 1) return JoystickDirection::Right;
  if (x == -1) return JoystickDirection::Left;
  if (y == 1) return JoystickDirection::Up;
  if (y == -1) return JoystickDirection::Down;
  if (x == kDiagonalAxis && y == kDiagonalAxis) return JoystickDirection::DiagonalUpRight;
  if (x == kDiagonalAxis && y == -kDiagonalAxis) return JoystickDirection::DiagonalDownRight;
  if (x == -kDiagonalAxis && y == kDiagonalAxis) return JoystickDirection::DiagonalUpLeft;
  if (x == -kDiagonalAxis && y == -kDiagonalAxis) return JoystickDirection::DiagonalDownLeft;
  return JoystickDirection::None;
}

void JoystickController::OnCreate() {
  if (!eng::ClaimInstance(Instance, this)) return;
  _joystickControllerRectTransform = gameObject().GetComponent<eng::RectTransform>();
  // Needed for a default-constructed stick, which has not been through Configure.
  CheckForBoundlessJoystick();
}

void JoystickController::OnSceneStart() { UpdatePixelRadii(); }

void JoystickController::OnDestroy() { eng::ReleaseInstance(Instance, this); }

eng::Vector3 JoystickController::BasePosition() const {
  if (_joystickControllerRectTransform) return _joystickControllerRectTransform->position();
  return transform().position();
}

// At a scale factor of 1.5 a knob radius of 60 becomes 45 pixels. Without a canvas the factor is
// 1.
void JoystickController::UpdatePixelRadii() {
  float factor = 1;
  if (_joystickControllerRectTransform)
    if (eng::Canvas* canvas = _joystickControllerRectTransform->rootCanvas()) factor = canvas->scaleFactor();
  _canvasScaleFactor = factor;
  _tapRadiusInPixels = _tapRadius * factor * 0.5f;
  _inputRadiusInPixels = _inputRadius * factor * 0.5f;
  _knobMovementRadiusInPixels = _knobMovementRadius * factor * 0.5f;
}

void JoystickController::CaptureOriginalPosition() {
  // The zero vector stands for "not captured yet". Once another position is stored, later calls
  // leave it alone, so a snapped base does not replace the home position.
  if (_originalPosition == eng::Vector3{}) _originalPosition = BasePosition();
}

void JoystickController::OnFrame() {
  // While paused or off the game screen the stick is left as it is, not reset.
  if (!_joystickEnabled || !UIController::InGameScreenActive() || eng::Time::timeScale == 0) return;
  // The canvas may be rescaled (a desktop window resized): keep the radii in pixels with it.
  UpdatePixelRadii();
  // Only a stick at rest is blocked by the UI; a drag under way may cross a button. HasInput still
  // reports no input while the driving pointer is over one.
  const bool pointerBlocked = !_playerIsTouchingJoystick && eng::EventSystem::IsPointerOverUI();
  eng::Vector2 keys;
  const bool keysHeld = KeyboardDirection(keys);
  if (pointerBlocked) {
    // A pointer resting on a button holds the stick, but the keys still steer.
    if (keysHeld) DriveWithKeyboard(keys);
    // No reset is needed here: blocked implies that nothing drives the stick, so it is already at
    // rest.
    return;
  }
  // Must come before DriveWithPoint, which may move the base under the finger.
  if (_snapJoystickBaseToFirstTouch) CaptureOriginalPosition();

  eng::Vector2 point;
  float distance = 0;
  int pointerId = 0;
  Source source = Source::None;
  if (FindPointerPoint(point, distance, pointerId, source)) {
    DriveWithPoint(point, distance, pointerId, source);
    return;
  }
  // A source may be set even though no point was accepted, for example with a finger out of reach.
  // The keys are then ignored, so they steer only when there is no touch and no eligible mouse
  // press.
  if (source == Source::None && keysHeld) {
    DriveWithKeyboard(keys);
    return;
  }
  if (source != Source::None) _distanceBetweenTouchAndJoystick = distance;
  // Reached both at rest and when a driver is lost, which includes dragging a bounded stick's
  // pointer beyond its input radius.
  ResetJoystick();
}

bool JoystickController::FindPointerPoint(eng::Vector2& point, float& distance, int& pointerId, Source& source) const {
  const eng::Input& input = eng::Input::Get();
  const eng::Vector2 base = BasePosition();
  distance = std::numeric_limits<float>::max();
  if (input.touchCount() > 0) {
    // Set as soon as a touch exists, even one that turns out to be unusable, so the mouse is not
    // consulted and OnFrame can tell this case from no pointer at all.
    source = Source::Touch;
    bool found = false;
    for (const eng::Touch& touch : input.touches()) {
      if (IsOver(touch.phase)) continue;  // a lifted finger drives nothing
      const bool candidate =
          !_restrictInputStartToTap || _playerIsTouchingJoystick || touch.phase == eng::TouchPhase::Began;
      if (!candidate) continue;
      // The stick is not tied to one finger: the touch nearest the base is chosen anew each frame,
      // and its id is kept only for the UI check in HasInput.
      const float d = eng::Vector2::Distance(touch.position, base);
      if (d < distance) {  // the first of equal distances wins
        distance = d;
        point = touch.position;
        pointerId = touch.fingerId;
        found = true;
      }
    }
    if (!found) return false;
  } else {
    const bool down = input.GetMouseButtonDown(0);
    const bool held = input.GetMouseButton(0);
    // A restricted stick at rest accepts only the frame of the press, so a button pressed
    // elsewhere and dragged in does not start it. Otherwise holding is enough.
    const bool accept = (down && _restrictInputStartToTap && !_playerIsTouchingJoystick) ||
                        ((held || down) && (!_restrictInputStartToTap || _playerIsTouchingJoystick));
    if (!accept) return false;
    source = Source::Mouse;
    point = input.mousePosition();
    pointerId = eng::kMousePointerId;
    distance = eng::Vector2::Distance(point, base);
  }
  // Reach: a driven or unrestricted stick takes anything within its input radius (a boundless one
  // takes any distance); a restricted stick starts only from a tap within the tap radius.
  if (RestrictedAndNotDriven()) return distance <= _tapRadiusInPixels;
  return !Bounded() || distance <= _inputRadiusInPixels;
}

bool JoystickController::KeyboardDirection(eng::Vector2& direction) const {
  const eng::Input& input = eng::Input::Get();
  // A gamepad's left stick steers like a thumb on the knob, as far as it is pushed.
  if (const eng::Vector2 stick = input.gamepadLeftStick(); stick != eng::Vector2{}) {
    direction = stick;
    return true;
  }
  if (!_keyboardSteering) return false;
  if (input.textInputActive()) return false;  // letters are being typed, not steered with
  auto held = [&](eng::Key a, eng::Key b) { return input.GetKey(a) || input.GetKey(b); };
  float x = 0, y = 0;
  if (held(eng::Key::Right, eng::Key::D)) x += 1;
  if (held(eng::Key::Left, eng::Key::A)) x -= 1;
  if (held(eng::Key::Up, eng::Key::W)) y += 1;
  if (held(eng::Key::Down, eng::Key::S)) y -= 1;
  if (x == 0 && y == 0) return false;
  // Normalising keeps diagonals at length 1: Up and Right give about (0.71, 0.71), not (1, 1).
  // Opposite keys have already cancelled to 0 above.
  direction = eng::Vector2{x, y}.Normalized();
  return true;
}

void JoystickController::DriveWithPoint(eng::Vector2 point, float distance, int pointerId, Source source) {
  _distanceBetweenTouchAndJoystick = distance;
  _drivingSource = source;
  _drivingPointerId = pointerId;
  // Only the frame that starts the drive snaps. From the next frame on, the offset is measured
  // from the base's new position.
  if (!_playerIsTouchingJoystick && _snapJoystickBaseToFirstTouch) {
    // The base jumps under the finger; the stick starts centred.
    if (_joystickControllerRectTransform) _joystickControllerRectTransform->SetPosition(point);
    _playerIsTouchingJoystick = true;
    _xAxis = 0;
    _yAxis = 0;
    PlaceKnob(BasePosition());
    _joystickDirection = CurrentJoystickDirection(_joystickType, _playerIsTouchingJoystick, _xAxis, _yAxis);
    return;
  }
  _playerIsTouchingJoystick = true;
  if (_debugTouchLocationRectTransform) _debugTouchLocationRectTransform->SetPosition(point);
  if (_debugTouchLocationImage) _debugTouchLocationImage->color = kTouchedMarkerColor;
  const eng::Vector2 offset = point - eng::Vector2(BasePosition());
  const float k = _knobMovementRadiusInPixels;
  // With a knob radius of 30 pixels, an offset of (15, 0) gives (0.5, 0), while (60, 80), at
  // distance 100, gives (0.6, 0.8). Testing k > 0 avoids a division by zero when the knob has no
  // travel.
  if (k >= distance && k > 0) {
    _xAxis = offset.x / k;
    _yAxis = offset.y / k;
  } else {
    // Beyond the knob's reach the output saturates at length 1.
    const float length = offset.Length();
    _xAxis = length > 0 ? offset.x / length : 0.0f;
    _yAxis = length > 0 ? offset.y / length : 0.0f;
  }
  QuantiseAndPlaceKnob();
}

void JoystickController::DriveWithKeyboard(eng::Vector2 direction) {
  // As a finger holding the knob at the edge of its travel in that direction.
  _playerIsTouchingJoystick = true;
  // The pointer id is left alone, because HasInput does not look at it for this source.
  _drivingSource = Source::Keyboard;
  _distanceBetweenTouchAndJoystick = _knobMovementRadiusInPixels;
  _xAxis = direction.x;
  _yAxis = direction.y;
  QuantiseAndPlaceKnob();
}

// Works on the axes in place before the knob is placed, so the knob shows the quantised output and
// not the raw finger position.
void JoystickController::QuantiseAndPlaceKnob() {
  switch (_joystickType) {
    case JoystickType::DPad:
    case JoystickType::DPadBoundless:
      LinearMovement(_xAxis, _yAxis);
      break;
    case JoystickType::DPadAndXPad:
    case JoystickType::DPadAndXpadBoundless:
      if (std::fabs(_xAxis) > kDiagonalThreshold && std::fabs(_yAxis) > kDiagonalThreshold)
        DiagonalMovement(_xAxis, _yAxis);
      else
        LinearMovement(_xAxis, _yAxis);
      break;
    case JoystickType::XPad:
    case JoystickType::XPadBoundless:
      DiagonalMovement(_xAxis, _yAxis);
      break;
    case JoystickType::Vertical:
    case JoystickType::VerticalBoundless:
      // Drops one axis without stretching the other: (0.6, 0.8) becomes (0, 0.8).
      _xAxis = 0;
      break;
    case JoystickType::Horizontal:
    case JoystickType::HorizontalBoundless:
      _yAxis = 0;
      break;
    case JoystickType::Basic:
    case JoystickType::BasicBoundless:
      break;
  }
  const float k = _knobMovementRadiusInPixels;
  // A diagonal output with a radius of 30 puts the knob 21 pixels along each axis, about 29.7 from
  // the centre and so still within its travel.
  PlaceKnob(BasePosition() + eng::Vector3{_xAxis * k, _yAxis * k, 0});
  _joystickDirection = CurrentJoystickDirection(_joystickType, _playerIsTouchingJoystick, _xAxis, _yAxis);
}

void JoystickController::PlaceKnob(eng::Vector3 world) {
  if (_joystickKnobRectTransform) _joystickKnobRectTransform->SetPosition(world);
}

}  // namespace game
