/*
 * Checks how queued input becomes per-frame state for keys, mouse, touches, typed text and
 * gamepads. Events enter through the Inject calls or as SDL events, and the tests read them back
 * once a frame has run. Presses, releases and touch phases such as Began last a single frame, so
 * the number of frames between two checks is part of what is tested. The fixture gives each test
 * its own engine and puts the screen defaults back afterwards, since some tests resize it.
 */
#include "platform/input/input.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/window/screen.h"

namespace {

using eng::Input;
using eng::Key;
using eng::TouchPhase;
using eng::Vector2;

struct InputTest : ::testing::Test {
  // Must stay ahead of the input reference: members are constructed in the order of declaration,
  // so the engine exists when Input::Get() runs.
  eng::Engine engine;
  Input& input = Input::Get();
  void Frame() { engine.RunFrames(1); }
  void TearDown() override { eng::Screen::ResetDefaults(); }
};

// Four frames are traced: down and held, held only, up, and nothing. The down and up queries
// report changes, GetKey reports the state.
TEST_F(InputTest, KeyIsDownForExactlyOneFrameThenHeldThenUpForOneFrame) {
  input.InjectKey(Key::W, true);
  EXPECT_FALSE(input.GetKey(Key::W)) << "nothing changes before the next frame begins";
  Frame();
  EXPECT_TRUE(input.GetKeyDown(Key::W));
  EXPECT_TRUE(input.GetKey(Key::W));
  EXPECT_TRUE(input.anyKeyDown());
  Frame();
  EXPECT_FALSE(input.GetKeyDown(Key::W));
  EXPECT_TRUE(input.GetKey(Key::W));
  input.InjectKey(Key::W, false);
  Frame();
  EXPECT_TRUE(input.GetKeyUp(Key::W));
  EXPECT_FALSE(input.GetKey(Key::W));
  Frame();
  EXPECT_FALSE(input.GetKeyUp(Key::W));
}

// Without the delay, a quick tap would be over before code that polls once a frame could see it.
// The press shows in the first frame, the release is held back to the second, and the touch leaves
// the list in the third.
TEST_F(InputTest, PressAndReleaseWithinOneFrameAreSpreadOverTwoFrames) {
  input.InjectBack();
  input.InjectPointerDown(0, {10, 10});
  input.InjectPointerUp(0);
  Frame();
  EXPECT_TRUE(input.backPressed());
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  Frame();
  EXPECT_FALSE(input.backPressed());
  EXPECT_TRUE(input.GetKeyUp(Key::Back));
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, EscapeCountsAsTheBackKey) {
  input.InjectKey(Key::Escape, true);
  Frame();
  EXPECT_TRUE(input.backPressed());
}

TEST_F(InputTest, TouchPhasesAndDeltasFollowTheFinger) {
  input.InjectPointerDown(3, {100, 200});
  Frame();
  // The pointer is used only until the next frame; after that the finger is looked up again by its
  // id.
  const eng::Touch* t = input.FindTouch(3);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->phase, TouchPhase::Began);
  EXPECT_EQ(t->position, (Vector2{100, 200}));
  Frame();
  EXPECT_EQ(input.FindTouch(3)->phase, TouchPhase::Stationary);
  // Two moves within one frame add up: from (100, 200) to (130, 180) the delta is (30, -20), while
  // the last move alone would give (20, -10).
  input.InjectPointerMove(3, {110, 190});
  input.InjectPointerMove(3, {130, 180});
  Frame();
  EXPECT_EQ(input.FindTouch(3)->phase, TouchPhase::Moved);
  EXPECT_EQ(input.FindTouch(3)->deltaPosition, (Vector2{30, -20})) << "delta spans the whole frame";
  // A release may carry its own position, which the ended touch then reports instead of that of
  // the last move.
  input.InjectPointerUp(3, {131, 180});
  Frame();
  EXPECT_EQ(input.FindTouch(3)->phase, TouchPhase::Ended);
  EXPECT_EQ(input.FindTouch(3)->position, (Vector2{131, 180}));
}

// pointers() lists the mouse until a finger lands and then only the finger, so one gesture does
// not act twice. The mouse buttons keep their own state meanwhile.
TEST_F(InputTest, MouseIsThePointerOnlyWhileThereAreNoTouches) {
  input.InjectPointerDown(eng::kMousePointerId, {50, 60});
  Frame();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  ASSERT_EQ(input.pointers().size(), 1u);
  EXPECT_EQ(input.pointers()[0].id, eng::kMousePointerId);
  EXPECT_TRUE(input.pointers()[0].pressed);

  input.InjectPointerDown(0, {5, 5});
  Frame();
  ASSERT_EQ(input.pointers().size(), 1u);
  EXPECT_EQ(input.pointers()[0].id, 0);
  EXPECT_TRUE(input.GetMouseButton(0)) << "the button itself is still held";
}

TEST_F(InputTest, MultiTouchSwitch) {
  // On: both fingers count.
  input.InjectPointerDown(0, {1, 1});
  input.InjectPointerDown(1, {2, 2});
  Frame();
  EXPECT_EQ(input.touchCount(), 2);

  // Switching off keeps the first finger and cancels the others.
  input.multiTouchEnabled = false;
  Frame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.FindTouch(0)->phase, TouchPhase::Stationary);
  EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Canceled);
  Frame();
  EXPECT_EQ(input.touchCount(), 1);

  // While off, a new finger is ignored for its whole life, even after the first one lifts.
  input.InjectPointerDown(2, {3, 3});
  Frame();
  EXPECT_EQ(input.touchCount(), 1);
  // Finger 0 lifts while the ignored finger 2 is still down. Its later move must not turn it into
  // a touch halfway through its life.
  input.InjectPointerUp(0);
  input.InjectPointerMove(2, {4, 4});
  Frame();
  input.InjectPointerUp(2);
  Frame();
  Frame();
  EXPECT_EQ(input.touchCount(), 0);

  input.InjectPointerDown(5, {1, 1});
  Frame();
  EXPECT_EQ(input.touchCount(), 1) << "a fresh finger counts once none is down";
}

