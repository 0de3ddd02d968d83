#include "platform/webview/web_view.h"

#include "platform/webview/web_view_engine.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace eng {

struct WebView::Engine {
  std::unique_ptr<WebViewEngine> page;
};

WebView::WebView() : _engine(std::make_unique<Engine>()) {}
WebView::WebView(const WebView& other)
    : ComponentOf<WebView>(other), _options(other._options), _engine(std::make_unique<Engine>()) {}
WebView::~WebView() = default;

bool WebView::CanShow() { return WebViewEngine::Available(); }

void WebView::SetReferenceRectTransform(RectTransform* rect) {
  _rect = rect;
  _image = nullptr;
  if (!rect) return;
  _image = rect->gameObject().GetComponent<Image>();
  if (!_image) _image = &rect->gameObject().AddComponent<Image>();
  _image->color = Color{1, 1, 1, 0};  // invisible until the page has drawn
}

void WebView::Load(const std::string& url) {
  _url = url;
  if (!CanShow()) return;
  if (!_engine->page) _engine->page = WebViewEngine::Create(_options);
  if (_engine->page) _engine->page->Load(url);
}

void WebView::Show(float) {
  _shown = true;
  UpdateImage();
}
void WebView::Hide(float) {
  _shown = false;
  UpdateImage();
}

bool WebView::pageReady() const { return _engine->page && _engine->page->frame(); }

void WebView::Tap(float x, float y) {
  if (_engine->page && _rect) {
    const Vector2 size = _rect->size();
    _engine->page->Tap(x / std::max(1.0f, size.x), 1 - y / std::max(1.0f, size.y));
  }
}

void WebView::OnFrame() {
  if (!_engine->page) return;
  if (_rect) {
    const Rect r = _rect->worldRect();  // screen pixels: the page renders at the size it is shown
    _engine->page->Resize(static_cast<int>(r.width + 0.5f), static_cast<int>(r.height + 0.5f));
  }
  _engine->page->Pump();
  UpdateImage();
}

void WebView::UpdateImage() {
  if (!_image) return;
  TexturePtr frame = _engine->page ? _engine->page->frame() : nullptr;
  if (frame && _image->sprite.texture != frame) _image->sprite = Sprite::FromTexture(frame);
  _image->color = Color{1, 1, 1, _shown && frame ? 1.0f : 0.0f};
  _image->raycastTarget = _shown && frame;
}

void WebView::OnDestroy() { _engine->page.reset(); }

}  // namespace eng
