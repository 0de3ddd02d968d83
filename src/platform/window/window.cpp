/*
 * Opens an SDL window and turns its events into engine state. Open builds everything in stages,
 * and the destructor takes the stages down in reverse. PollEvents passes each queued event to
 * Handle, which updates the window's own state first and calls the listeners last, so they already
 * see the new screen size. Resizing, full screen and opening all end in UpdateScreenSize, which
 * copies the drawable size and pixel ratio into Screen.
 */
#include "platform/window/window.h"

#include <algorithm>
#include <cstdlib>

#include "platform/core/application.h"
#include "platform/core/engine.h"
#include "platform/render/render_system.h"
#include "platform/window/screen.h"

namespace eng {

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string* error) {
  auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
    if (error) *error = why;
    return nullptr;
  };
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // An explicit SDL_VIDEODRIVER counts as a display, so a driver that needs no display server,
  // such as "dummy", still gets past the Linux check.
  const bool noDisplay = !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !driver;
#if defined(__linux__)
  if (noDisplay) return fail("No display is available (DISPLAY is not set). Run the game with --headless.");
#else
  (void)noDisplay;
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return fail(std::string("Cannot open a window: ") + SDL_GetError() + ". Run the game with --headless.");

  // If creation fails below, the destructor runs with _window still null and does nothing, so that
  // failure path has to quit the subsystems itself.
  std::unique_ptr<Window> w(new Window());
  Uint32 flags = SDL_WINDOW_SHOWN;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (settings.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  const std::string title = settings.title.empty() ? Application::productName : settings.title;
  w->_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                std::max(settings.width, 1), std::max(settings.height, 1), flags);
  if (!w->_window) {
    // The message is put together before the subsystem quits, because shutting down could change
    // what SDL_GetError returns.
    std::string why = std::string("Cannot open a window: ") + SDL_GetError() + ". Run the game with --headless.";
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return fail(why);
  }
  // No gamepad support is no reason not to play with the mouse and keys.
  w->_gamepads = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  // Small enough for a corner of the desktop, large enough for a screen's buttons to fit.
  SDL_SetWindowMinimumSize(w->_window, 240, 320);
  w->_vsync = settings.vsync;
  w->_targetFrameRate = settings.targetFrameRate;
  float ddpi = 0;
  // When the query fails, Screen keeps the DPI it already has.
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(w->_window), &ddpi, nullptr, nullptr) == 0) Screen::SetDpi(ddpi);
  w->UpdateScreenSize();
  return w;
}

