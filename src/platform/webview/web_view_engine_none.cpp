// Builds without WebKitGTK: no page can be shown.
#ifndef GAME_HAVE_WEBKIT
#include "platform/webview/web_view_engine.h"

namespace eng {
bool WebViewEngine::Available() { return false; }
std::unique_ptr<WebViewEngine> WebViewEngine::Create(const WebView::Options&) { return nullptr; }
}  // namespace eng
#endif
