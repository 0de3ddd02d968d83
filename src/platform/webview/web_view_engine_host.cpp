// The page renderer behind WebView: the page host, a process of its own that runs GTK and
// WebKitGTK (web_page_module.h says why), started the first time a page is wanted and spoken to
// over a socket (web_page_protocol.h). The game only sends requests and takes the pixels of the
// pages' snapshots as textures; it never waits on the host after the start, and a host that
// goes away leaves the pages on their last picture. Links the page follows open in the external
// browser through the platform.
#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/log_stream.h"
#include "platform/device/device.h"
#include "platform/render/opengl_probe.h"
#include "platform/webview/web_page_protocol.h"
#include "platform/webview/web_view_engine.h"

extern char** environ;

namespace eng {
namespace {

namespace protocol = web_page_protocol;
using protocol::Message;

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// The host, looked for in fixed places beside the game binary only (where an install or the
// build puts it).
std::string FindHost() {
  char* base = SDL_GetBasePath();
  const std::string dir = base ? base : "";
  SDL_free(base);
  if (dir.empty()) return {};
  for (const char* path : {GAME_WEB_PAGE_HOST_INSTALLED, GAME_WEB_PAGE_HOST_BUILT}) {
    const std::string file = dir + path;
    if (access(file.c_str(), X_OK) == 0) return file;
  }
  return {};
}

// The game's environment, plus what the host's libraries read once at their start. Pages are
// read back as pixels, so the host needs no OpenGL: GTK would load the GL driver as it opens the
// display, and WebKit's compositing and DMA-BUF paths would load it again through EGL. With no
// GPU, WebKit would still ask an EGL display which GPU the page process should draw on, which maps
// Mesa's software rasteriser and its compiler; naming a device that does not exist gives the same
// answer without asking. A value already set (by a player or a developer) is kept. Only the host
// gets these: the game's own environment, and the browser it opens links in, stay as they were.
std::vector<std::string> HostEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) env.emplace_back(*e);
  auto add = [&env](const std::string& name, const char* value) {
    const bool set = std::any_of(env.begin(), env.end(), [&](const std::string& e) { return e.rfind(name + "=", 0) == 0; });
    if (!set) env.push_back(name + "=" + value);
  };
  add("GDK_GL", "disable");
  add("WEBKIT_DISABLE_COMPOSITING_MODE", "1");
  add("WEBKIT_DISABLE_DMABUF_RENDERER", "1");
  if (OnlySoftwareOpenGL(nullptr)) add("WEBKIT_WEB_RENDER_DEVICE_FILE", "/dev/dri/no-gpu");
  return env;
}

class HostWebViewEngine;

// The one page host of the process and the pages it renders for the game.
class PageHost {
 public:
  ~PageHost() { Stop(); }

  // Starts the host if it is not running; false where it cannot run or cannot show pages.
  bool EnsureRunning() {
    if (_socket >= 0) return true;
    if (_starts >= kMaxStarts) return false;
    ++_starts;
    return Start();
  }

  std::uint32_t Register(HostWebViewEngine* page) {
    _pages[++_lastId] = page;
    return _lastId;
  }
  void Unregister(std::uint32_t id) { _pages.erase(id); }

  void Send(protocol::Writer& message) {
    if (_socket < 0) return;
    _unsent += message.bytes();
    Flush();
  }

  // Hands what the host sent to its pages. Never waits.
  void Pump();

 private:
  static constexpr int kMaxStarts = 3;  // a host that keeps failing is given up on
  static constexpr std::size_t kMaxUnsent = 1 << 20;

