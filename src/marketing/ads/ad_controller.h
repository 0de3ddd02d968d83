#pragma once
// The game's advertising service: the banner (the ad server's custom banner in a web view when it
// answered and privacy allows, else the ads service's banner), interstitials behind their gates
// (switch, ads off, ads-delay counter, cooldown, reachability), and rewarded videos that pay coins,
// an hour without ads or the continuation of the run. Every request carries the privacy extras of
// the player's age range; music and effects are silenced while a full-screen ad shows.
#include <functional>
#include <memory>
#include <string>

#include "marketing/marketing_settings.h"
#include "platform/ads/ads_sdk.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/routine.h"
#include "platform/net/http_client.h"

namespace eng {
class CanvasScaler;
class GameObject;
class RectTransform;
class WebView;
}  // namespace eng

namespace game {

// A text ad record the ad platform can describe; held, not used.
struct AdText {
  std::string keyword, destUrl;
};

class AdController : public eng::ComponentOf<AdController> {
 public:
  enum class RewardBasedVideoAdType { Currency = 0, AdsTemporarilyDisabled = 1, GameContinue = 2 };
  using AdPosition = eng::ads::AdPosition;

  static inline AdController* Instance = nullptr;
  static constexpr const char* kDateFormat = "MM/dd/yyyy hh:mm:ss tt";

  // The ads service the controller creates at set-up; tests put a scripted one in its place.
  using SdkFactory = std::function<std::unique_ptr<eng::ads::AdsSdk>(const MarketingSettings&)>;
  static void SetSdkFactory(SdkFactory factory);

  AdController() = default;
  explicit AdController(MarketingSettings settings) : _settings(std::move(settings)) {}
  AdController(const AdController& other);

  // Scene content: the ad canvas's scaler, the custom banner's object, and the web view on this
  // object (set by the scene builder before the object is first active).
  void SetSceneObjects(eng::CanvasScaler* scaler, eng::GameObject* customBannerObject, eng::WebView* webView);

  void Setup();
  void SetupAdmob();
  void DisplayBanner();
  void HideBanner();
  void DisplayInterstitial();
  void HideInterstitial();
  void DisplayRewardBasedVideo(RewardBasedVideoAdType type);
  bool IsRewardBasedVideoAdLoaded() const;
  void CheckInternetConnectionAndRequest();
  void HideAllAds();
  void AdsTemporarilyDisabled();
  void CustomBannerPrivacyCheck();
  void SetAndroidTessalineId(int id) { _androidTessalineId = id; }
  void SetAdmobRewardBasedVideoRewardAmount(int amount) { _admobRewardBasedVideoRewardAmount = amount; }

  // The custom banner feed.
  std::string GetQueryStringParameter() const;
  std::string EncryptAes(const std::string& queryString) const;  // empty when the key or IV is unusable
  std::string GetFeedURL();
  void SetCustomAdPosition();
  void UpdateAdCanvasScalar();

  bool CustomAdDisplaying() const { return _customAdDisplaying; }
  bool CustomAdInitialized() const { return _customAdInitialized; }
  const std::string& FeedURL() const { return _feedURL; }
  bool InterstitialReady() const { return _interstitialReady; }
  int AndroidTessalineId() const { return _androidTessalineId; }
  int IOSTessalineId() const { return _iOSTessalineId; }
  // The id of the platform the game runs on (the Android one on the desktop).
  int TessalineId() const;
  const std::string& AndroidAdmobAppId() const { return _androidAdmobAppId; }
  const std::string& IOSAdmobAppId() const { return _iOSAdmobAppId; }
  bool AdmobBannerAd() const { return _admobBannerAd; }
  const std::string& AndroidAdmobBannerId() const { return _androidAdmobBannerId; }
  const std::string& IOSAdmobBannerId() const { return _iOSAdmobBannerId; }
  bool AdmobInterstitialAd() const { return _admobInterstitialAd; }
  const std::string& AndroidAdmobInterstitialId() const { return _androidAdmobInterstitialId; }
  const std::string& IOSAdmobInterstitialId() const { return _iOSAdmobInterstitialId; }
  bool AdmobRewardBasedVideoAd() const { return _admobRewardBasedVideoAd; }
  const std::string& AndroidAdmobRewardBasedVideoId() const { return _androidAdmobRewardBasedVideoId; }
  const std::string& IOSAdmobRewardBasedVideoId() const { return _iOSAdmobRewardBasedVideoId; }
  int AdmobRewardBasedVideoRewardAmount() const { return _admobRewardBasedVideoRewardAmount; }
  eng::ads::AdsSdk* Sdk() const { return _sdk.get(); }
  const MarketingSettings& Settings() const { return _settings; }

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void RequestBanner();
  void RequestInterstitial();
  void RequestRewardBasedVideo();
  eng::ads::AdRequest PrivacyRequest() const;
  eng::Routine NextInterstitialTimer();
  static bool CustomBannerAllowed();
  void RequestFeedOnceAllowed();
  void OnFeedAnswer(const eng::HttpResponse& response);
  void ShowCustomBanner(bool show);
  bool Internet() const;
  const std::string& PlatformId(const std::string& android, const std::string& iOS) const;

