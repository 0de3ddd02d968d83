// The page host: the process that runs GTK and WebKitGTK for the game's web views. The game
// starts it with its end of a socket as file descriptor 3, asks (web_page_protocol.h) and gets
// pixels back. It ends when the game closes the socket or goes away.
#include <fcntl.h>
#include <glib-unix.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/webview/web_page_module.h"
#include "platform/webview/web_page_protocol.h"

namespace {

namespace protocol = eng::web_page_protocol;
using protocol::Message;

constexpr int kGameSocket = 3;

const GameWebPageApi* api = nullptr;
std::map<std::uint32_t, GameWebPage*> pages;
std::string received;
bool running = true;
bool initialized = false;

void Send(protocol::Writer& message) {
  const std::string& bytes = message.bytes();
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = send(kGameSocket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      running = false;  // the game is gone
      return;
    }
    sent += static_cast<std::size_t>(n);
  }
}

void* UserOf(std::uint32_t id) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)); }
std::uint32_t IdOf(void* user) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(user)); }

void OnLinkFollowed(void* user, const char* url) {
  protocol::Writer message(Message::LinkFollowed, IdOf(user));
  message.PutText(url ? url : "");
  Send(message);
}

void OnLoadFinished(void* user) {
  protocol::Writer message(Message::Loaded, IdOf(user));
  Send(message);
}

// The game draws straight RGBA: the pixels are unpremultiplied here, off the game's frames.
void OnSnapshot(void* user, const std::uint32_t* data, int w, int h, int stride) {
  if (!data || w <= 0 || h <= 0) {
    protocol::Writer message(Message::NoPixels, IdOf(user));
    Send(message);
    return;
  }
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  std::uint8_t* out = rgba.data();
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const unsigned char*>(data) +
                                                             static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = row[x];  // premultiplied, alpha in the high byte
      const unsigned a = p >> 24;
      auto un = [a](unsigned c) { return static_cast<std::uint8_t>(a ? std::min(255u, c * 255u / a) : 0u); };
      *out++ = un((p >> 16) & 0xff);
      *out++ = un((p >> 8) & 0xff);
      *out++ = un(p & 0xff);
      *out++ = static_cast<std::uint8_t>(a);
    }
  }
  protocol::Writer message(Message::Pixels, IdOf(user));
  message.Put(std::int32_t{w}).Put(std::int32_t{h}).PutBytes(rgba.data(), rgba.size());
  Send(message);
}

GameWebPage* PageOf(std::uint32_t id) {
  auto it = pages.find(id);
  return it == pages.end() ? nullptr : it->second;
}

void Handle(Message type, std::uint32_t id, protocol::Reader fields) {
  switch (type) {
    case Message::Initialize: {
      if (!initialized) initialized = api->initialize() != 0;
      protocol::Writer answer(Message::Ready, 0);
      answer.Put(std::uint8_t{initialized});
      Send(answer);
      if (!initialized) running = false;
      return;
    }
    case Message::Create: {
      std::int32_t hideScrollBars = 0, backForwardGestures = 0;
      std::string certificate;
      if (!initialized || PageOf(id) || !fields.Get(hideScrollBars) || !fields.Get(backForwardGestures) ||
          !fields.GetText(certificate))
        return;
      const GameWebPageOptions options{hideScrollBars, backForwardGestures, certificate.c_str()};
      const GameWebPageCallbacks callbacks{UserOf(id), OnLinkFollowed, OnLoadFinished, OnSnapshot};
      if (GameWebPage* page = api->create(&options, &callbacks)) pages[id] = page;
      return;
    }
    case Message::Destroy:
      if (GameWebPage* page = PageOf(id)) {
        pages.erase(id);
        api->destroy(page);
      }
      return;
    case Message::Load: {
      std::string url;
      if (GameWebPage* page = PageOf(id); page && fields.GetText(url)) api->load(page, url.c_str());
      return;
    }
    case Message::Resize: {
      std::int32_t w = 0, h = 0;
      double zoom = 1;
      if (GameWebPage* page = PageOf(id); page && fields.Get(w) && fields.Get(h) && fields.Get(zoom))
        api->resize(page, std::clamp(w, 16, 2048), std::clamp(h, 16, 2048), std::clamp(zoom, 0.25, 8.0));
      return;
    }
    case Message::Snapshot:
      if (GameWebPage* page = PageOf(id); page && !api->requestSnapshot(page)) {
        protocol::Writer answer(Message::NoPixels, id);
        Send(answer);
      }
      return;
    case Message::Tap: {
      float u = 0, v = 0;
      if (GameWebPage* page = PageOf(id); page && fields.Get(u) && fields.Get(v))
        api->tap(page, std::clamp(u, 0.0f, 1.0f), std::clamp(v, 0.0f, 1.0f));
      return;
    }
    default: return;
  }
}

gboolean OnGameReadable(gint fd, GIOCondition, gpointer) {
  if (!protocol::ReceiveAvailable(fd, received)) {
    running = false;  // closed: the game ended
    return G_SOURCE_REMOVE;
  }
  if (!protocol::TakeMessages(received, Handle)) running = false;
  return running ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

}  // namespace

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds: GTK and the web engine keep their caches and type tables for the whole
// process, which the leak checker would report at every exit.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif

int main() {
  // Ends with the game, however the game ends.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() == 1 || fcntl(kGameSocket, F_GETFD) < 0) return 1;
  close_range(kGameSocket + 1, ~0u, 0);  // nothing else of the game's stays open here
  api = game_web_page_api();
  g_unix_fd_add(kGameSocket, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), OnGameReadable, nullptr);
  while (running) g_main_context_iteration(nullptr, TRUE);
  for (auto& [id, page] : pages) api->destroy(page);
  return 0;
}
