/*
 * Drives a joystick built on a scaled canvas with injected touches, mouse, keys and gamepad input,
 * and checks the axes, direction and knob position that come out. Each test injects input through
 * the rig, runs frames so that the stick reads it, and then looks at the result; without a frame
 * the stick has not seen the input. Touch offsets are in screen pixels from the resting base, and
 * with the default knob radius an axis is the offset divided by 60, held to the range -1 to 1.
 */
#include "gameplay/joystick/joystick_controller.h"

#include <gtest/gtest.h>

#include <memory>

#include "gameplay/joystick/joystick_setup.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace game {
namespace {

using Type = JoystickController::JoystickType;
using Direction = JoystickController::JoystickDirection;
using eng::Vector2;

constexpr Vector2 kBase{540, 400};

// A stick on a screen canvas of scale factor 2, so that the default radii are 60 px (knob) and
// 180 px (input and tap), with its base at kBase.
struct StickRig {
  // The engine member has its initialiser in the class, so it exists before this body creates
  // objects in it. The base is anchored at the canvas corner and placed in canvas units, hence
  // kBase / 2: 270 x 2 = 540 px. The last frame lets the canvas and stick settle before a test
  // reads positions or injects input.
  explicit StickRig(JoystickController::Settings settings = {}) {
    auto* canvasObject = eng::GameObject::Create("Canvas");
    canvasObject->AddComponent<eng::Canvas>();
    canvasObject->AddComponent<eng::CanvasScaler>().scaleFactor = 2;
    JoystickSetup setup;
    setup.controller = settings;
    setup.anchor = {0, 0};
    setup.anchoredPosition = kBase / 2;  // canvas units
    stick = &BuildJoystick(canvasObject, setup);
    canvas = canvasObject;
    base = stick->gameObject().GetComponent<eng::RectTransform>();
    knob = stick->gameObject().child(0)->GetComponent<eng::RectTransform>();
    engine->RunFrames(1);
  }
  // The time scale is static and outlives the rig, so a test that stops at a failed assertion
  // while paused would otherwise leave the next one frozen.
  ~StickRig() { eng::Time::timeScale = 1; }

  eng::Input& input() { return eng::Input::Get(); }
  // Offsets count from kBase, the resting place, and not from the base's present position. After a
  // snap the two differ.
  void Down(int finger, Vector2 offset) { input().InjectPointerDown(finger, kBase + offset); }
  void Move(int finger, Vector2 offset) { input().InjectPointerMove(finger, kBase + offset); }
  void Frame(int n = 1) { engine->RunFrames(n); }
  // Taken relative to the live base position, so it stays valid when the base has jumped to a
  // touch.
  Vector2 KnobOffset() const { return Vector2(knob->position()) - Vector2(base->position()); }

