#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/render/opengl_probe.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/window/screen.h"
#include "platform/window/window.h"
#include "support/mapped_libraries.h"

namespace {

// SDL's dummy video driver gives a real window object without a display.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string error;
    window = eng::Window::Open({}, &error);
    ASSERT_NE(window, nullptr) << error;
  }
  void TearDown() override {
    window.reset();
    eng::Screen::ResetDefaults();
  }
  eng::Engine engine;
  std::unique_ptr<eng::Window> window;
};

TEST_F(WindowTest, ClosingAsksTheEngineToQuitAndListenersSeeEveryEvent) {
  int seen = 0, quits = 0;
  int id = window->AddEventListener([&](const SDL_Event& e) {
    ++seen;
    if (e.type == SDL_QUIT) ++quits;
  });
  SDL_Event user{};
  user.type = SDL_USEREVENT;
  SDL_PushEvent(&user);
  EXPECT_TRUE(window->PollEvents());
  EXPECT_GE(seen, 1);
  EXPECT_FALSE(engine.quitRequested());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(window->PollEvents());
  EXPECT_TRUE(window->closeRequested());
  EXPECT_TRUE(engine.quitRequested());
  EXPECT_EQ(quits, 1);

  window->RemoveEventListener(id);
  SDL_PushEvent(&user);
  int before = seen;
  window->PollEvents();
  EXPECT_EQ(seen, before);
}

TEST_F(WindowTest, PointerCoordinatesMapToBottomLeftDrawablePixels) {
  EXPECT_EQ(window->width(), 540);
  EXPECT_EQ(eng::Screen::width(), window->drawableWidth());
  const float h = static_cast<float>(window->drawableHeight());
  eng::Vector2 topLeft = window->WindowToScreen(0, 0);
  EXPECT_FLOAT_EQ(topLeft.x, 0);
  EXPECT_FLOAT_EQ(topLeft.y, h);
  eng::Vector2 finger = window->FingerToScreen(0.5f, 1.0f);
  EXPECT_FLOAT_EQ(finger.y, 0);
  EXPECT_FLOAT_EQ(finger.x, static_cast<float>(window->drawableWidth()) / 2);
}

TEST_F(WindowTest, RendersOnTheWindowAndTakesAScreenshot) {
  std::string error;
  eng::RenderSystem* rs = eng::CreateWindowRenderer(*window, eng::WindowRenderer::Auto, &error);
  ASSERT_NE(rs, nullptr) << error;
  engine.RunFrames(2);
  EXPECT_EQ(rs->framesRendered(), 2);
  EXPECT_EQ(rs->targetWidth(), window->drawableWidth());
  EXPECT_TRUE(rs->SaveScreenshot(::testing::TempDir() + "window_frame.png", &error)) << error;
  // Closing the window first leaves the render system without a target, not with a dead one.
  window.reset();
  EXPECT_FALSE(rs->hasTarget());
  engine.RunFrames(1);
}

