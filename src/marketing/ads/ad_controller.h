#pragma once
// Interface used by the screens; the ad service's behaviour is built in ad_controller.cpp. The
// bodies below are stand-ins until then: no ad ever loads, so no video is offered and nothing is
// shown.
#include "platform/core/component.h"

namespace game {

class AdController : public eng::ComponentOf<AdController> {
 public:
  enum class RewardBasedVideoAdType { Currency = 0, AdsTemporarilyDisabled = 1, GameContinue = 2 };

  static inline AdController* Instance = nullptr;

  void SetupAdmob() {}
  void DisplayBanner() {}
  void HideBanner() {}
  void DisplayInterstitial() {}
  void HideInterstitial() {}
  void DisplayRewardBasedVideo(RewardBasedVideoAdType /*type*/) {}
  bool IsRewardBasedVideoAdLoaded() const { return false; }
  void CheckInternetConnectionAndRequest() {}
  void HideAllAds() {}
  void AdsTemporarilyDisabled() {}
  void CustomBannerPrivacyCheck() {}
  bool CustomAdDisplaying() const { return false; }
  int AdmobRewardBasedVideoRewardAmount() const { return _admobRewardBasedVideoRewardAmount; }
  void SetAdmobRewardBasedVideoRewardAmount(int amount) { _admobRewardBasedVideoRewardAmount = amount; }

  void OnCreate() override { eng::ClaimInstance(Instance, this); }
  void OnDestroy() override { eng::ReleaseInstance(Instance, this); }

 private:
  int _admobRewardBasedVideoRewardAmount = 20;
};

}  // namespace game