  // The raw pointers below refer to objects of this engine, so they must not be used once a test
  // has reset it.
  std::unique_ptr<eng::Engine> engine = std::make_unique<eng::Engine>();
  eng::GameObject* canvas = nullptr;
  JoystickController* stick = nullptr;
  eng::RectTransform* base = nullptr;
  eng::RectTransform* knob = nullptr;
};

JoystickController::Settings OfType(Type type) {
  JoystickController::Settings s;
  s.joystickType = type;
  return s;
}

// Each row gets a fresh rig, so no touch or direction carries over. The offset is divided by 60
// and then shaped by the type: (30, 18) gives (0.5, 0.3), which the combined pad turns into the
// diagonal (0.7, 0.7). Types without a pad report no direction even when they are driven.
TEST(JoystickVariants, TouchOffsetGivesTheAxesKnobAndDirectionOfEachType) {
  struct Row {
    Type type;
    Vector2 touch;  // pixels from the base
    bool driven;
    float x, y;
    Direction direction;
  };
  const Row rows[] = {
      {Type::Basic, {30, 0}, true, 0.5f, 0, Direction::None},
      {Type::Basic, {120, 0}, true, 1, 0, Direction::None},        // beyond the knob: saturated
      {Type::Basic, {0, -90}, true, 0, -1, Direction::None},
      {Type::Basic, {200, 0}, false, 0, 0, Direction::None},       // beyond the input radius
      {Type::BasicBoundless, {-500, 0}, true, -1, 0, Direction::None},
      {Type::Horizontal, {30, 30}, true, 0.5f, 0, Direction::None},
      {Type::HorizontalBoundless, {0, 700}, true, 0, 0, Direction::None},
      {Type::Vertical, {30, 30}, true, 0, 0.5f, Direction::None},
      {Type::Vertical, {190, 0}, false, 0, 0, Direction::None},
      {Type::DPad, {18, 12}, true, 1, 0, Direction::Right},        // (0.3, 0.2)
      {Type::DPad, {15, 15}, true, 0, 1, Direction::Up},           // a tie goes vertical
      {Type::DPadBoundless, {-400, 100}, true, -1, 0, Direction::Left},
      {Type::DPadAndXPad, {30, 18}, true, 0.7f, 0.7f, Direction::DiagonalUpRight},  // (0.5, 0.3)
      {Type::DPadAndXPad, {30, 6}, true, 1, 0, Direction::Right},                  // (0.5, 0.1)
      {Type::DPadAndXpadBoundless, {-300, -300}, true, -0.7f, -0.7f, Direction::DiagonalDownLeft},
      {Type::XPad, {6, -30}, true, 0.7f, -0.7f, Direction::DiagonalDownRight},     // (0.1, -0.5)
      {Type::XPadBoundless, {-5, 400}, true, -0.7f, 0.7f, Direction::DiagonalUpLeft},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "type " << static_cast<int>(r.type) << " touch (" << r.touch.x << ", "
                                    << r.touch.y << ")");
    StickRig rig(OfType(r.type));
    rig.Down(0, r.touch);
    rig.Frame();
    // A touch outside the input radius of a bounded type, such as 200 px against 180, must leave
    // both flags false and all outputs at rest.
    EXPECT_EQ(rig.stick->PlayerIsTouchingJoystick(), r.driven);
    EXPECT_EQ(rig.stick->HasInput(), r.driven);
    EXPECT_NEAR(rig.stick->GetXAxis(), r.x, 1e-5f);
    EXPECT_NEAR(rig.stick->GetYAxis(), r.y, 1e-5f);
    EXPECT_EQ(rig.stick->GetJoystickDirection(), r.direction);
    // The knob shows the shaped axes and not the raw touch: on a diagonal it sits at 0.7 x 60 = 42
    // px each way, wherever the finger is.
    EXPECT_NEAR(rig.KnobOffset().x, r.x * 60, 1e-3f);
    EXPECT_NEAR(rig.KnobOffset().y, r.y * 60, 1e-3f);
  }
}

TEST(JoystickVariants, RadiiArePixelsOfTheCanvasAndBoundedTapsStayWithinTheInputRadius) {
  JoystickController::Settings s;
  s.knobMovementRadius = 50;
  s.inputRadius = 120;
  s.tapRadius = 300;  // larger than the input radius: lowered to it on a bounded stick
  StickRig bounded(s);
  // Radii set explicitly come back as given although the canvas scale is 2.
  EXPECT_FLOAT_EQ(bounded.stick->KnobMovementRadiusInPixels(), 50);
  EXPECT_FLOAT_EQ(bounded.stick->InputRadiusInPixels(), 120);
  EXPECT_FLOAT_EQ(bounded.stick->TapRadiusInPixels(), 120);
  EXPECT_FALSE(bounded.stick->BoundlessJoystick());
  // The first engine is torn down before the next rig makes its own, because both rigs live in the
  // same scope.
  bounded.engine.reset();

  s.joystickType = Type::DPadBoundless;
  s.snapJoystickBaseToFirstTouch = true;
  StickRig boundless(s);
  EXPECT_TRUE(boundless.stick->BoundlessJoystick());
  // A boundless stick has no input radius to limit the tap, so the 300 stays.
  EXPECT_FLOAT_EQ(boundless.stick->TapRadiusInPixels(), 300);
  EXPECT_TRUE(boundless.stick->SnapJoystickBaseToFirstTouch());
  boundless.engine.reset();

  // A bounded stick snaps only when input starts with a tap.
  s.joystickType = Type::Basic;
  // The settings still ask for snapping, but restrictInputStartToTap is off, so the bounded stick
  // refuses it.
  StickRig noSnap(s);
  EXPECT_FALSE(noSnap.stick->SnapJoystickBaseToFirstTouch());
}

