/*
 * Plays an ads service without any real ads: the script's flags decide whether a load fills, and
 * the test stands in for the player. Each ad reports to the ScriptedAdsSdk that made it, which
 * holds the request log, the counters and the full-screen flag, so that object must outlive its
 * ads. State changes at once while the events are posted for later, so a test has to let a frame
 * pass before it sees them.
 */
#include "platform/ads/scripted_ads_sdk.h"

namespace eng::ads {

// What every scripted ad shares: a load is logged and, on the next frame, fills or fails as the
// script says for its kind; a full-screen ad shows only once loaded and covers the game until the
// player's part closes it.
template <class Base>
class ScriptedAdsSdk::ScriptedAd : public Base {
 protected:
  ScriptedAd(ScriptedAdsSdk& sdk, const char* kind) : _sdk(sdk), _kind(kind) {}
  // The fill flag is read when the load is asked for, so changing the script afterwards does not
  // alter a load under way. Loads that will fail are logged too.
  void Load(const AdRequest& request, const std::string& unitId, bool fill) {
    _sdk.requests.push_back({_kind, unitId, request});
    if (!fill) return this->Post([this] { this->Raise(this->OnAdFailedToLoad, std::string("no fill")); });
    this->Post([this] {
      _loaded = true;
      this->Raise(this->OnAdLoaded);
    });
  }
  // Showing uses up the load: a second Show without a new load returns false and is not counted.
  bool ShowFullScreen(int& shownCount) {
    if (!_loaded) return false;
    _loaded = false;
    ++shownCount;
    _sdk._fullScreen = true;
    this->Post([this] { this->Raise(this->OnAdOpening); });
    return true;
  }
  void CloseFullScreen() {
    _sdk._fullScreen = false;
    this->Post([this] { this->Raise(this->OnAdClosed); });
  }

  ScriptedAdsSdk& _sdk;
  const char* _kind;
  bool _loaded = false;
};

class ScriptedAdsSdk::Banner : public ScriptedAd<BannerView> {
 public:
  Banner(ScriptedAdsSdk& sdk, std::string unit) : ScriptedAd(sdk, "banner"), _unit(std::move(unit)) { _sdk._banner = this; }
  // A newer banner may have registered already, so only the banner still on record clears the
  // pointer.
  ~Banner() override {
    if (_sdk._banner == this) _sdk._banner = nullptr;
  }
  void LoadAd(const AdRequest& request) override { Load(request, _unit, _sdk.script.fillBanner); }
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
  std::string _unit;
  bool _shown = false;
};

class ScriptedAdsSdk::Interstitial : public ScriptedAd<InterstitialAd> {
 public:
  Interstitial(ScriptedAdsSdk& sdk, std::string unit) : ScriptedAd(sdk, "interstitial"), _unit(std::move(unit)) {}
  // Destroying a shown interstitial lifts the full-screen flag but raises no closed event.
  ~Interstitial() override {
    if (_sdk._shownInterstitial == this) {
      _sdk._shownInterstitial = nullptr;
      _sdk._fullScreen = false;
    }
  }
  void LoadAd(const AdRequest& request) override { Load(request, _unit, _sdk.script.fillInterstitial); }
  bool IsLoaded() const override { return _loaded; }
  void Show() override {
    if (ShowFullScreen(_sdk.interstitialsShown)) _sdk._shownInterstitial = this;
  }
  void Close() {
    _sdk._shownInterstitial = nullptr;
    CloseFullScreen();
  }

 private:
  std::string _unit;
};

class ScriptedAdsSdk::Rewarded : public ScriptedAd<RewardBasedVideoAd> {
 public:
  explicit Rewarded(ScriptedAdsSdk& sdk) : ScriptedAd(sdk, "rewarded") {}
  void LoadAd(const AdRequest& request, const std::string& unitId) override { Load(request, unitId, _sdk.script.fillRewarded); }
  bool IsLoaded() const override { return _loaded; }
  // ShowFullScreen comes first so that it runs each time. Keeping the old value means a refused
  // Show during playback does not end the video.
  void Show() override { _showing = ShowFullScreen(_sdk.rewardedShown) || _showing; }
  void Finish(bool watched) {
    if (!_showing) return;
    _showing = false;
    // The reward is posted ahead of the closed event.
    if (watched) Post([this] { Raise(OnAdRewarded, Reward{"coins", 1}); });
    CloseFullScreen();
  }
  // Drops a video already loaded and logs no request.
  void FailLoad() {
    _loaded = false;
    Post([this] { Raise(OnAdFailedToLoad, std::string("scripted failure")); });
  }

 private:
  bool _showing = false;
};

ScriptedAdsSdk::ScriptedAdsSdk() = default;
// Defaulted here because destroying the unique_ptr needs the complete Rewarded type.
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
// Creates the video object if there is none yet, whereas FinishRewardedVideo then does nothing.
void ScriptedAdsSdk::FailRewardedVideoLoad() { static_cast<Rewarded&>(RewardBasedVideo()).FailLoad(); }

}  // namespace eng::ads