  bool Start() {
    const std::string path = FindHost();
    if (path.empty()) {
      LogStream::EngineLog("No page can be shown: the page host is not installed beside the game");
      return false;
    }
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 3);  // the host's end, kept across exec
    std::vector<std::string> env = HostEnvironment();
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = path;
    char* argv[] = {program.data(), nullptr};
    const int spawned = posix_spawn(&_pid, path.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (spawned != 0) {
      close(ends[0]);
      _pid = -1;
      LogStream::EngineLog("No page can be shown: the page host did not start");
      return false;
    }
    _socket = ends[0];
    _received.clear();
    _unsent.clear();
    protocol::Writer hello(Message::Initialize, 0);
    Send(hello);
    if (!AwaitReady()) {
      LogStream::EngineLog("No page can be shown: the page host cannot open the display");
      Stop();
      _starts = kMaxStarts;  // it would fail the same way again
      return false;
    }
    fcntl(_socket, F_SETFL, fcntl(_socket, F_GETFL) | O_NONBLOCK);
    return true;
  }

  // The one wait on the host: its toolkit opening the display, once, before the first page.
  bool AwaitReady() {
    const double deadline = Now() + 10;
    std::string received;
    for (;;) {
      const double left = deadline - Now();
      pollfd p{_socket, POLLIN, 0};
      if (left <= 0 || poll(&p, 1, static_cast<int>(left * 1000) + 1) <= 0) return false;
      char chunk[256];
      const ssize_t n = recv(_socket, chunk, sizeof chunk, 0);
      if (n <= 0) return false;
      received.append(chunk, static_cast<std::size_t>(n));
      bool ready = false, answered = false;
      if (!protocol::TakeMessages(received, [&](Message type, std::uint32_t, protocol::Reader fields) {
            std::uint8_t ok = 0;
            if (type == Message::Ready && fields.Get(ok)) answered = true, ready = ok != 0;
          }))
        return false;
      if (answered) {
        _received = received;
        return ready;
      }
    }
  }

  void Flush() {
    while (!_unsent.empty()) {
      const ssize_t n = send(_socket, _unsent.data(), _unsent.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) {
        _unsent.erase(0, static_cast<std::size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && _unsent.size() <= kMaxUnsent) return;
      LogStream::EngineLog("The page host stopped answering: pages keep their last picture");
      Stop();
      return;
    }
  }

  void Stop() {
    if (_socket >= 0) close(_socket);  // the host ends when its socket closes
    _socket = -1;
    if (_pid > 0) {
      int status = 0;
      if (waitpid(_pid, &status, WNOHANG) == 0) {
        kill(_pid, SIGTERM);
        waitpid(_pid, &status, 0);
      }
    }
    _pid = -1;
  }

  void Dispatch(Message type, std::uint32_t id, protocol::Reader fields);

  pid_t _pid = -1;
  int _socket = -1;
  int _starts = 0;
  std::uint32_t _lastId = 0;
  std::string _received, _unsent;
  std::map<std::uint32_t, HostWebViewEngine*> _pages;
};

PageHost& Host() {
  static PageHost host;
  return host;
}

std::vector<WebViewEngine*>& LiveEngines() {
  static std::vector<WebViewEngine*> live;
  return live;
}

// Pages load every frame, also while their view is hidden or disabled.
class WebViewPumpSystem : public EngineSystem {
 public:
  int Order() const override { return -30; }
  void BeginFrame() override {
    auto live = LiveEngines();
    for (auto* e : live) e->Pump();
  }
};

class HostWebViewEngine : public WebViewEngine {
 public:
  explicit HostWebViewEngine(const WebView::Options& options) : _options(options) {
    _id = Host().Register(this);
    protocol::Writer create(Message::Create, _id);
    create.Put(std::int32_t{!options.horizontalScrollBar || !options.verticalScrollBar})
        .Put(std::int32_t{options.backButton})
        .PutText(options.trustedCertificateFile);
    Host().Send(create);
    Resize(320, 50);
    LiveEngines().push_back(this);
    if (Engine::Exists()) Engine::Get().System<WebViewPumpSystem>();
  }

  ~HostWebViewEngine() override {
    std::erase(LiveEngines(), this);
    Host().Unregister(_id);
    protocol::Writer destroy(Message::Destroy, _id);
    Host().Send(destroy);
  }

