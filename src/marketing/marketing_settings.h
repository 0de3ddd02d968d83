#pragma once
// The editor-set values of the marketing services: assets/settings/marketing.json. Every key of
// the section is read here and nowhere else.
#include <string>

namespace game {

struct MarketingSettings {
  // Servers. Every address is loopback by default (the development server, scripts/devserver).
  std::string adFeedBaseURL = "https://127.0.0.1:8443/ad?d={dataobject}&p=u&size=320x50&type=0";
  std::string tessalineServerURL = "https://127.0.0.1:8443";
  std::string houseAdsURL = "https://127.0.0.1:8443";
  std::string analyticsURL = "https://127.0.0.1:8443/matomo.php";
  int analyticsSiteId = 1;
  std::string caFile;  // an extra certificate to trust (the development server's); relative to the working folder
  float requestTimeoutSeconds = 10;

  // The custom banner feed's cipher.
  std::string aesKey;
  std::string aesIvBase64;

  // Ads.
  int androidTessalineId = 0, iOSTessalineId = 0;
  std::string androidAdmobAppId, iOSAdmobAppId;
  bool admobBannerAd = true;
  std::string androidAdmobBannerId, iOSAdmobBannerId;
  bool admobInterstitialAd = true;
  std::string androidAdmobInterstitialId, iOSAdmobInterstitialId;
  bool admobRewardBasedVideoAd = true;
  std::string androidAdmobRewardBasedVideoId, iOSAdmobRewardBasedVideoId;
  float secondsUntilNextInterstitial = 120;
  int admobRewardBasedVideoRewardAmount = 20;
  int adPosition = 1;  // Bottom; the names Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center

  // Cross promotion: the edge the tile sits at (Bottom, Left, Right).
  int crossPromotionType = 0;

  // Install attribution.
  bool attributionEnabled = true;
  std::string appGUID;

  static MarketingSettings FromSceneSettings();
};

}  // namespace game
