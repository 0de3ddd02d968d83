/*
 * Ties a UI rectangle to a page renderer that is created on the first load. Each frame the
 * rectangle's screen size goes to the renderer and its latest texture comes back into the
 * rectangle's image. Taps travel the other way, from screen position to rectangle units to page
 * fractions.
 */
#include "platform/webview/web_view.h"

#include "platform/webview/web_view_engine.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite.h"
#include "platform/ui/image.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/rect_transform.h"

namespace eng {

// On the page's rectangle: a tap there goes to the page, at the same spot.
class WebViewTapTarget : public ComponentOf<WebViewTapTarget>, public IPointerClickHandler {
 public:
  // Points at the view's own handle, which OnDestroy releases, so a target that outlives its view
  // finds nothing to call.
  std::weak_ptr<WebView*> view;  // the view that placed it; empty once that view is gone
  void OnPointerClick(PointerEventData& data) override {
    auto* rect = RectTransform::Of(gameObject());
    auto alive = view.lock();
    if (!alive || !rect || !(*alive)->shown()) return;
    WebView* page = *alive;
    const Rect r = rect->worldRect();
    const Vector2 size = rect->size();
    // Screen pixels become rectangle units: 50 pixels into a rectangle 200 pixels wide and 100
    // units across gives 25.
    page->Tap((data.position.x - r.x) / std::max(1.0f, r.width) * size.x, (data.position.y - r.y) / std::max(1.0f, r.height) * size.y);
  }
};

struct WebView::Engine {
  std::unique_ptr<WebViewEngine> page;
};

WebView::WebView() : _engine(std::make_unique<Engine>()), _self(std::make_shared<WebView*>(this)) {}
// A copy takes over only the options; it starts hidden, without rectangle, address or page, and
// its handle points to itself.
WebView::WebView(const WebView& other)
    : ComponentOf<WebView>(other), _options(other._options), _engine(std::make_unique<Engine>()),
      _self(std::make_shared<WebView*>(this)) {}
WebView::~WebView() = default;

bool WebView::CanShow() { return WebViewEngine::Available(); }

void WebView::SetReferenceRectTransform(RectTransform* rect) {
  _rect = rect;
  _image = nullptr;
  if (!rect) return;
  _image = rect->gameObject().GetComponent<Image>();
  if (!_image) _image = &rect->gameObject().AddComponent<Image>();
  _image->color = Color{1, 1, 1, 0};  // invisible until the page has drawn
  auto* target = rect->gameObject().GetComponent<WebViewTapTarget>();
  if (!target) target = &rect->gameObject().AddComponent<WebViewTapTarget>();
  target->view = _self;
}

void WebView::Load(const std::string& url) {
  _url = url;
  if (!CanShow()) return;
  // The options count only here: changing them later does not affect an existing renderer, which
  // further loads reuse.
  if (!_engine->page) _engine->page = WebViewEngine::Create(_options);
  if (!_engine->page) return;
  // Show or Hide may have been called before the renderer existed.
  _engine->page->SetVisible(_shown);
  _engine->page->Load(url);
}

void WebView::Show(float) {
  _shown = true;
  if (_engine->page) _engine->page->SetVisible(true);
  UpdateImage();
}
void WebView::Hide(float) {
  _shown = false;
  if (_engine->page) _engine->page->SetVisible(false);
  UpdateImage();
}

bool WebView::pageReady() const { return _engine->page && _engine->page->frame(); }

void WebView::Tap(float x, float y) {
  if (_engine->page && _rect) {
    const Vector2 size = _rect->size();
    // The vertical axis flips, as the page counts from the top: y 30 of 120 becomes 0.75.
    _engine->page->Tap(x / std::max(1.0f, size.x), 1 - y / std::max(1.0f, size.y));
  }
}

void WebView::OnFrame() {
  if (!_engine->page) return;
  if (_rect) {
    const Rect r = _rect->worldRect();  // screen pixels: the page renders at the size it is shown
    _engine->page->Resize(static_cast<int>(r.width + 0.5f), static_cast<int>(r.height + 0.5f));
  }
  UpdateImage();
}

void WebView::UpdateImage() {
  if (!_image) return;
  TexturePtr frame = _engine->page ? _engine->page->frame() : nullptr;
  if (frame && _image->sprite.texture != frame) _image->sprite = Sprite::FromTexture(frame);
  _image->color = Color{1, 1, 1, _shown && frame ? 1.0f : 0.0f};
  // While hidden or not yet drawn, the image lets taps through to what lies beneath.
  _image->raycastTarget = _shown && frame;
}

void WebView::OnDestroy() {
  _self.reset();
  _engine->page.reset();
}

}  // namespace eng