Window::~Window() {
  if (_window) {
    // The render system is told while the SDL window still exists. After that the pads are closed
    // before their subsystem quits, and the window goes before the video subsystem.
    if (Engine::Exists())
      if (auto* rs = Engine::Get().FindSystem<RenderSystem>()) rs->OnWindowClosing(*this);
    for (auto& [id, pad] : _openPads) SDL_GameControllerClose(pad);
    if (_gamepads) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
}

int Window::width() const {
  int w = 0;
  SDL_GetWindowSize(_window, &w, nullptr);
  return w;
}
int Window::height() const {
  int h = 0;
  SDL_GetWindowSize(_window, nullptr, &h);
  return h;
}
int Window::drawableWidth() const {
  int w = 0, h = 0;
  // A renderer's output size is preferred; without a renderer, or when its query fails, the
  // window's own size in pixels is used.
  if (SDL_Renderer* r = SDL_GetRenderer(_window); !r || SDL_GetRendererOutputSize(r, &w, &h) != 0)
    SDL_GetWindowSizeInPixels(_window, &w, &h);
  return w;
}
int Window::drawableHeight() const {
  int w = 0, h = 0;
  if (SDL_Renderer* r = SDL_GetRenderer(_window); !r || SDL_GetRendererOutputSize(r, &w, &h) != 0)
    SDL_GetWindowSizeInPixels(_window, &w, &h);
  return h;
}

void Window::UpdateScreenSize() {
  const int dw = drawableWidth(), dh = drawableHeight(), ww = width();
  Screen::SetSize(dw, dh);
  // A 540 wide window with a 1080 pixel drawable gives a ratio of 2. Only the widths are compared.
  Screen::SetPixelRatio(ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f);
}

Vector2 Window::WindowToScreen(float x, float y) const {
  const float sx = static_cast<float>(drawableWidth()) / static_cast<float>(std::max(width(), 1));
  const float sy = static_cast<float>(drawableHeight()) / static_cast<float>(std::max(height(), 1));
  // With a 540 x 960 window and a 1080 x 1920 drawable, the point (100, 200) is scaled to (200,
  // 400) and flipped to (200, 1520).
  return {x * sx, static_cast<float>(drawableHeight()) - y * sy};
}

Vector2 Window::FingerToScreen(float x, float y) const {
  // The input is already a fraction of the window, so only the drawable size matters: (0.25, 0.25)
  // on 1080 x 1920 becomes (270, 1440).
  return {x * static_cast<float>(drawableWidth()), (1.0f - y) * static_cast<float>(drawableHeight())};
}

int Window::AddEventListener(EventListener listener) {
  _listeners.push_back({_nextListenerId, std::move(listener)});
  return _nextListenerId++;
}

void Window::RemoveEventListener(int id) {
  std::erase_if(_listeners, [id](const Listener& l) { return l.id == id; });
}

void Window::Handle(const SDL_Event& e) {
  // The close event is matched by window id, so closing another SDL window does not end the game.
  // SDL_QUIT carries no window and counts as it is.
  if (e.type == SDL_QUIT ||
      (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE &&
       e.window.windowID == SDL_GetWindowID(_window))) {
    _closeRequested = true;
    if (Engine::Exists()) Engine::Get().Quit();
  }
  if (e.type == SDL_WINDOWEVENT &&
      (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED))
    UpdateScreenSize();
  if (e.type == SDL_CONTROLLERDEVICEADDED && SDL_IsGameController(e.cdevice.which))
    if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
      // For an added device, which is a device index; for a removed one it is the instance id. The
      // map is keyed by instance id so that the removal branch can find the pad.
      auto [it, added] = _openPads.emplace(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)), pad);
      if (!added) SDL_GameControllerClose(pad);  // told twice: keep one reference
    }
  if (e.type == SDL_CONTROLLERDEVICEREMOVED)
    if (auto it = _openPads.find(e.cdevice.which); it != _openPads.end()) {
      SDL_GameControllerClose(it->second);
      _openPads.erase(it);
    }
  // Key repeats are skipped, otherwise holding F11 would keep switching back and forth.
  if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat &&
      e.key.windowID == SDL_GetWindowID(_window))
    ToggleFullscreen();
  if (e.type == SDL_APP_WILLENTERBACKGROUND && Engine::Exists()) Engine::Get().SetApplicationPaused(true);
  if (e.type == SDL_APP_DIDENTERFOREGROUND && Engine::Exists()) Engine::Get().SetApplicationPaused(false);
  // Copy: a listener may remove itself.
  auto listeners = _listeners;
  for (auto& l : listeners) l.fn(e);
}

bool Window::PollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
  return !_closeRequested;
}

void Window::SetDrawableSize(int width, int height) {
  // SDL sizes windows in window coordinates, so pixels are divided by the ratio and rounded to the
  // nearest unit: at 1.5, 1000 pixels give 666.7 and so 667. The result is kept at 1 or more.
  const float ratio = Screen::pixelRatio() > 0 ? Screen::pixelRatio() : 1.0f;
  SDL_SetWindowSize(_window, std::max(1, static_cast<int>(static_cast<float>(width) / ratio + 0.5f)),
                    std::max(1, static_cast<int>(static_cast<float>(height) / ratio + 0.5f)));
  UpdateScreenSize();
}

void Window::SetFullscreen(bool on) {
  if (on == fullscreen()) return;
  SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  UpdateScreenSize();
}

// SDL_WINDOW_FULLSCREEN_DESKTOP contains the plain full-screen bit, so this test is true for
// either kind of full screen.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::SetVSync(bool on) {
  _vsync = on;
  // Without a renderer only the wish is stored, to be read through vsync().
  if (SDL_Renderer* r = SDL_GetRenderer(_window)) SDL_RenderSetVSync(r, on ? 1 : 0);
}

float Window::WaitForNextFrame() {
  // Also with vertical sync: a display that does not wait (or a virtual one) must not run the loop
  // flat out; when it does wait, the pacer finds its deadline already passed.
  const double seconds = _pacer.Wait(_targetFrameRate);
  // After a long stall, say 3 seconds, the frame is told 0.25, so the game does not jump ahead by
  // the whole pause.
  return std::min(static_cast<float>(seconds), 0.25f);
}

}  // namespace eng
