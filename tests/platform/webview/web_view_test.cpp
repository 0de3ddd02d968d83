// The web view: headless it cannot show; with a display (the tests under xvfb-run) the page host
// renders the development server's banner page into a texture, and a tap on its link opens the
// link outside the game. Neither GTK, the web engine nor an OpenGL driver ever maps into the game.
#include "platform/webview/web_view.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "../net/dev_server_fixture.h"
#include "support/mapped_libraries.h"
#include "platform/core/engine.h"
#include "platform/crypto/base64.h"
#include "platform/crypto/rijndael.h"
#include "platform/device/device.h"
#include "platform/net/url_escape.h"
#include "platform/render/texture.h"
#include "platform/webview/web_view_engine.h"

namespace {

TEST(WebView, AHeadlessGameCannotShowPagesAndNeverLoadsTheWebEngine) {
  eng::Engine engine(eng::EngineSettings{.headless = true});
  EXPECT_FALSE(eng::WebView::CanShow());
  EXPECT_FALSE(testing_support::LibraryMapped("libwebkit2gtk"));
}

// The processes this test started whose name begins with `name` (the kernel keeps 15 characters).
std::vector<pid_t> ChildrenNamed(const std::string& name) {
  std::vector<pid_t> found;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
    std::ifstream stat(entry.path() / "stat");
    pid_t pid = 0, parent = 0;
    std::string comm;
    char state = 0;
    if (!(stat >> pid >> comm >> state >> parent) || parent != getpid()) continue;
    if (comm.rfind("(" + name.substr(0, 15), 0) == 0) found.push_back(pid);
  }
  return found;
}

class WebViewPageTest : public testing_net::DevServerTest {
 protected:
  std::string FeedUrl() {
    const auto options = testing_net::DevServerOptions();
    auto cipher = eng::EncryptRijndael256CbcZeroPadded(options.aesKey, *eng::Base64Decode(options.aesIvBase64),
                                                       "7|circle game|10.0.0.2|PC|0123456789abcdef");
    return Url("/ad?d=" + eng::EscapeURL(eng::Base64Encode(*cipher)) + "&p=u&size=320x50&type=0");
  }
  std::unique_ptr<eng::WebViewEngine> LoadedBanner() {
    eng::WebView::Options options;
    options.trustedCertificateFile = server->caFile();
    auto page = eng::WebViewEngine::Create(options);
    if (!page) return nullptr;
    page->Resize(640, 100);
    page->Load(FeedUrl());
    if (!PumpUntil(*page, [&] { return page->frame() != nullptr; })) return nullptr;
    return page;
  }
  template <class F>
  bool PumpUntil(eng::WebViewEngine& page, F done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      page.Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
};

TEST_F(WebViewPageTest, RendersTheBannerPageAndOpensItsLinkOutside) {
  eng::Engine engine(eng::EngineSettings{.headless = false});
  if (!eng::WebViewEngine::Available()) GTEST_SKIP() << "no display for the web engine";
  eng::Device::testHooks() = {};
  eng::Device::testHooks().active = true;
  auto page = LoadedBanner();
  ASSERT_TRUE(page);
  const eng::PixelBuffer& px = page->frame()->pixels();
  EXPECT_EQ(px.width, 640);
  EXPECT_EQ(px.height, 100);
  // The banner's dark left end, not an empty white page or a TLS error page.
  const eng::Rgba8 left = px.at(4, 50);
  EXPECT_LT(left.r + left.g + left.b, 3 * 120) << int(left.r) << "," << int(left.g) << "," << int(left.b);
  if (const char* folder = std::getenv("MARKETING_SHOTS")) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<eng::Rgba8*>(px.pixels.data()), px.width, px.height, 32,
                                                        px.width * 4, SDL_PIXELFORMAT_RGBA32);
    IMG_SavePNG(s, (std::string(folder) + "/web_view_banner.png").c_str());
    SDL_FreeSurface(s);
  }
  page->Tap(0.9f, 0.5f);  // the PLAY button
  ASSERT_TRUE(PumpUntil(*page, [] { return !eng::Device::testHooks().lastOpenedUrl.empty(); }));
  EXPECT_EQ(eng::Device::testHooks().lastOpenedUrl, Url("/page/feed-offer"));
  eng::Device::testHooks() = {};
  for (const char* library : {"libwebkit2gtk", "libgtk-3", "libEGL_mesa", "libGLX_mesa", "_dri.so", "libLLVM"})
    EXPECT_FALSE(testing_support::LibraryMapped(library)) << library;
}

TEST_F(WebViewPageTest, APageHostThatDiesLeavesThePictureAndTheNextPageStartsAnother) {
  eng::Engine engine(eng::EngineSettings{.headless = false});
  if (!eng::WebViewEngine::Available()) GTEST_SKIP() << "no display for the web engine";
  auto page = LoadedBanner();
  ASSERT_TRUE(page);
  const std::vector<pid_t> hosts = ChildrenNamed("game_web_page_host");
  ASSERT_EQ(hosts.size(), 1u);
  const eng::TexturePtr picture = page->frame();
  kill(hosts[0], SIGKILL);
  for (int i = 0; i < 50; ++i) {
    page->Pump();  // finds the host gone, and goes on without it
    page->Tap(0.5f, 0.5f);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(page->frame(), picture);
  page.reset();
  auto next = LoadedBanner();
  ASSERT_TRUE(next);
  const std::vector<pid_t> now = ChildrenNamed("game_web_page_host");
  ASSERT_EQ(now.size(), 1u);  // the dead host was reaped, a new one renders
  EXPECT_NE(now[0], hosts[0]);
}

}  // namespace