// The tap rule decides only whether a touch may start the stick. Once started, the finger may
// wander anywhere within the 180 px input radius, and leaving that radius ends the drive.
TEST(JoystickTap, OnlyAFreshTouchNearTheBaseStartsTheStickWhichThenReachesTheInputRadius) {
  JoystickController::Settings s;
  s.restrictInputStartToTap = true;
  {
    StickRig rig(s);
    rig.Down(0, {100, 0});
    rig.Frame();
    EXPECT_TRUE(rig.stick->PlayerIsTouchingJoystick());
    // 175 px is still within 180, and 175 / 60 is held to 1.
    rig.Move(0, {0, 175});
    rig.Frame();
    EXPECT_TRUE(rig.stick->PlayerIsTouchingJoystick());
    EXPECT_NEAR(rig.stick->GetYAxis(), 1, 1e-5f);
    rig.Move(0, {0, 185});
    rig.Frame();
    EXPECT_FALSE(rig.stick->PlayerIsTouchingJoystick()) << "beyond the input radius";
  }
  {
    StickRig rig(s);
    rig.Down(0, {250, 0});
    rig.Frame();
    EXPECT_FALSE(rig.stick->PlayerIsTouchingJoystick());
    // The finger is now well inside the tap radius, but its press began 250 px away, and the start
    // of the press is what counts. Several frames are run to show that it is not picked up late.
    rig.Move(0, {20, 0});
    rig.Frame(3);
    EXPECT_FALSE(rig.stick->PlayerIsTouchingJoystick()) << "a finger that slides in never starts it";
    // The mouse follows the same rule: a press far away does not start it, a press near does.
    rig.input().InjectPointerUp(0);
    rig.Frame(2);
    rig.input().InjectPointerDown(eng::kMousePointerId, kBase + Vector2{300, 0});
    rig.Frame();
    EXPECT_FALSE(rig.stick->PlayerIsTouchingJoystick());
    // Same slide as with the finger: the button has been held since the far press, so coming near
    // is not a new tap.
    rig.input().InjectPointerMove(eng::kMousePointerId, kBase + Vector2{30, 0});
    rig.Frame();
    EXPECT_FALSE(rig.stick->PlayerIsTouchingJoystick());
    rig.input().InjectPointerUp(eng::kMousePointerId);
    rig.Frame(2);
    rig.input().InjectPointerDown(eng::kMousePointerId, kBase + Vector2{30, 0});
    rig.Frame();
    EXPECT_TRUE(rig.stick->PlayerIsTouchingJoystick());
    EXPECT_NEAR(rig.stick->GetXAxis(), 0.5f, 1e-5f);
  }
}

// The touch lands about 583 px from the base, far beyond the default radii, and still starts this
// boundless stick. As the base moves exactly under it, the first frame gives zero axes; only later
// movement steers.
TEST(JoystickSnap, TheBaseJumpsUnderTheFirstTouchAndGoesHomeWhenLetGo) {
  JoystickController::Settings s;
  s.joystickType = Type::BasicBoundless;
  s.snapJoystickBaseToFirstTouch = true;
  StickRig rig(s);
  rig.Down(0, {300, 500});
  rig.Frame();
  EXPECT_TRUE(rig.stick->PlayerIsTouchingJoystick());
  EXPECT_EQ(Vector2(rig.base->position()), kBase + Vector2(300, 500));
  EXPECT_EQ(rig.stick->GetXAxis(), 0);
  EXPECT_EQ(rig.stick->GetYAxis(), 0);
  EXPECT_EQ(rig.KnobOffset(), Vector2(0, 0));

  // Measured from the base's new place the finger has moved 30 px, which gives 30 / 60 = 0.5.
  rig.Move(0, {330, 500});
  rig.Frame();
  EXPECT_NEAR(rig.stick->GetXAxis(), 0.5f, 1e-5f);

  rig.input().InjectPointerUp(0);
  rig.Frame(2);
  EXPECT_FALSE(rig.stick->PlayerIsTouchingJoystick());
  EXPECT_EQ(Vector2(rig.base->position()), kBase);
  EXPECT_EQ(rig.KnobOffset(), Vector2(0, 0));
}

