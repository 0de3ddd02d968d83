/*
 * Serves banners, interstitials and rewarded videos on desktop from a catalogue of house ads
 * fetched over HTTP. Each ad object owns a HouseAdLoader that fetches the catalogue, picks one ad
 * and then its icon; showing hands that ad to the shared HouseAdOverlay. The overlay's callbacks
 * come back to the ad object, which queues them with Post, so the game hears of them on a later
 * frame. Ad objects keep a reference to the configuration inside the SDK object, so that object
 * must outlive them.
 */
#include "platform/ads/desktop_ads_sdk.h"

#include <random>

#include <nlohmann/json.hpp>

#include "platform/ads/house_ad.h"
#include "platform/ads/house_ad_overlay.h"
#include "platform/core/engine.h"
#include "platform/device/device.h"
#include "platform/net/http_image.h"
#include "platform/net/http_system.h"
#include "platform/net/url_escape.h"

namespace eng::ads {
namespace {

// Upper limits on the size of an answer: 256 KiB for the catalogue and 1 MiB for an icon.
constexpr std::size_t kCatalogueMaxBytes = 256 << 10;
constexpr std::size_t kIconMaxBytes = 1 << 20;

// Takes "#" and six hex digits: "#ff8000" gives red 1, green 128/255 (about 0.5) and blue 0. stoul
// throws when it finds no number to read, and the catch turns that into the fallback.
Color ParseColour(const std::string& hex, Color fallback) {
  if (hex.size() != 7 || hex[0] != '#') return fallback;
  try {
    const unsigned long v = std::stoul(hex.substr(1), nullptr, 16);
    return {static_cast<float>((v >> 16) & 0xff) / 255.0f, static_cast<float>((v >> 8) & 0xff) / 255.0f,
            static_cast<float>(v & 0xff) / 255.0f, 1};
  } catch (...) {
    return fallback;
  }
}

// Loads one house ad: the catalogue, then the chosen ad's icon.
class HouseAdLoader {
 public:
  using Done = std::function<void(bool ok, const std::string& error)>;

  HouseAdLoader(const DesktopAdsConfig& config, std::string format)
      : _config(config), _format(std::move(format)), _chooser(std::random_device{}()) {}

  // Drops the ad held so far at once, so ad() is null until the new answer is complete, and stays
  // null if the load fails.
  void Load(const std::string& unitId, const AdRequest& request, Done done) {
    _ad.reset();
    _done = std::move(done);
    std::string url = _config.serverURL + "/houseads?format=" + _format + "&unit=" + EscapeURL(unitId);
    // An unset tag is left out of the query, which keeps "not stated" distinct from "0".
    if (request.tagForChildDirectedTreatment) url += std::string("&child=") + (*request.tagForChildDirectedTreatment ? "1" : "0");
    for (const auto& [key, value] : request.extras) url += "&" + EscapeURL(key) + "=" + EscapeURL(value);
    HttpRequest r;
    r.url = url;
    r.caFile = _config.caFile;
    r.timeoutSeconds = _config.timeoutSeconds;
    r.maxBytes = kCatalogueMaxBytes;
    // An icon still under way belongs to the earlier load; its answer would call Ready and report
    // the old ad to the new load's callback.
    _icon.Cancel();
    _list = Http().Send(std::move(r), [this](const HttpResponse& response) { OnCatalogue(response); });
  }

  const HouseAd* ad() const { return _ad.get(); }
  void Consume() { _ad.reset(); }

