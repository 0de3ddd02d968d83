#include "platform/ads/scripted_ads_sdk.h"

namespace eng::ads {

class ScriptedAdsSdk::Banner : public BannerView {
 public:
  Banner(ScriptedAdsSdk& sdk, std::string unit) : _sdk(sdk), _unit(std::move(unit)) { _sdk._banner = this; }
  ~Banner() override {
    if (_sdk._banner == this) _sdk._banner = nullptr;
  }
  void LoadAd(const AdRequest& request) override {
    _sdk.requests.push_back({"banner", _unit, request});
    if (_sdk.script.fillBanner)
      Post([this] { Raise(OnAdLoaded); });
    else
      Post([this] { Raise(OnAdFailedToLoad, std::string("no fill")); });
  }
  void Show() override {
    _shown = true;
    ++_sdk.bannerShows;
  }
  void Hide() override {
    _shown = false;
    ++_sdk.bannerHides;
  }
  bool isShown() const override { return _shown; }

 private:
  ScriptedAdsSdk& _sdk;
  std::string _unit;
  bool _shown = false;
};

class ScriptedAdsSdk::Interstitial : public InterstitialAd {
 public:
  Interstitial(ScriptedAdsSdk& sdk, std::string unit) : _sdk(sdk), _unit(std::move(unit)) {}
  ~Interstitial() override {
    if (_sdk._shownInterstitial == this) {
      _sdk._shownInterstitial = nullptr;
      _sdk._fullScreen = false;
    }
  }
  void LoadAd(const AdRequest& request) override {
    _sdk.requests.push_back({"interstitial", _unit, request});
    if (!_sdk.script.fillInterstitial) return Post([this] { Raise(OnAdFailedToLoad, std::string("no fill")); });
    Post([this] {
      _loaded = true;
      Raise(OnAdLoaded);
    });
  }
  bool IsLoaded() const override { return _loaded; }
  void Show() override {
    if (!_loaded) return;
    _loaded = false;
    ++_sdk.interstitialsShown;
    _sdk._shownInterstitial = this;
    _sdk._fullScreen = true;
    Post([this] { Raise(OnAdOpening); });
  }
  void Close() {
    _sdk._shownInterstitial = nullptr;
    _sdk._fullScreen = false;
    Post([this] { Raise(OnAdClosed); });
  }

 private:
  ScriptedAdsSdk& _sdk;
  std::string _unit;
  bool _loaded = false;
};

class ScriptedAdsSdk::Rewarded : public RewardBasedVideoAd {
 public:
  explicit Rewarded(ScriptedAdsSdk& sdk) : _sdk(sdk) {}
  void LoadAd(const AdRequest& request, const std::string& unitId) override {
    _sdk.requests.push_back({"rewarded", unitId, request});
    if (!_sdk.script.fillRewarded) return Post([this] { Raise(OnAdFailedToLoad, std::string("no fill")); });
    Post([this] {
      _loaded = true;
      Raise(OnAdLoaded);
    });
  }
  bool IsLoaded() const override { return _loaded; }
  void Show() override {
    if (!_loaded) return;
    _loaded = false;
    _showing = true;
    ++_sdk.rewardedShown;
    _sdk._fullScreen = true;
    Post([this] { Raise(OnAdOpening); });
  }
  void Finish(bool watched) {
    if (!_showing) return;
    _showing = false;
    _sdk._fullScreen = false;
    if (watched) Post([this] { Raise(OnAdRewarded, Reward{"coins", 1}); });
    Post([this] { Raise(OnAdClosed); });
  }
  void FailLoad() {
    _loaded = false;
    Post([this] { Raise(OnAdFailedToLoad, std::string("scripted failure")); });
  }

 private:
  ScriptedAdsSdk& _sdk;
  bool _loaded = false, _showing = false;
};

ScriptedAdsSdk::ScriptedAdsSdk() = default;
ScriptedAdsSdk::~ScriptedAdsSdk() = default;

std::unique_ptr<BannerView> ScriptedAdsSdk::CreateBanner(const std::string& unitId, AdSize, AdPosition) {
  return std::make_unique<Banner>(*this, unitId);
}
std::unique_ptr<InterstitialAd> ScriptedAdsSdk::CreateInterstitial(const std::string& unitId) {
  return std::make_unique<Interstitial>(*this, unitId);
}
RewardBasedVideoAd& ScriptedAdsSdk::RewardBasedVideo() {
  if (!_rewarded) _rewarded = std::make_unique<Rewarded>(*this);
  return *_rewarded;
}
void ScriptedAdsSdk::CloseInterstitial() {
  if (_shownInterstitial) _shownInterstitial->Close();
}
void ScriptedAdsSdk::FinishRewardedVideo(bool watched) {
  if (_rewarded) _rewarded->Finish(watched);
}
void ScriptedAdsSdk::FailRewardedVideoLoad() { static_cast<Rewarded&>(RewardBasedVideo()).FailLoad(); }

}  // namespace eng::ads