// The choice is made anew each frame by distance and does not stay with the finger that drove
// before: first 30 px beats 150 px, then 15 px beats 30 px.
TEST(JoystickTouches, TheTouchNearestTheBaseDrivesTheStick) {
  StickRig rig;
  rig.Down(0, {150, 0});
  rig.Down(1, {0, 30});
  rig.Frame();
  EXPECT_NEAR(rig.stick->GetXAxis(), 0, 1e-5f);
  EXPECT_NEAR(rig.stick->GetYAxis(), 0.5f, 1e-5f);
  rig.Move(0, {-15, 0});
  rig.Frame();
  EXPECT_NEAR(rig.stick->GetXAxis(), -0.25f, 1e-5f) << "the other finger is nearer now";
  EXPECT_NEAR(rig.stick->GetYAxis(), 0, 1e-5f);
}

TEST(JoystickState, APointerOverAButtonNeitherStartsNorSteersTheStickButKeysStill) {
  StickRig rig;
  // A 40 x 40 button 100 px right of the base (canvas units are 2 px).
  eng::RectTransform& button = eng::CreateUIObject("Button", rig.canvas);
  // Anchored to the same corner as the stick, so the base and the button share one coordinate
  // origin.
  button.SetAnchors({0, 0}, {0, 0});
  button.SetAnchoredPosition((kBase + Vector2{100, 0}) / 2);
  button.SetSizeDelta({20, 20});
  button.gameObject().AddComponent<eng::Image>();
  rig.Frame();

  // 100 px is within the 180 px input radius, so nothing but the button can be the reason for
  // refusing this press.
  rig.Down(0, {100, 0});
  rig.Frame();
  EXPECT_FALSE(rig.stick->PlayerIsTouchingJoystick()) << "a press on a button is not a push on the stick";
  rig.input().InjectPointerUp(0);
  rig.Frame(2);

  rig.Down(0, {30, 0});
  rig.Frame();
  EXPECT_TRUE(rig.stick->HasInput()) << "the stick's own pictures do not count as controls";
  rig.Move(0, {100, 0});
  rig.Frame();
  // Dragging onto the button does not release the stick: the touch is still held, and only its
  // input is withheld.
  EXPECT_TRUE(rig.stick->PlayerIsTouchingJoystick());
  EXPECT_FALSE(rig.stick->HasInput()) << "the driving finger is over the button";
  rig.input().InjectPointerUp(0);
  rig.Frame(2);

  // The mouse moves without a press here, so it is no driving pointer and must not block the arrow
  // key.
  rig.input().InjectMouseMove(kBase + Vector2{100, 0});
  rig.input().InjectKey(eng::Key::Left, true);
  rig.Frame();
  EXPECT_TRUE(rig.stick->HasInput()) << "a mouse resting on a button does not stop the keys";
  EXPECT_FLOAT_EQ(rig.stick->GetXAxis(), -1);
}

TEST(JoystickState, PausedOrDisabledStickHoldsOrDropsItsOutput) {
  StickRig rig;
  rig.Down(0, {30, 0});
  rig.Frame();
  ASSERT_NEAR(rig.stick->GetXAxis(), 0.5f, 1e-5f);

  // The finger moves during the pause. The stick must ignore that until time runs again, and then
  // take the current position without a new press.
  eng::Time::timeScale = 0;
  rig.Move(0, {0, 60});
  rig.Frame(2);
  EXPECT_NEAR(rig.stick->GetXAxis(), 0.5f, 1e-5f) << "a paused game keeps the stick as it was";
  eng::Time::timeScale = 1;
  rig.Frame();
  EXPECT_NEAR(rig.stick->GetYAxis(), 1, 1e-5f);

  rig.stick->DisableJoystick();
  // No frame runs between disabling and these checks, so DisableJoystick itself must clear the
  // axes and put the knob back.
  EXPECT_FALSE(rig.stick->HasInput());
  EXPECT_EQ(rig.stick->GetYAxis(), 0);
  EXPECT_EQ(rig.KnobOffset(), Vector2(0, 0));
  rig.Frame(3);
  EXPECT_FALSE(rig.stick->PlayerIsTouchingJoystick()) << "a disabled stick ignores the finger";
  // The finger was never lifted. Without the tap rule a held touch may drive again, so one frame
  // is enough.
  rig.stick->EnableJoystick();
  rig.Frame();
  EXPECT_TRUE(rig.stick->HasInput());
  EXPECT_NEAR(rig.stick->GetYAxis(), 1, 1e-5f);
}