 private:
  void Finish(bool ok, const std::string& error) {
    // Moved to a local before the call, so that the callback may start another Load and set _done
    // again.
    if (auto done = std::move(_done)) done(ok, error);
  }
  void OnCatalogue(const HttpResponse& response) {
    if (!response.ok()) return Finish(false, response.errorText);
    // With exceptions turned off, a body that is not JSON gives a discarded value, which is no
    // object and so ends as "no fill" below.
    auto json = nlohmann::json::parse(response.body, nullptr, false);
    if (!json.is_object() || !json.contains("ads") || !json["ads"].is_array() || json["ads"].empty())
      return Finish(false, "no fill");
    const auto& ads = json["ads"];
    // Drawn apart from the game's shared generator: an answer that arrives a frame sooner or later
    // must not change what the rest of the run draws.
    std::uniform_int_distribution<std::size_t> choose(0, std::min<std::size_t>(ads.size(), 100) - 1);
    const auto& pick = ads[choose(_chooser)];
    if (!pick.is_object()) return Finish(false, "malformed ad");
    auto ad = std::make_unique<HouseAd>();
    // A missing key or a value that is not a string gives the fallback; text is cut to 80 bytes.
    auto text = [&](const char* key, const std::string& fallback) {
      auto it = pick.find(key);
      return it != pick.end() && it->is_string() ? it->get<std::string>().substr(0, 80) : fallback;
    };
    ad->title = text("title", "");
    ad->body = text("body", "");
    ad->cta = text("cta", ad->cta);
    ad->url = text("url", "");
    ad->colour = ParseColour(text("colour", ""), ad->colour);
    // Read from the catalogue itself, not from the chosen ad, and held between 1 and 30 seconds:
    // 45 becomes 30.
    if (auto it = json.find("rewardSeconds"); it != json.end() && it->is_number())
      ad->rewardSeconds = std::clamp(it->get<float>(), 1.0f, 30.0f);
    if (ad->title.empty()) return Finish(false, "malformed ad");
    const std::string icon = text("iconURL", "");
    // Kept apart from _ad until the icon request has ended, so ad() does not offer a half-loaded
    // ad.
    _pending = std::move(ad);
    if (icon.empty()) return Ready();
    HttpRequest r;
    r.url = icon;
    r.caFile = _config.caFile;
    r.timeoutSeconds = _config.timeoutSeconds;
    r.maxBytes = kIconMaxBytes;
    _icon = SendImageRequest(Http(), std::move(r), {512, 512}, [this](const HttpResponse&, TexturePtr texture) {
      _pending->icon = std::move(texture);  // an ad without its icon still shows
      Ready();
    });
  }
  void Ready() {
    _ad = std::move(_pending);
    Finish(true, {});
  }

  const DesktopAdsConfig& _config;
  std::string _format;
  std::minstd_rand _chooser;  // which of the catalogue's ads to show
  std::unique_ptr<HouseAd> _pending, _ad;
  Done _done;
  HttpHandle _list, _icon;
};

void OpenAdPage(const HouseAd& ad) {
  if (!ad.url.empty()) Device::OpenURL(ad.url);
}

// _shown records what the game wants, not what is on screen. Show before the ad has arrived
// displays nothing yet; the load's callback presents it later.
class DesktopBanner : public BannerView {
 public:
  DesktopBanner(const DesktopAdsConfig& config, std::string unit, AdPosition position)
      : _loader(config, "banner"), _unit(std::move(unit)), _position(position) {}
  // The click callback given to the overlay captures this object, so the banner is taken down
  // before it goes.
  ~DesktopBanner() override { Hide(); }
  void LoadAd(const AdRequest& request) override {
    // A banner on screen refreshes in place.
    _loader.Load(_unit, request, LoadAnswer(OnAdLoaded, OnAdFailedToLoad, [this] {
                   if (_shown) Present();
                 }));
  }
  void Show() override {
    _shown = true;
    Present();
  }
  void Hide() override {
    _shown = false;
    if (auto* overlay = HouseAdOverlay::Current()) overlay->HideBanner();
  }
  // False during a refresh, since Load drops the old ad before the new one comes.
  bool isShown() const override { return _shown && _loader.ad(); }

 private:
  void Present() {
    const HouseAd* ad = _loader.ad();
    if (!ad) return;
    HouseAdOverlay::Get().ShowBanner(*ad, _position, [this] {
      // Looks the ad up at the click, because a refresh may have replaced or dropped the one
      // presented.
      if (const HouseAd* a = _loader.ad()) OpenAdPage(*a);
      Post([this] { Raise(OnAdOpening); });
    });
  }
  HouseAdLoader _loader;
  std::string _unit;
  AdPosition _position;
  bool _shown = false;
};

// Shared by interstitials and rewarded videos: a loaded ad shown full screen once.
class FullScreenAd {
 public:
  FullScreenAd(const DesktopAdsConfig& config, const char* format) : _loader(config, format) {}
  HouseAdLoader& loader() { return _loader; }
  // An ad loaded while another is on screen counts as loaded only once that one closes.
  bool loaded() const { return _loader.ad() != nullptr && !_showing; }
  bool showing() const { return _showing; }
  // Shows the loaded ad; false when none is loaded.
  bool Show(HouseAdOverlay::FullScreenKind kind, HouseAdOverlay::FullScreenCallbacks callbacks) {
    if (!loaded()) return false;
    // Copied first, because Consume destroys the loader's ad. Each load is thus good for one
    // showing.
    HouseAd ad = *_loader.ad();
    _loader.Consume();
    _showing = true;
    auto closed = std::move(callbacks.closed);
    // _showing is cleared before the caller's own callback runs, so that callback already finds
    // the ad closed.
    callbacks.closed = [this, closed] {
      _showing = false;
      if (closed) closed();
    };
    callbacks.clicked = [ad, clicked = std::move(callbacks.clicked)] {
      OpenAdPage(ad);
      if (clicked) clicked();
    };
    HouseAdOverlay::Get().ShowFullScreen(ad, kind, std::move(callbacks));
    return true;
  }

