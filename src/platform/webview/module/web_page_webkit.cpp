// The page renderer: a GTK offscreen window holding a WebKitGTK web view, run inside the page
// host process (web_page_module.h says why). Snapshots of the page are handed over as pixels;
// followed links are reported and never navigated to inside the banner. Each page has a web
// context of its own, released with it, so that closing the page also ends the web engine's page
// and network processes.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <cstdio>
#include <initializer_list>

#include "platform/webview/web_page_module.h"

// The page's address is the user data of its signal handlers and of a running snapshot, so it has
// to stay put until Destroy has disconnected and cancelled them. The two flags decide whether
// RequestSnapshot may start another one.
struct GameWebPage {
  GameWebPageCallbacks callbacks{};
  WebKitWebContext* context = nullptr;
  GtkWidget* window = nullptr;
  WebKitWebView* view = nullptr;
  GCancellable* cancel = nullptr;
  bool loaded = false;
  bool snapshotPending = false;
};

namespace {

// TRUE tells WebKit the decision was made here, FALSE leaves it to the default handling. Responses
// are judged by MIME type, navigations by whether a link was followed, so the page's own loads
// pass through.
gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer user) {
  auto* page = static_cast<GameWebPage*>(user);
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    // What the page cannot show would be saved to disk as a download: a banner never downloads.
    if (webkit_response_policy_decision_is_mime_type_supported(WEBKIT_RESPONSE_POLICY_DECISION(decision))) return FALSE;
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  // The two types left, navigation and new window, both carry a navigation decision, so this cast
  // holds only after the response case has returned.
  auto* navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(navigation);
  const bool followedLink = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION ||
                            webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED;
  if (!followedLink) return FALSE;
  if (page->callbacks.linkFollowed)
    page->callbacks.linkFollowed(page->callbacks.user, webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// WebKit reports FINISHED after a failed load too, so loaded means that loading has ended, not
// that it succeeded.
void OnLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer user) {
  auto* page = static_cast<GameWebPage*>(user);
  if (event != WEBKIT_LOAD_FINISHED) return;
  page->loaded = true;
  if (page->callbacks.loadFinished) page->callbacks.loadFinished(page->callbacks.user);
}

gboolean OnAuthenticate(WebKitWebView*, WebKitAuthenticationRequest* request, gpointer) {
  webkit_authentication_request_cancel(request);  // no password prompts from a banner
  return TRUE;
}

gboolean OnContextMenu(WebKitWebView*, WebKitContextMenu*, GdkEvent*, WebKitHitTestResult*, gpointer) {
  return TRUE;  // no long-press callout
}

// Completes RequestSnapshot. After a cancellation `user` may already be freed by Destroy, so the
// error is examined before the page is touched. Any other error leaves no surface and is reported
// as null pixels.
void OnSnapshot(GObject* source, GAsyncResult* result, gpointer user) {
  GError* error = nullptr;
  cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, &error);
  if (error) {
    const bool cancelled = g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
    g_error_free(error);
    if (cancelled) return;  // the page is gone
  }
  auto* page = static_cast<GameWebPage*>(user);
  // Cleared before the callback runs, so the callback may already ask for the next snapshot.
  page->snapshotPending = false;
  if (!page->callbacks.snapshot) {
    if (surface) cairo_surface_destroy(surface);
    return;
  }
  // Cairo needs pending drawing flushed before the pixel memory is read directly.
  if (surface) cairo_surface_flush(surface);
  const int w = surface ? cairo_image_surface_get_width(surface) : 0, h = surface ? cairo_image_surface_get_height(surface) : 0;
  if (w > 0 && h > 0 && cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32)
    page->callbacks.snapshot(page->callbacks.user, reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface)),
                             w, h, cairo_image_surface_get_stride(surface));
  else
    page->callbacks.snapshot(page->callbacks.user, nullptr, 0, 0, 0);  // none this time
  // The pixels belong to the surface: the callback has to copy what it wants to keep before it
  // returns.
  if (surface) cairo_surface_destroy(surface);
}

// Whatever else starts a download (a script, a redirect) is cancelled before it writes anything.
void OnDownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer) { webkit_download_cancel(download); }

// Unlike gtk_init, the check variant returns FALSE without a display instead of ending the
// process.
int Initialize() { return gtk_init_check(nullptr, nullptr) == TRUE; }

