#include "platform/render/opengl_probe.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <system_error>

#if defined(GAME_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace eng {
namespace {

bool SoftwareGlRequested() {
  const char* value = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  return value && *value && std::strcmp(value, "0") != 0 && std::strcmp(value, "false") != 0;
}

#if defined(__linux__)
// Mesa's hardware drivers render through a DRM device, NVIDIA's own driver through its device files.
bool HasGpuDevice() {
  std::error_code ec;
  if (std::filesystem::exists("/dev/nvidiactl", ec)) return true;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return false;
}
#endif

// An X server that offers no direct rendering (DRI2, DRI3, or NVIDIA's GLX) leaves the client Mesa's
// software rasteriser: Xvfb, most VNC servers, a display forwarded from another machine.
bool XServerRendersInSoftware(SDL_Window* window) {
#if defined(GAME_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || !info.info.x11.display)
    return false;
  int opcode = 0, event = 0, error = 0;
  for (const char* extension : {"DRI3", "DRI2", "NV-GLX"})
    if (XQueryExtension(info.info.x11.display, extension, &opcode, &event, &error)) return false;
  return true;
#else
  (void)window;
  return false;
#endif
}

}  // namespace

bool OnlySoftwareOpenGL(SDL_Window* window) {
  if (SoftwareGlRequested()) return true;
#if defined(__linux__)
  if (!HasGpuDevice()) return true;
#endif
  return XServerRendersInSoftware(window);
}

}  // namespace eng
