#pragma once
// An ads service for tests: it records every call, loads or fails as the script says, and lets
// the test play the player's part (watch a video to the end, close it early, close an interstitial).
#include <string>
#include <vector>

#include "platform/ads/ads_sdk.h"

namespace eng::ads {

class ScriptedAdsSdk : public AdsSdk {
 public:
  struct Script {
    bool fillBanner = true, fillInterstitial = true, fillRewarded = true;
  };
  struct LoggedRequest {
    std::string kind;  // banner, interstitial, rewarded
    std::string unitId;
    AdRequest request;
  };

  ScriptedAdsSdk();
  ~ScriptedAdsSdk() override;

  Script script;
  std::vector<std::string> initializedWith;
  std::vector<LoggedRequest> requests;
  int interstitialsShown = 0, rewardedShown = 0, bannerShows = 0, bannerHides = 0;

  void Initialize(const std::string& appId) override { initializedWith.push_back(appId); }
  std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
  RewardBasedVideoAd& RewardBasedVideo() override;
  bool fullScreenAdShowing() const override { return _fullScreen; }

  // The player's part. Each raises its events on the next frame.
  void CloseInterstitial();                 // the shown interstitial is closed
  void FinishRewardedVideo(bool watched);   // watched to the end (rewarded, then closed) or closed early
  void FailRewardedVideoLoad();             // the rewarded video reports a load failure

  // The banner the controller holds (null when none), to read whether it is shown.
  BannerView* banner() const { return _banner; }

 private:
  template <class Base>
  class ScriptedAd;
  class Banner;
  class Interstitial;
  class Rewarded;
  template <class Base>
  friend class ScriptedAd;
  friend class Banner;
  friend class Interstitial;
  friend class Rewarded;
  BannerView* _banner = nullptr;
  Interstitial* _shownInterstitial = nullptr;
  std::unique_ptr<Rewarded> _rewarded;
  bool _fullScreen = false;
};

}  // namespace eng::ads
