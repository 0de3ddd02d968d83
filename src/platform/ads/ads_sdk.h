#pragma once
// The mobile ads service as the game sees it: a banner, interstitials and one shared rewarded
// video, each loaded with a request that carries the privacy tag and extras. Every event is
// delivered on the main thread at the start of a later frame, never from inside a call the game
// makes, so a handler may drop or replace the ad that raised it.
//
// Two services stand behind it: DesktopAdsSdk (house ads from an ad server, shown as overlays of
// the game) and ScriptedAdsSdk (tests decide what loads and what the player does).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace eng::ads {

enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

struct AdSize {
  int width = 320, height = 50;
  static AdSize Banner() { return {}; }  // the standard banner
};

struct AdRequest {
  std::optional<bool> tagForChildDirectedTreatment;
  std::vector<std::pair<std::string, std::string>> extras;  // in the order they were added
};

class AdRequestBuilder {
 public:
  AdRequestBuilder& TagForChildDirectedTreatment(bool tag) {
    _request.tagForChildDirectedTreatment = tag;
    return *this;
  }
  AdRequestBuilder& AddExtra(std::string key, std::string value) {
    _request.extras.emplace_back(std::move(key), std::move(value));
    return *this;
  }
  AdRequest Build() const { return _request; }

 private:
  AdRequest _request;
};

struct Reward {
  std::string type;
  double amount = 0;
};

// Something that raises events. Events are queued and delivered only while the object lives.
class AdObject {
 public:
  AdObject() : _alive(std::make_shared<char>()) {}
  virtual ~AdObject() = default;
  AdObject(const AdObject&) = delete;
  AdObject& operator=(const AdObject&) = delete;

 protected:
  // Queues an event for the start of the next frame; dropped if this object is gone by then.
  void Post(std::function<void()> event);
  // Calls a handler through a copy, so that the handler may replace itself.
  template <class F, class... A>
  static void Raise(const F& handler, A&&... args) {
    if (F copy = handler) copy(std::forward<A>(args)...);
  }
  // The answer to a load request: raises `loaded` or `failed` (with the error) on a later frame.
  // `onLoaded`, when given, runs at once before the loaded event is queued.
  std::function<void(bool ok, const std::string& error)> LoadAnswer(std::function<void()>& loaded,
                                                                    std::function<void(const std::string&)>& failed,
                                                                    std::function<void()> onLoaded = {});

 private:
  std::shared_ptr<char> _alive;
};

class BannerView : public AdObject {
 public:
  std::function<void()> OnAdLoaded, OnAdOpening, OnAdClosed;
  std::function<void(const std::string&)> OnAdFailedToLoad;

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual bool isShown() const = 0;
};

class InterstitialAd : public AdObject {
 public:
  std::function<void()> OnAdLoaded, OnAdOpening, OnAdClosed, OnAdLeavingApplication;
  std::function<void(const std::string&)> OnAdFailedToLoad;

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

class RewardBasedVideoAd : public AdObject {
 public:
  std::function<void()> OnAdLoaded, OnAdOpening, OnAdClosed, OnAdLeavingApplication;
  std::function<void(const Reward&)> OnAdRewarded;
  std::function<void(const std::string&)> OnAdFailedToLoad;

  virtual void LoadAd(const AdRequest& request, const std::string& unitId) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;
  virtual void Initialize(const std::string& appId) = 0;
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
  // The one rewarded-video object of the service.
  virtual RewardBasedVideoAd& RewardBasedVideo() = 0;
  // Whether a full-screen ad covers the game.
  virtual bool fullScreenAdShowing() const = 0;
};

// Delivers the queued events; the engine calls it at the start of every frame.
void DeliverAdEvents();

}  // namespace eng::ads
