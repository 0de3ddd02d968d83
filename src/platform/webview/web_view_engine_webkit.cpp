// WebKitGTK behind WebView: a GTK offscreen window holding a web view; the page's snapshots become
// the texture. GTK's main context is iterated from the frame loop a bounded number of times, never
// waiting. Links the page follows open in the external browser through the platform.
#ifdef GAME_HAVE_WEBKIT
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/core/engine.h"
#include "platform/device/device.h"
#include "platform/webview/web_view_engine.h"

namespace eng {
namespace {

// Control runs in a loop driven by the frame: each engine joins a shared list when constructed,
// and a system pumps the listed engines as a frame begins. Pumping turns GTK's main context, which
// runs the static signal handlers and the snapshot callback; these set the flags and the time that
// decide when the next snapshot is requested. A finished snapshot is converted to straight-alpha
// pixels and kept as the texture that frame() returns. Available must have succeeded before an
// engine is built, because it initialises GTK.
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

std::vector<WebViewEngine*>& LiveEngines() {
  static std::vector<WebViewEngine*> live;
  return live;
}

// Pages load and redraw every frame, also while their view is hidden or disabled.
class WebViewPumpSystem : public EngineSystem {
 public:
  int Order() const override { return -30; }
  void BeginFrame() override {
    // Walks a copy, so an engine constructed while a pump runs cannot invalidate the iterators; it
    // gets its first pump on the next frame.
    auto live = LiveEngines();
    for (auto* e : live) e->Pump();
  }
};

class WebKitEngine : public WebViewEngine {
 public:
  explicit WebKitEngine(const WebView::Options& options) : _options(options) {
    _cancel = g_cancellable_new();
    // The default context is shared by the whole process, so the certificate exception below
    // outlives this engine and applies to other views on that context.
    WebKitWebContext* context = webkit_web_context_get_default();
    if (!options.trustedCertificateFile.empty()) {
      GError* error = nullptr;
      if (GTlsCertificate* cert = g_tls_certificate_new_from_file(options.trustedCertificateFile.c_str(), &error)) {
        // The exception covers the loopback names only; the same certificate presented by another
        // host still goes through the normal checks. If the file cannot be loaded, the page is
        // created without the exception.
        for (const char* host : {"127.0.0.1", "localhost"}) webkit_web_context_allow_tls_certificate_for_host(context, cert, host);
        g_object_unref(cert);
      } else if (error) {
        g_error_free(error);
      }
    }
    _window = gtk_offscreen_window_new();
    _view = WEBKIT_WEB_VIEW(webkit_web_view_new());
    WebKitSettings* settings = webkit_web_view_get_settings(_view);
    webkit_settings_set_enable_back_forward_navigation_gestures(settings, options.backButton);
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    // The container takes over the view's floating reference, so destroying _window also releases
    // _view, which is never unreferenced by itself.
    gtk_container_add(GTK_CONTAINER(_window), GTK_WIDGET(_view));
    // Turning off either scroll bar hides both, and the overflow rule also stops the document from
    // overflowing into a scrollable area. The sheet goes into the top frame only, so nested frames
    // keep their own bars.
    if (!options.horizontalScrollBar || !options.verticalScrollBar) {
      WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(_view);
      WebKitUserStyleSheet* sheet = webkit_user_style_sheet_new(
          "::-webkit-scrollbar{display:none}html,body{overflow:hidden}", WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
          WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
      webkit_user_content_manager_add_style_sheet(content, sheet);
      webkit_user_style_sheet_unref(sheet);
    }
    // All handlers get this as their data, which lets the destructor disconnect them with one
    // call.
    g_signal_connect(_view, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
    g_signal_connect(_view, "load-changed", G_CALLBACK(OnLoadChanged), this);
    g_signal_connect(_view, "authenticate", G_CALLBACK(OnAuthenticate), this);
    g_signal_connect(_view, "context-menu", G_CALLBACK(OnContextMenu), this);
    Resize(320, 50);
    gtk_widget_show_all(_window);
    LiveEngines().push_back(this);
    if (Engine::Exists()) Engine::Get().System<WebViewPumpSystem>();
  }

  ~WebKitEngine() override {
    std::erase(LiveEngines(), this);
    // A snapshot in flight still holds this as its callback data. Cancelling makes it finish with
    // G_IO_ERROR_CANCELLED, on which OnSnapshot returns without touching the engine.
    g_cancellable_cancel(_cancel);
    g_signal_handlers_disconnect_by_data(_view, this);
    gtk_widget_destroy(_window);
    g_object_unref(_cancel);
    Pump();  // let GTK finish the teardown
  }

  void Load(const std::string& url) override {
    // Holds back new snapshots until the new page finishes loading; _frame keeps the previous
    // picture meanwhile.
    _loaded = false;
    webkit_web_view_load_uri(_view, url.c_str());
  }

  void Resize(int width, int height) override {
    // Pages are laid out for the standard banner's 320 points. A smaller rectangle still renders
    // them at full size (the texture is drawn smaller), so that the text neither grows to the
    // engine's minimum font size nor wraps.
    const double zoom = std::max(1.0, static_cast<double>(width) / 320.0);
    // The aspect must be taken before width is overwritten. A 640x100 request gives zoom 2 and
    // stays 640x100; 160x25 gives zoom 1 and renders at 320x50.
    const double aspect = width > 0 ? static_cast<double>(height) / width : 50.0 / 320.0;
    width = std::clamp(static_cast<int>(320 * zoom + 0.5), 16, 2048);
    height = std::clamp(static_cast<int>(width * aspect + 0.5), 16, 2048);
    if (width == _width && height == _height) return;
    _width = width;
    _height = height;
    gtk_widget_set_size_request(GTK_WIDGET(_view), width, height);
    gtk_window_resize(GTK_WINDOW(_window), width, height);
    webkit_web_view_set_zoom_level(_view, zoom);
    // Zero is always past, so the next pump may take a snapshot at the new size without waiting
    // out the half second, provided the page has loaded and no snapshot is pending.
    _nextSnapshot = 0;
  }

  void Pump() override {
    // FALSE makes each iteration return at once when nothing is ready, which also ends the loop
    // early. The handlers below therefore run on the thread that pumps.
    for (int i = 0; i < 64 && g_main_context_iteration(nullptr, FALSE); ++i) {
    }
    // One snapshot at a time: the next due time is set when a snapshot finishes, so slow ones
    // spread out instead of queueing.
    if (_loaded && !_snapshotPending && Now() >= _nextSnapshot) {
      _snapshotPending = true;
      webkit_web_view_get_snapshot(_view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, _cancel,
                                   OnSnapshot, this);
    }
  }

  void Tap(float u, float v) override {
    // u and v are fractions of the viewport, so the zoom does not matter: 0.5, 0.5 in a 320x50
    // layout hits point 160, 25. The loop climbs to the nearest ancestor that has a click method,
    // since the element hit may lack one.
    char script[256];
    std::snprintf(script, sizeof script,
                  "(function(){var e=document.elementFromPoint(%f*innerWidth,%f*innerHeight);"
                  "while(e&&!e.click)e=e.parentElement;if(e)e.click();})()",
                  static_cast<double>(u), static_cast<double>(v));
    webkit_web_view_evaluate_javascript(_view, script, -1, nullptr, nullptr, nullptr, nullptr, nullptr);
  }

  TexturePtr frame() const override { return _frame; }

 private:
  static gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                 gpointer user) {
    auto* self = static_cast<WebKitEngine*>(user);
    // Response decisions are not navigation decisions, so they must leave before the cast below.
    // FALSE hands the choice to WebKit's default handling.
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
    auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
    WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
    const bool followedLink = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION ||
                              webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED;
    if (!followedLink) return FALSE;
    // The banner stays; the link opens outside the game (http and https only, never a shell).
    if (self->_options.openLinksInExternalBrowser)
      Device::OpenURL(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
    // Ignored even when the external browser option is off, so a followed link never replaces the
    // page.
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  static void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer user) {
    auto* self = static_cast<WebKitEngine*>(user);
    // WebKit reports this event after a failed load too, so snapshots start in that case as well.
    if (event == WEBKIT_LOAD_FINISHED) {
      self->_loaded = true;
      self->_nextSnapshot = 0;
    }
  }
  static gboolean OnAuthenticate(WebKitWebView*, WebKitAuthenticationRequest* request, gpointer) {
    webkit_authentication_request_cancel(request);  // no password prompts from a banner
    return TRUE;
  }
  static gboolean OnContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer) {
    return TRUE;  // no long-press callout
  }
  static void OnSnapshot(GObject* source, GAsyncResult* result, gpointer user) {
    GError* error = nullptr;
    cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
    if (error) {
      const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
      g_error_free(error);
      if (cancelled) return;  // the engine is gone
    }
    // Only past the cancellation check may user be dereferenced. Other errors come through with no
    // surface: the pending flag is cleared, the old picture stays and a retry follows in half a
    // second.
    auto* self = static_cast<WebKitEngine*>(user);
    self->_snapshotPending = false;
    self->_nextSnapshot = Now() + 0.5;  // pages may animate: refresh twice a second
    if (!surface) return;
    self->TakeSurface(surface);
    cairo_surface_destroy(surface);
  }
  void TakeSurface(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    if (w <= 0 || h <= 0 || cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) return;
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    PixelBuffer pixels(w, h);
    for (int y = 0; y < h; ++y) {
      // Rows are stepped in bytes by the stride, which may be larger than w * 4.
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      for (int x = 0; x < w; ++x) {
        const std::uint32_t p = row[x];  // premultiplied, alpha in the high byte
        const unsigned a = p >> 24;
        // Undoes the premultiplication: colour 64 at alpha 128 becomes 64 * 255 / 128 = 127. Alpha
        // 0 yields 0 instead of dividing by zero, and the cap keeps a colour above its alpha
        // within a byte.
        auto un = [a](unsigned c) { return static_cast<std::uint8_t>(a ? std::min(255u, c * 255u / a) : 0u); };
        pixels.at(x, y) = {un((p >> 16) & 0xff), un((p >> 8) & 0xff), un(p & 0xff), static_cast<std::uint8_t>(a)};
      }
    }
    if (_frame && _frame->width() == w && _frame->height() == h)
      _frame->Replace(std::move(pixels));
    else
      _frame = std::make_shared<Texture>("Web View", std::move(pixels), false);
  }

  WebView::Options _options;
  GtkWidget* _window = nullptr;
  WebKitWebView* _view = nullptr;
  GCancellable* _cancel = nullptr;
  int _width = 0, _height = 0;
  bool _loaded = false, _snapshotPending = false;
  double _nextSnapshot = 0;
  TexturePtr _frame;
};

}  // namespace

bool WebViewEngine::Available() {
  // Headless runs have no display to show a page on, even when one exists.
  if (Engine::Exists() && Engine::Get().settings().headless) return false;
  // Evaluated once and kept for the process, so a display that appears later is not noticed. The
  // headless test stays outside and is repeated on each call.
  static const bool ready = [] {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x || !*x) && (!wayland || !*wayland)) return false;
    // Software rendering: the page is read back as pixels anyway.
    setenv("WEBKIT_DISABLE_COMPOSITING_MODE", "1", 0);
    setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", 0);
    // Unlike gtk_init, this reports a display that cannot be opened instead of ending the process.
    return gtk_init_check(nullptr, nullptr) == TRUE;
  }();
  return ready;
}

std::unique_ptr<WebViewEngine> WebViewEngine::Create(const WebView::Options& options) {
  if (!Available()) return nullptr;
  return std::make_unique<WebKitEngine>(options);
}

}  // namespace eng
#endif
