#pragma once
// The desktop window: an SDL2 window, portrait 540 x 960 by default, resizable and high-DPI aware.
// PollEvents handles closing (which asks the engine to quit), resizing and F11 (full screen and
// back) itself, and hands every event to the registered listeners (the input system turns pointer
// events into touches). Every screen canvas lays itself out again for the new size on the next
// frame through its scaler. Gamepads are opened through SDL's game controller API as they come and
// go; the input system reads their buttons and left stick from the events.
//
//   std::string error;
//   auto window = eng::Window::Open({}, &error);
//   if (!window) { print error; return 1; }          // the message suggests --headless
//   eng::CreateWindowRenderer(*window, eng::WindowRenderer::Auto, &error);
//   window->AddEventListener([&](const SDL_Event& e) { input.Handle(e); });
//   while (!engine.quitRequested()) { window->PollEvents(); engine.Frame(window->WaitForNextFrame()); }
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/frame_pacer.h"
#include "platform/core/math.h"

namespace eng {

struct WindowSettings {
  std::string title;      // empty: Application::productName
  int width = 540;        // window coordinates
  int height = 960;
  bool resizable = true;
  bool highDpi = true;
  bool vsync = true;
  int targetFrameRate = 60;  // <= 0: as fast as presenting allows
};

class Window {
 public:
  using EventListener = std::function<void(const SDL_Event&)>;

  // Opens the window, or returns null with a message that says what failed (and, without a
  // display, to run with --headless).
  static std::unique_ptr<Window> Open(const WindowSettings& settings = {}, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* handle() const { return _window; }

  // Drains the SDL event queue. Returns false once the window was asked to close.
  bool PollEvents();
  bool closeRequested() const { return _closeRequested; }

  int AddEventListener(EventListener listener);
  void RemoveEventListener(int id);

  // Window coordinates (what SDL's mouse events use) and drawable pixels (what is drawn).
  int width() const;
  int height() const;
  int drawableWidth() const;
  int drawableHeight() const;
  // A point in window coordinates (y down, as in SDL's mouse events) in drawable pixels with
  // (0, 0) at the bottom-left and y up: the screen space of cameras and the UI.
  Vector2 WindowToScreen(float x, float y) const;
  // A touch point in SDL's normalised finger coordinates (0..1, y down) in the same screen space.
  Vector2 FingerToScreen(float x, float y) const;

  // Resizes the window so that its drawable area is this many pixels (as far as the desktop
  // allows); the screen size follows with the window's resize event.
  void SetDrawableSize(int width, int height);
  // Full screen on the window's display (at the desktop's resolution), or back to the window.
  void SetFullscreen(bool on);
  void ToggleFullscreen() { SetFullscreen(!fullscreen()); }
  bool fullscreen() const;

  void SetVSync(bool on);
  bool vsync() const { return _vsync; }
  void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }
  int targetFrameRate() const { return _targetFrameRate; }
  const FramePacer& pacer() const { return _pacer; }
  // Sleeps what is left of the frame for the target rate (when vsync does not already pace it)
  // and returns the real seconds since the previous call, for Engine::Frame.
  float WaitForNextFrame();

  // Called by the renderer that draws on the window, and on resize: refreshes eng::Screen.
  void UpdateScreenSize();

 private:
  Window() = default;
  void Handle(const SDL_Event& e);

  SDL_Window* _window = nullptr;
  bool _closeRequested = false;
  bool _vsync = true;
  int _targetFrameRate = 60;
  FramePacer _pacer;
  struct Listener {
    int id;
    EventListener fn;
  };
  std::vector<Listener> _listeners;
  int _nextListenerId = 1;
  // Gamepads are opened when they are plugged in (and at start) and closed when unplugged.
  bool _gamepads = false;
  std::map<SDL_JoystickID, SDL_GameController*> _openPads;
};

}  // namespace eng