  void HandleBannerLoaded() { _bannerViewIsLoaded = true; }
  void HandleBannerOpened() {}
  void HandleBannerClosed() {}
  void HandleOnAdLeftApplication() {}
  void HandleInterstitialClosed();
  void HandleRewardBasedVideoRewarded();
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLeftApplication() {}
  void HandleRewardBasedVideoFailedToLoad();

  MarketingSettings _settings;
  RewardBasedVideoAdType _rewardBasedVideoAdType = RewardBasedVideoAdType::Currency;
  bool _rewardBasedVideoAdGameContinueRewarded = false;
  eng::CanvasScaler* _advertismentCanvasScaler = nullptr;  // the scene objects below live under this object
  AdPosition _adPosition = AdPosition::Bottom;
  eng::GameObject* _customBannerAdvertisementObject = nullptr;
  eng::RectTransform* _customBannerAdvertisementRectTransform = nullptr;
  eng::WebView* _customBannerAdvertisementWebView = nullptr;
  std::string _aesKey, _aesIvBase64, _feedBaseURL;
  bool _customAdInitialized = false;
  bool _customAdDisplaying = false;
  std::string _feedURL;
  int _androidTessalineId = 0, _iOSTessalineId = 0;
  std::string _androidAdmobAppId, _iOSAdmobAppId;
  bool _admobBannerAd = true;
  std::string _androidAdmobBannerId, _iOSAdmobBannerId;
  bool _admobInterstitialAd = true;
  bool _interstitialReady = true;
  float _secondsUntilNextInterstitial = 120;
  std::string _androidAdmobInterstitialId, _iOSAdmobInterstitialId;
  bool _admobRewardBasedVideoAd = true;
  std::string _androidAdmobRewardBasedVideoId, _iOSAdmobRewardBasedVideoId;
  int _admobRewardBasedVideoRewardAmount = 20;
  AdText _adText;
  std::unique_ptr<eng::ads::AdsSdk> _sdk;
  std::unique_ptr<eng::ads::BannerView> _bannerView;
  std::unique_ptr<eng::ads::InterstitialAd> _interstitialAd;
  eng::ads::RewardBasedVideoAd* _rewardBasedVideoAd = nullptr;  // owned by _sdk
  bool _bannerViewIsLoaded = false;
  eng::Vector2 _bannerAnchorPivotTop{0.5f, 1}, _bannerAnchorPivotTopLeft{0, 1}, _bannerAnchorPivotTopRight{1, 1},
      _bannerAnchorPivotBottom{0.5f, 0}, _bannerAnchorPivotBottomLeft{0, 0}, _bannerAnchorPivotBottomRight{1, 0},
      _bannerAnchorPivotCenter{0.5f, 0.5f};
  eng::HttpHandle _feedRequest;
  bool _feedRequested = false;
  bool _fullScreenAudioStopped = false;
  bool _followWindow = false;  // the desktop's ad canvas follows the window's size
};

}  // namespace game