 private:
  HouseAdLoader _loader;
  bool _showing = false;
};

class DesktopInterstitial : public InterstitialAd {
 public:
  DesktopInterstitial(const DesktopAdsConfig& config, std::string unit) : _ad(config, "interstitial"), _unit(std::move(unit)) {}
  // The overlay's callbacks capture this object, so an ad still on screen is closed here. Events
  // still queued are dropped with the object.
  ~DesktopInterstitial() override {
    if (_ad.showing())
      if (auto* overlay = HouseAdOverlay::Current()) overlay->ClickFullScreenClose();
  }
  void LoadAd(const AdRequest& request) override {
    _ad.loader().Load(_unit, request, LoadAnswer(OnAdLoaded, OnAdFailedToLoad));
  }
  bool IsLoaded() const override { return _ad.loaded(); }
  void Show() override {
    HouseAdOverlay::FullScreenCallbacks callbacks;
    callbacks.clicked = [this] { Post([this] { Raise(OnAdLeavingApplication); }); };
    callbacks.closed = [this] { Post([this] { Raise(OnAdClosed); }); };
    // OnAdOpening is queued only if an ad was really shown; Show without a loaded ad raises
    // nothing.
    if (_ad.Show(HouseAdOverlay::FullScreenKind::Interstitial, std::move(callbacks))) Post([this] { Raise(OnAdOpening); });
  }
  bool showing() const { return _ad.showing(); }

 private:
  FullScreenAd _ad;
  std::string _unit;
};

class DesktopRewarded : public RewardBasedVideoAd {
 public:
  explicit DesktopRewarded(const DesktopAdsConfig& config) : _ad(config, "rewarded") {}
  void LoadAd(const AdRequest& request, const std::string& unitId) override {
    // A load requested during a showing is ignored and raises neither a loaded nor a failed event.
    if (_ad.showing()) return;
    _ad.loader().Load(unitId, request, LoadAnswer(OnAdLoaded, OnAdFailedToLoad));
  }
  bool IsLoaded() const override { return _ad.loaded(); }
  void Show() override {
    HouseAdOverlay::FullScreenCallbacks callbacks;
    callbacks.clicked = [this] { Post([this] { Raise(OnAdLeavingApplication); }); };
    // The reward has its own callback, apart from closing, so OnAdClosed alone does not mean that
    // the player earned it.
    callbacks.rewarded = [this] { Post([this] { Raise(OnAdRewarded, Reward{"coins", 1}); }); };
    callbacks.closed = [this] { Post([this] { Raise(OnAdClosed); }); };
    if (_ad.Show(HouseAdOverlay::FullScreenKind::Rewarded, std::move(callbacks))) Post([this] { Raise(OnAdOpening); });
  }
  bool showing() const { return _ad.showing(); }

 private:
  FullScreenAd _ad;
};

class DesktopAdsSdk : public AdsSdk {
 public:
  explicit DesktopAdsSdk(DesktopAdsConfig config) : _config(std::move(config)) {}
  void Initialize(const std::string&) override {}
  std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize, AdPosition position) override {
    return std::make_unique<DesktopBanner>(_config, unitId, position);
  }
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override {
    return std::make_unique<DesktopInterstitial>(_config, unitId);
  }
  // Created on first use and kept, so handlers set on it stay in place across loads.
  RewardBasedVideoAd& RewardBasedVideo() override {
    if (!_rewarded) _rewarded = std::make_unique<DesktopRewarded>(_config);
    return *_rewarded;
  }
  bool fullScreenAdShowing() const override {
    auto* overlay = HouseAdOverlay::Current();
    return overlay && overlay->fullScreenShown();
  }

 private:
  // Declared before _rewarded, so it is destroyed after the ad that refers to it.
  DesktopAdsConfig _config;
  std::unique_ptr<DesktopRewarded> _rewarded;
};

}  // namespace

std::unique_ptr<AdsSdk> CreateDesktopAdsSdk(DesktopAdsConfig config) { return std::make_unique<DesktopAdsSdk>(std::move(config)); }

}  // namespace eng::ads