// Builds the page with its own context, window and view, but loads nothing yet. The callbacks are
// copied and the options read only during this call, so both may be the caller's locals.
GameWebPage* Create(const GameWebPageOptions* options, const GameWebPageCallbacks* callbacks) {
  auto* page = new GameWebPage;
  page->callbacks = *callbacks;
  page->cancel = g_cancellable_new();
  page->context = webkit_web_context_new();
  WebKitWebContext* context = page->context;
  g_signal_connect(context, "download-started", G_CALLBACK(OnDownloadStarted), nullptr);
  if (options->trustedCertificateFile && *options->trustedCertificateFile) {
    GError* error = nullptr;
    if (GTlsCertificate* cert = g_tls_certificate_new_from_file(options->trustedCertificateFile, &error)) {
      // The exception covers these two host names only; a certificate file that cannot be read
      // leaves the page without it.
      for (const char* host : {"127.0.0.1", "localhost"}) webkit_web_context_allow_tls_certificate_for_host(context, cert, host);
      g_object_unref(cert);
    } else if (error) {
      g_error_free(error);
    }
  }
  page->window = gtk_offscreen_window_new();
  page->view = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(context));
  WebKitSettings* settings = webkit_web_view_get_settings(page->view);
  // Snapshots are read back as pixels anyway: the page never needs the GPU path.
  webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  webkit_settings_set_enable_back_forward_navigation_gestures(settings, options->backForwardGestures != 0);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  // The window takes over the view's floating reference, so the view has no separate release in
  // Destroy.
  gtk_container_add(GTK_CONTAINER(page->window), GTK_WIDGET(page->view));
  if (options->hideScrollBars) {
    WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(page->view);
    WebKitUserStyleSheet* sheet = webkit_user_style_sheet_new(
        "::-webkit-scrollbar{display:none}html,body{overflow:hidden}", WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
        WEBKIT_USER_STYLE_LEVEL_USER, nullptr, nullptr);
    webkit_user_content_manager_add_style_sheet(content, sheet);
    // The content manager keeps its own reference to the sheet.
    webkit_user_style_sheet_unref(sheet);
  }
  g_signal_connect(page->view, "decide-policy", G_CALLBACK(OnDecidePolicy), page);
  g_signal_connect(page->view, "load-changed", G_CALLBACK(OnLoadChanged), page);
  g_signal_connect(page->view, "authenticate", G_CALLBACK(OnAuthenticate), page);
  g_signal_connect(page->view, "context-menu", G_CALLBACK(OnContextMenu), page);
  gtk_widget_show_all(page->window);
  return page;
}

// Stops early once an iteration finds nothing to dispatch: with no work pending, Pump(64) returns
// after a single check.
void Pump(int iterations) {
  for (int i = 0; i < iterations && g_main_context_iteration(nullptr, FALSE); ++i) {
  }
}

// The order matters: the snapshot is cancelled and the handlers disconnected while the page still
// exists, then the widgets and references go, then the memory. The cancelled snapshot's callback
// may still arrive in the last Pump, where it returns without using the page. That Pump can also
// run other pages' callbacks.
void Destroy(GameWebPage* page) {
  if (!page) return;
  g_cancellable_cancel(page->cancel);
  g_signal_handlers_disconnect_by_data(page->view, page);
  gtk_widget_destroy(page->window);
  g_object_unref(page->context);
  g_object_unref(page->cancel);
  delete page;
  Pump(64);  // let GTK finish the teardown
}

// Resetting the flag makes RequestSnapshot refuse until this load ends, so the previous page's
// state does not count for the new one.
void Load(GameWebPage* page, const char* url) {
  page->loaded = false;
  webkit_web_view_load_uri(page->view, url);
}

// The size request is a minimum for the window, so it has to change along with the window size or
// shrinking would have no effect. Zoom scales the content: 640 pixels at zoom 2 lay out as 320 CSS
// pixels.
void Resize(GameWebPage* page, int width, int height, double zoom) {
  gtk_widget_set_size_request(GTK_WIDGET(page->view), width, height);
  gtk_window_resize(GTK_WINDOW(page->window), width, height);
  webkit_web_view_set_zoom_level(page->view, zoom);
}

// One snapshot runs at a time. 0 means none was started and no callback will follow; after 1,
// OnSnapshot clears the pending flag.
int RequestSnapshot(GameWebPage* page) {
  if (!page->loaded || page->snapshotPending) return 0;
  page->snapshotPending = true;
  webkit_web_view_get_snapshot(page->view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, page->cancel,
                               OnSnapshot, page);
  return 1;
}

// The fractions are multiplied by the viewport size inside the page, so zoom needs no correction:
// u 0.5 in a viewport 800 wide is x 400. Elements without a click method, such as SVG shapes, pass
// the tap up to the nearest ancestor that has one.
void Tap(GameWebPage* page, float u, float v) {
  char script[256];
  std::snprintf(script, sizeof script,
                "(function(){var e=document.elementFromPoint(%f*innerWidth,%f*innerHeight);"
                "while(e&&!e.click)e=e.parentElement;if(e)e.click();})()",
                static_cast<double>(u), static_cast<double>(v));
  webkit_web_view_evaluate_javascript(page->view, script, -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

// Filled by position, so the order has to match the fields of GameWebPageApi.
const GameWebPageApi kApi{Initialize, Create, Destroy, Load, Resize, RequestSnapshot, Tap, Pump};

}  // namespace

const GameWebPageApi* game_web_page_api(void) { return &kApi; }