  void Load(const std::string& url) override {
    _nextSnapshot = 0;
    _loaded = false;
    protocol::Writer load(Message::Load, _id);
    load.PutText(url);
    Host().Send(load);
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
    protocol::Writer resize(Message::Resize, _id);
    resize.Put(std::int32_t{width}).Put(std::int32_t{height}).Put(zoom);
    Host().Send(resize);
    _nextSnapshot = 0;
  }

  void Pump() override {
    Host().Pump();
    // Pages may animate: a fresh snapshot twice a second once the page has loaded, while it is seen.
    if (_loaded && !_snapshotPending && Now() >= _nextSnapshot && (_visible || !_frame)) {
      protocol::Writer snapshot(Message::Snapshot, _id);
      Host().Send(snapshot);
      _snapshotPending = true;
      _nextSnapshot = Now() + 0.5;
    }
  }

  void SetVisible(bool visible) override {
    if (visible && !_visible) _nextSnapshot = 0;  // what changed while hidden shows at once
    _visible = visible;
  }

  void Tap(float u, float v) override {
    protocol::Writer tap(Message::Tap, _id);
    tap.Put(u).Put(v);
    Host().Send(tap);
  }

  TexturePtr frame() const override { return _frame; }

  void OnLoaded() { _loaded = true; }

  void OnLinkFollowed(const std::string& url) {
    // The banner stays; the link opens outside the game (http and https only, never a shell).
    if (_options.openLinksInExternalBrowser) Device::OpenURL(url);
  }

  void OnPixels(protocol::Reader& fields) {
    _snapshotPending = false;
    std::int32_t w = 0, h = 0;
    if (!fields.Get(w) || !fields.Get(h) || w <= 0 || h <= 0 || w > 2048 || h > 2048 ||
        fields.restSize() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * sizeof(Rgba8))
      return;
    PixelBuffer pixels(w, h);
    std::memcpy(pixels.pixels.data(), fields.rest(), fields.restSize());
    if (_frame && _frame->width() == w && _frame->height() == h)
      _frame->Replace(std::move(pixels));
    else
      _frame = std::make_shared<Texture>("Web View", std::move(pixels), false);
  }

  void OnNoPixels() { _snapshotPending = false; }

 private:
  WebView::Options _options;
  std::uint32_t _id = 0;
  int _width = 0, _height = 0;
  bool _loaded = false, _snapshotPending = false, _visible = true;
  double _nextSnapshot = 0;
  TexturePtr _frame;
};

void PageHost::Pump() {
  if (_socket < 0) return;
  Flush();
  if (!protocol::ReceiveAvailable(_socket, _received)) {
    LogStream::EngineLog("The page host ended: pages keep their last picture");
    Stop();
    return;
  }
  if (!protocol::TakeMessages(_received, [this](Message type, std::uint32_t id, protocol::Reader fields) {
        Dispatch(type, id, fields);
      })) {
    LogStream::EngineLog("The page host sent what cannot be read: it is stopped");
    Stop();
  }
}

void PageHost::Dispatch(Message type, std::uint32_t id, protocol::Reader fields) {
  auto it = _pages.find(id);
  if (it == _pages.end()) return;  // a page closed since
  HostWebViewEngine& page = *it->second;
  switch (type) {
    case Message::Loaded: page.OnLoaded(); return;
    case Message::Pixels: page.OnPixels(fields); return;
    case Message::NoPixels: page.OnNoPixels(); return;
    case Message::LinkFollowed: {
      std::string url;
      if (fields.GetText(url)) page.OnLinkFollowed(url);
      return;
    }
    default: return;
  }
}

}  // namespace

bool WebViewEngine::Available() {
  // Headless runs have no display to show a page on, even when one exists.
  if (Engine::Exists() && Engine::Get().settings().headless) return false;
  static const bool ready = [] {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x || !*x) && (!wayland || !*wayland)) return false;
    return Host().EnsureRunning();
  }();
  return ready;
}

std::unique_ptr<WebViewEngine> WebViewEngine::Create(const WebView::Options& options) {
  if (!Available()) return nullptr;
  Host().EnsureRunning();  // again, if it ended since
  return std::make_unique<HostWebViewEngine>(options);
}

}  // namespace eng