// The mouse position is in window units: (100, 50) doubles to (200, 100) and flips to y = 600 -
// 100 = 500. The finger position is a fraction of the screen, so the window scale does not apply:
// 0.25 * 800 = 200 and 600 - 0.75 * 600 = 150.
TEST_F(InputTest, SdlEventsMapToPixelsWithYUp) {
  input.SetScreenSize(800, 600);
  input.SetWindowToDrawableScale(2, 2);

  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 100;
  e.button.y = 50;
  input.HandleSdlEvent(e);

  SDL_Event synthetic = e;
  synthetic.button.which = SDL_TOUCH_MOUSEID;  // SDL's mouse copy of a touch is not a mouse
  // A different button from the real press, so that an accepted copy would show up as mouse button
  // 1 instead of hiding behind the left one.
  synthetic.button.button = SDL_BUTTON_RIGHT;
  input.HandleSdlEvent(synthetic);

  SDL_Event f{};
  f.type = SDL_FINGERDOWN;
  f.tfinger.touchId = 7;
  f.tfinger.fingerId = 12345;
  f.tfinger.x = 0.25f;
  f.tfinger.y = 0.75f;
  input.HandleSdlEvent(f);

  SDL_Event k{};
  k.type = SDL_KEYDOWN;
  k.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  input.HandleSdlEvent(k);

  Frame();
  EXPECT_EQ(input.mousePosition(), (Vector2{200, 500}));
  EXPECT_FALSE(input.GetMouseButtonDown(1));
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0) << "SDL finger ids become small ids";
  EXPECT_EQ(input.GetTouch(0).position, (Vector2{200, 150}));
  EXPECT_TRUE(input.backPressed());

  // The same event is reused with its touch and finger ids unchanged, which is how the release
  // finds the touch that got id 0.
  f.type = SDL_FINGERUP;
  input.HandleSdlEvent(f);
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
}

// Touches end as Canceled, not Ended, so that code can tell an interruption from a lifted finger;
// keys simply go up.
TEST_F(InputTest, CancelAllReleasesEverythingThatIsDown) {
  input.InjectPointerDown(0, {1, 1});
  input.InjectKey(Key::Left, true);
  Frame();
  input.CancelAll();
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_TRUE(input.pointers()[0].canceled);
  EXPECT_TRUE(input.GetKeyUp(Key::Left));
  input.InjectPointerUp(0);  // the late release of a cancelled finger changes nothing
  Frame();
  EXPECT_EQ(input.touchCount(), 0);
}

// Pieces typed before one frame are joined in order, and the string is empty again on the next.
TEST_F(InputTest, TextTypedThisFrame) {
  input.InjectText("ab");
  input.InjectText("c");
  Frame();
  EXPECT_EQ(input.inputString(), "abc");
  Frame();
  EXPECT_EQ(input.inputString(), "");
}

}  // namespace

namespace {

SDL_Event PadButton(bool down, SDL_GameControllerButton button) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}
// Stick values span the Sint16 range, and SDL counts down as positive on the y axis.
SDL_Event PadAxis(SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = value;
  return e;
}

// The stick's y is flipped, so -16384 reads as 0.5 upwards. The right stick's event must leave the
// left stick's value alone.
TEST_F(InputTest, GamepadButtonsAndTheLeftStickComeFromTheControllerEvents) {
  input.HandleSdlEvent(PadButton(true, SDL_CONTROLLER_BUTTON_B));
  input.HandleSdlEvent(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
  input.HandleSdlEvent(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, -16384));  // pushed up, halfway
  input.HandleSdlEvent(PadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767));  // not the steering stick
  Frame();
  EXPECT_TRUE(input.GetGamepadButtonDown(eng::GamepadButton::B));
  EXPECT_TRUE(input.backPressed()) << "B is the back action";
  EXPECT_EQ(input.gamepadLeftStickRaw(), Vector2(1, 0.5f));
  // B is still held here: the back action fires on the press only, while GetGamepadButton stays
  // true.
  Frame();
  EXPECT_FALSE(input.backPressed());
  EXPECT_TRUE(input.GetGamepadButton(eng::GamepadButton::B));

  // About 0.09 of the full range, small enough for gamepadLeftStick to report zero.
  input.HandleSdlEvent(PadAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000));
  input.HandleSdlEvent(PadAxis(SDL_CONTROLLER_AXIS_LEFTY, 0));
  Frame();
  EXPECT_EQ(input.gamepadLeftStick(), Vector2(0, 0)) << "a stick resting near the centre steers nothing";

  // No release of B is ever sent, so the removal itself must let go of the button and clear the
  // stick.
  SDL_Event removed{};
  removed.type = SDL_CONTROLLERDEVICEREMOVED;
  input.HandleSdlEvent(removed);
  Frame();
  EXPECT_TRUE(input.GetGamepadButtonUp(eng::GamepadButton::B)) << "an unplugged pad lets go";
  EXPECT_EQ(input.gamepadLeftStickRaw(), Vector2(0, 0));
}

}  // namespace
