#include "platform/webview/web_view_environment.h"

#include <cstdlib>

#include "platform/render/opengl_probe.h"

namespace eng {

void PrepareWebViewEnvironment() {
  // Pages are read back as pixels and drawn as a texture, so the renderer needs no OpenGL in the
  // game's process: GTK would load the GL driver when it opens the display, and WebKit's
  // compositing and DMA-BUF paths would load it again through EGL. A value already set (by a
  // player or a developer) is kept.
  setenv("GDK_GL", "disable", 0);
  setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
  setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 0);
  // WebKit asks an EGL display of the game's process for the GPU the page process should draw
  // on. With no GPU there is none to find, and asking maps Mesa's software rasteriser and its
  // compiler (some 50 MB that stay for the whole run); naming a device that does not exist gives
  // the same answer without asking.
  if (OnlySoftwareOpenGL(nullptr)) setenv("WEBKIT_WEB_RENDER_DEVICE_FILE", "/dev/dri/no-gpu", 0);
}

}  // namespace eng
