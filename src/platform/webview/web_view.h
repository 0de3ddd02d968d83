#pragma once
// An embedded web view that follows a UI rectangle: it loads a page, shows and hides, forwards taps
// and opens the links the page follows in the external browser. It renders offscreen (WebKitGTK)
// into a texture drawn inside the rectangle; where there is no display (headless runs) it reports
// that it cannot show, and the game keeps its fallback.
#include <memory>
#include <string>

#include "platform/core/component.h"

namespace eng {

class RectTransform;
class Image;

class WebView : public ComponentOf<WebView> {
 public:
  struct Options {
    bool horizontalScrollBar = false, verticalScrollBar = false;
    bool httpAuthenticationPopups = false, longPressCallout = false, bounces = false;
    bool userResizesWindow = false, dragInteraction = false, backButton = false;
    bool openLinksInExternalBrowser = true;
    // A certificate the page's server may present besides the system's roots (a development
    // server's); every other certificate is still verified.
    std::string trustedCertificateFile;
  };

  WebView();
  WebView(const WebView& other);
  ~WebView() override;

  // The rectangle the page is drawn in (it gains an image that shows the page).
  void SetReferenceRectTransform(RectTransform* rect);
  void SetOptions(const Options& options) { _options = options; }
  const Options& options() const { return _options; }

  // Whether pages can be shown here (a display and the web engine are available).
  static bool CanShow();

  void Load(const std::string& url);
  const std::string& url() const { return _url; }
  // Shows or hides at once (the transition time is kept for the engines that animate it).
  void Show(float transitionSeconds = 0.4f);
  void Hide(float transitionSeconds = 0.4f);
  bool shown() const { return _shown; }
  // Whether the page has finished loading and drawn at least once.
  bool pageReady() const;

  // A tap at a point of the rectangle, in its own units from its lower-left corner.
  void Tap(float x, float y);

  void OnFrame() override;
  void OnDestroy() override;

 private:
  struct Engine;
  void UpdateImage();
  Options _options;
  RectTransform* _rect = nullptr;  // on this component's own object tree
  Image* _image = nullptr;
  std::string _url;
  bool _shown = false;
  std::unique_ptr<Engine> _engine;
  std::shared_ptr<WebView*> _self;  // what the tap target on the rectangle holds on to
};

}  // namespace eng