// On a real display. Drawing with SDL's software renderer loads no OpenGL driver: not even SDL's
// own check for a GPU to present the window's surface with, which would map the rasteriser.
// Auto takes it too where the only OpenGL is a software rasteriser (the tests' virtual X server).
TEST(WindowRendererChoice, TheSoftwareRendererLoadsNoOpenGLDriver) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (xvfb-run)";
  if (testing_support::LibraryMapped("_dri.so") || testing_support::LibraryMapped("libLLVM"))
    GTEST_SKIP() << "an earlier test of this process loaded OpenGL";
  // The other tests run on SDL's dummy driver; this one on the display.
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const std::string savedDriver = driver ? driver : "";
  setenv("SDL_VIDEODRIVER", "x11", 1);
  eng::Engine engine(eng::EngineSettings{.headless = false});
  std::string error;
  auto window = eng::Window::Open({}, &error);
  if (savedDriver.empty()) unsetenv("SDL_VIDEODRIVER");
  else setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
  ASSERT_NE(window, nullptr) << error;
  const bool softwareGlOnly = eng::OnlySoftwareOpenGL(window->handle());
  for (const eng::WindowRenderer choice : {eng::WindowRenderer::Software, eng::WindowRenderer::Auto}) {
    if (choice == eng::WindowRenderer::Auto && !softwareGlOnly) continue;  // a GPU here: Auto uses it
    SCOPED_TRACE(static_cast<int>(choice));
    eng::RenderSystem* rs = eng::CreateWindowRenderer(*window, choice, &error);
    ASSERT_NE(rs, nullptr) << error;
    EXPECT_EQ(rs->rendererName(), "software");
    engine.RunFrames(2);
    EXPECT_EQ(rs->targetWidth(), window->drawableWidth());
    EXPECT_FALSE(testing_support::LibraryMapped("_dri.so"));
    EXPECT_FALSE(testing_support::LibraryMapped("libLLVM"));
    rs->OnWindowClosing(*window);
  }
  window.reset();
  eng::Screen::ResetDefaults();
}

TEST(WindowOpen, WithoutADisplaySuggestsHeadless) {
  const char* display = std::getenv("DISPLAY");
  std::string saved = display ? display : "";
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  std::string savedWayland = wayland ? wayland : "";
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  std::string savedDriver = driver ? driver : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  std::string error;
  auto w = eng::Window::Open({}, &error);
  EXPECT_EQ(w, nullptr);
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;
  if (display) setenv("DISPLAY", saved.c_str(), 1);
  if (wayland) setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
  if (driver) setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
}

}  // namespace

namespace {

TEST_F(WindowTest, F11TogglesFullScreenAndResizingChangesTheScreen) {
  SDL_Event f11{};
  f11.type = SDL_KEYDOWN;
  f11.key.keysym.scancode = SDL_SCANCODE_F11;
  f11.key.windowID = SDL_GetWindowID(window->handle());
  SDL_PushEvent(&f11);
  window->PollEvents();
  EXPECT_TRUE(window->fullscreen());
  f11.key.repeat = 1;  // holding the key down does not flicker
  SDL_PushEvent(&f11);
  window->PollEvents();
  EXPECT_TRUE(window->fullscreen());
  f11.key.repeat = 0;
  SDL_PushEvent(&f11);
  window->PollEvents();
  EXPECT_FALSE(window->fullscreen());

  window->SetDrawableSize(800, 500);
  window->PollEvents();
  EXPECT_EQ(eng::Screen::width(), 800);
  EXPECT_EQ(eng::Screen::height(), 500);
}

}  // namespace

namespace {

// A virtual gamepad plugged into SDL: the window opens it, and its buttons and stick reach the
// input system as a real pad's would.
TEST_F(WindowTest, APluggedInGamepadIsOpenedAndFeedsTheInputSystem) {
  auto& input = eng::Input::Get();
  window->AddEventListener([&input](const SDL_Event& e) { input.HandleSdlEvent(e); });
  // The dummy window never has the keyboard focus, and SDL keeps a pad's events from windows without it.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  const int index = SDL_JoystickAttachVirtualEx(&desc);
  ASSERT_GE(index, 0) << SDL_GetError();
  window->PollEvents();
  SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
  ASSERT_NE(stick, nullptr) << "the window opened the pad when it came";

  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickUpdate();
  window->PollEvents();
  engine.RunFrames(1);
  EXPECT_TRUE(input.GetGamepadButtonDown(eng::GamepadButton::A));
  EXPECT_EQ(input.gamepadLeftStickRaw().x, 1.0f);

  SDL_JoystickDetachVirtual(index);
  window->PollEvents();
  engine.RunFrames(1);
  EXPECT_TRUE(input.GetGamepadButtonUp(eng::GamepadButton::A)) << "an unplugged pad lets go";
  SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

}  // namespace
