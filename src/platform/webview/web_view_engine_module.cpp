// The page renderer behind WebView: the WebKitGTK module (web_page_module.h), loaded the first time
// a page is needed, so that a run that never shows one maps none of the web engine. The module
// renders into a GTK offscreen window; its snapshots become the texture. GTK's main context is
// iterated from the frame loop a bounded number of times, never waiting. Links the page follows
// open in the external browser through the platform.
#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log_stream.h"
#include "platform/device/device.h"
#include "platform/webview/web_page_module.h"
#include "platform/webview/web_view_engine.h"
#include "platform/webview/web_view_environment.h"

namespace eng {
namespace {

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// The module, looked for in fixed places beside the game binary only (where an install or the
// build puts it), loaded once and kept for the whole process: GTK cannot be unloaded.
const GameWebPageApi* LoadModule() {
  static const GameWebPageApi* api = [] () -> const GameWebPageApi* {
    char* base = SDL_GetBasePath();
    const std::string dir = base ? base : "";
    SDL_free(base);
    if (dir.empty()) return nullptr;
    for (const char* path : {GAME_WEB_PAGE_MODULE_INSTALLED, GAME_WEB_PAGE_MODULE_BUILT}) {
      const std::string file = dir + path;
      void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (!handle) continue;
      auto entry = reinterpret_cast<GameWebPageApiEntry>(dlsym(handle, GAME_WEB_PAGE_ENTRY));
      const GameWebPageApi* found = entry ? entry() : nullptr;
      if (found && found->version == GAME_WEB_PAGE_API_VERSION) return found;
      LogStream::EngineLog("The web page module " + file + " belongs to another version of the game");
      dlclose(handle);
    }
    const char* why = dlerror();
    LogStream::EngineLog(std::string("No page can be shown: the web page module did not load") + (why ? std::string(": ") + why : ""));
    return nullptr;
  }();
  return api;
}

std::vector<WebViewEngine*>& LiveEngines() {
  static std::vector<WebViewEngine*> live;
  return live;
}

// Pages load and redraw every frame, also while their view is hidden or disabled.
class WebViewPumpSystem : public EngineSystem {
 public:
  int Order() const override { return -30; }
  void BeginFrame() override {
    auto live = LiveEngines();
    for (auto* e : live) e->Pump();
  }
};

class ModuleWebViewEngine : public WebViewEngine {
 public:
  ModuleWebViewEngine(const GameWebPageApi& api, const WebView::Options& options) : _api(api), _options(options) {
    const GameWebPageOptions pageOptions{.hideScrollBars = !options.horizontalScrollBar || !options.verticalScrollBar,
                                         .backForwardGestures = options.backButton,
                                         .trustedCertificateFile = _options.trustedCertificateFile.c_str()};
    const GameWebPageCallbacks callbacks{.user = this, .linkFollowed = OnLinkFollowed, .snapshot = OnSnapshot};
    _page = _api.create(&pageOptions, &callbacks);
    Resize(320, 50);
    LiveEngines().push_back(this);
    if (Engine::Exists()) Engine::Get().System<WebViewPumpSystem>();
  }

  ~ModuleWebViewEngine() override {
    std::erase(LiveEngines(), this);
    _api.destroy(_page);
  }

  void Load(const std::string& url) override {
    _nextSnapshot = 0;
    _api.load(_page, url.c_str());
  }

  void Resize(int width, int height) override {
    // Pages are laid out for the standard banner's 320 points. A smaller rectangle still renders
    // them at full size (the texture is drawn smaller), so that the text neither grows to the
    // engine's minimum font size nor wraps.
    const double zoom = std::max(1.0, static_cast<double>(width) / 320.0);
    const double aspect = width > 0 ? static_cast<double>(height) / width : 50.0 / 320.0;
    width = std::clamp(static_cast<int>(320 * zoom + 0.5), 16, 2048);
    height = std::clamp(static_cast<int>(width * aspect + 0.5), 16, 2048);
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    _api.resize(_page, width, height, zoom);
    _nextSnapshot = 0;
  }

  void Pump() override {
    _api.pump(64);
    // Pages may animate: a fresh snapshot twice a second once the page has loaded.
    if (Now() >= _nextSnapshot && _api.requestSnapshot(_page)) _nextSnapshot = Now() + 0.5;
  }

  void Tap(float u, float v) override { _api.tap(_page, u, v); }

  TexturePtr frame() const override { return _frame; }

 private:
  static void OnLinkFollowed(void* user, const char* url) {
    // The banner stays; the link opens outside the game (http and https only, never a shell).
    if (static_cast<ModuleWebViewEngine*>(user)->_options.openLinksInExternalBrowser) Device::OpenURL(url);
  }

  static void OnSnapshot(void* user, const std::uint32_t* data, int w, int h, int stride) {
    auto* self = static_cast<ModuleWebViewEngine*>(user);
    PixelBuffer pixels(w, h);
    for (int y = 0; y < h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const unsigned char*>(data) +
                                                               static_cast<std::ptrdiff_t>(y) * stride);
      for (int x = 0; x < w; ++x) {
        const std::uint32_t p = row[x];  // premultiplied, alpha in the high byte
        const unsigned a = p >> 24;
        auto un = [a](unsigned c) { return static_cast<std::uint8_t>(a ? std::min(255u, c * 255u / a) : 0u); };
        pixels.at(x, y) = {un((p >> 16) & 0xff), un((p >> 8) & 0xff), un(p & 0xff), static_cast<std::uint8_t>(a)};
      }
    }
    if (self->_frame && self->_frame->width() == w && self->_frame->height() == h)
      self->_frame->Replace(std::move(pixels));
    else
      self->_frame = std::make_shared<Texture>("Web View", std::move(pixels), false);
  }

  const GameWebPageApi& _api;
  WebView::Options _options;
  GameWebPage* _page = nullptr;
  int _width = 0, _height = 0;
  double _nextSnapshot = 0;
  TexturePtr _frame;
};

}  // namespace

bool WebViewEngine::Available() {
  // Headless runs have no display to show a page on, even when one exists.
  if (Engine::Exists() && Engine::Get().settings().headless) return false;
  static const bool ready = [] {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x || !*x) && (!wayland || !*wayland)) return false;
    const GameWebPageApi* api = LoadModule();
    if (!api) return false;
    // Where the shell has not prepared the environment at start: variables it already set are kept.
    PrepareWebViewEnvironment();
    return api->initialize() != 0;
  }();
  return ready;
}

std::unique_ptr<WebViewEngine> WebViewEngine::Create(const WebView::Options& options) {
  if (!Available()) return nullptr;
  return std::make_unique<ModuleWebViewEngine>(*LoadModule(), options);
}

}  // namespace eng
