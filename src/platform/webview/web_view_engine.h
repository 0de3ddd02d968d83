#pragma once
// The page renderer behind WebView. With WebKitGTK and a display it renders offscreen and hands
// its snapshots over as a texture; Pump runs the web engine's pending work without waiting.
#include <memory>
#include <string>

#include "platform/render/texture.h"
#include "platform/webview/web_view.h"

namespace eng {

class WebViewEngine {
 public:
  virtual ~WebViewEngine() = default;
  // Whether pages can be rendered here: the engine was built in and a display is open.
  static bool Available();
  static std::unique_ptr<WebViewEngine> Create(const WebView::Options& options);

  virtual void Load(const std::string& url) = 0;
  virtual void Resize(int width, int height) = 0;
  virtual void Pump() = 0;
  // u, v in 0..1 from the top-left corner.
  virtual void Tap(float u, float v) = 0;
  // A page nobody sees takes no fresh snapshots once it has its first (it still loads and runs).
  virtual void SetVisible(bool visible) = 0;
  // The last snapshot of the page (null until it has drawn).
  virtual TexturePtr frame() const = 0;
};

}  // namespace eng