TEST(JoystickKeyboard, ArrowsAndWasdPushTheKnobToTheEdgeAndReleasingLetsGo) {
  StickRig rig;
  auto& in = rig.input();
  in.InjectKey(eng::Key::Right, true);
  rig.Frame();
  EXPECT_TRUE(rig.stick->HasInput());
  EXPECT_FLOAT_EQ(rig.stick->GetXAxis(), 1);
  EXPECT_FLOAT_EQ(rig.stick->GetYAxis(), 0);
  EXPECT_NEAR(rig.KnobOffset().x, 60, 1e-3f);

  // Right and W together make (1, 1), which is scaled to length 1, so a diagonal is no faster than
  // a straight push: 1 / sqrt(2) = 0.7071. Arrows and letters can be mixed.
  in.InjectKey(eng::Key::W, true);
  rig.Frame();
  EXPECT_NEAR(rig.stick->GetXAxis(), 0.70710678f, 1e-5f);
  EXPECT_NEAR(rig.stick->GetYAxis(), 0.70710678f, 1e-5f);

  in.InjectKey(eng::Key::Right, false);
  in.InjectKey(eng::Key::A, true);
  rig.Frame();
  EXPECT_NEAR(rig.stick->GetXAxis(), -0.70710678f, 1e-5f);

  in.InjectKey(eng::Key::W, false);
  in.InjectKey(eng::Key::A, false);
  rig.Frame();
  EXPECT_FALSE(rig.stick->PlayerIsTouchingJoystick());
  EXPECT_FALSE(rig.stick->HasInput());
  EXPECT_EQ(rig.KnobOffset(), Vector2(0, 0));

  // A finger takes over from the keys.
  in.InjectKey(eng::Key::Down, true);
  // The Down key stays held and alone would give y = -1; the finger's (0.5, 0) replaces it and is
  // not added to it.
  rig.Down(0, {30, 0});
  rig.Frame();
  EXPECT_NEAR(rig.stick->GetXAxis(), 0.5f, 1e-5f);
  EXPECT_NEAR(rig.stick->GetYAxis(), 0, 1e-5f);
}

TEST(JoystickKeyboard, PadsQuantiseKeysAndTypingDoesNotSteer) {
  StickRig rig(OfType(Type::DPadAndXPad));
  auto& in = rig.input();
  in.InjectKey(eng::Key::Up, true);
  in.InjectKey(eng::Key::Left, true);
  rig.Frame();
  EXPECT_EQ(rig.stick->GetJoystickDirection(), Direction::DiagonalUpLeft);

  // Both keys are let go first, so that D is the only key that could steer while text is being
  // typed.
  in.InjectKey(eng::Key::Up, false);
  in.InjectKey(eng::Key::Left, false);
  rig.Frame();
  in.SetTextInputActive(true);
  in.InjectKey(eng::Key::D, true);
  rig.Frame();
  EXPECT_FALSE(rig.stick->PlayerIsTouchingJoystick());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The deflection is rescaled so that output starts from 0 at the edge of the dead zone and reaches
// 1 at the rim. With an edge at 0.2, a push of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and the resting
// (0.1, -0.1), of length 0.14, gives nothing.
TEST(JoystickGamepad, TheLeftStickSteersAsFarAsItIsPushedPastItsDeadZone) {
  StickRig rig;
  auto& in = rig.input();
  in.InjectGamepadStick({0.1f, -0.1f});  // resting off-centre: inside the dead zone
  rig.Frame();
  EXPECT_FALSE(rig.stick->PlayerIsTouchingJoystick());

  in.InjectGamepadStick({1, 0});
  rig.Frame();
  EXPECT_TRUE(rig.stick->HasInput());
  EXPECT_NEAR(rig.stick->GetXAxis(), 1, 1e-5f);
  EXPECT_NEAR(rig.KnobOffset().x, 60, 1e-3f) << "the knob shows the deflection";

  in.InjectGamepadStick({0, 0.6f});  // halfway between the dead zone and the rim
  rig.Frame();
  EXPECT_NEAR(rig.stick->GetXAxis(), 0, 1e-5f);
  EXPECT_NEAR(rig.stick->GetYAxis(), 0.5f, 1e-5f);

  in.InjectGamepadStick({0, 0});
  rig.Frame();
  EXPECT_FALSE(rig.stick->PlayerIsTouchingJoystick());
  EXPECT_EQ(rig.KnobOffset(), Vector2(0, 0));
}

}  // namespace
}  // namespace game
