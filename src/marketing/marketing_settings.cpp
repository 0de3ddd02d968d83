#include "marketing/marketing_settings.h"

#include <array>

#include "scene/scene_settings.h"
#include "util/string_extension.h"

namespace game {
namespace {

constexpr const char* kSection = "marketing";

template <class T>
T Read(const char* key, T fallback) {
  return SceneSettings::Value<T>(kSection, key, fallback);
}

// An enumeration written by name (or by its number).
int ReadEnum(const char* key, int fallback, std::initializer_list<const char*> names) {
  const auto& section = SceneSettings::Get(kSection);
  auto it = section.find(key);
  if (it == section.end()) return fallback;
  if (it->is_number_integer()) return it->get<int>();
  if (!it->is_string()) return fallback;
  int i = 0;
  for (const char* name : names) {
    if (it->get<std::string>() == name) return i;
    ++i;
  }
  return fallback;
}

// Unit and app ids lose white space and special characters, as the editor does when they are typed.
std::string Id(const char* key) {
  return StringExtension::RemoveSpecialCharacters(StringExtension::RemoveWhiteSpaces(Read<std::string>(key, "")));
}

}  // namespace

MarketingSettings MarketingSettings::FromSceneSettings() {
  MarketingSettings s;
  s.adFeedBaseURL = Read("adFeedBaseURL", s.adFeedBaseURL);
  s.tessalineServerURL = Read("tessalineServerURL", s.tessalineServerURL);
  s.houseAdsURL = Read("houseAdsURL", s.houseAdsURL);
  s.analyticsURL = Read("analyticsURL", s.analyticsURL);
  s.analyticsSiteId = Read("analyticsSiteId", s.analyticsSiteId);
  s.caFile = Read("caFile", s.caFile);
  s.requestTimeoutSeconds = Read("requestTimeoutSeconds", s.requestTimeoutSeconds);
  s.aesKey = Read("aesKey", s.aesKey);
  s.aesIvBase64 = Read("aesIvBase64", s.aesIvBase64);
  s.androidTessalineId = Read("androidTessalineId", s.androidTessalineId);
  s.iOSTessalineId = Read("iOSTessalineId", s.iOSTessalineId);
  s.androidAdmobAppId = Id("androidAdmobAppId");
  s.iOSAdmobAppId = Id("iOSAdmobAppId");
  s.admobBannerAd = Read("admobBannerAd", s.admobBannerAd);
  s.androidAdmobBannerId = Id("androidAdmobBannerId");
  s.iOSAdmobBannerId = Id("iOSAdmobBannerId");
  s.admobInterstitialAd = Read("admobInterstitialAd", s.admobInterstitialAd);
  s.androidAdmobInterstitialId = Id("androidAdmobInterstitialId");
  s.iOSAdmobInterstitialId = Id("iOSAdmobInterstitialId");
  s.admobRewardBasedVideoAd = Read("admobRewardBasedVideoAd", s.admobRewardBasedVideoAd);
  s.androidAdmobRewardBasedVideoId = Id("androidAdmobRewardBasedVideoId");
  s.iOSAdmobRewardBasedVideoId = Id("iOSAdmobRewardBasedVideoId");
  s.secondsUntilNextInterstitial = Read("secondsUntilNextInterstitial", s.secondsUntilNextInterstitial);
  s.admobRewardBasedVideoRewardAmount = Read("admobRewardBasedVideoRewardAmount", s.admobRewardBasedVideoRewardAmount);
  s.adPosition = ReadEnum("adPosition", s.adPosition, {"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"});
  s.crossPromotionType = ReadEnum("crossPromotionType", s.crossPromotionType, {"Bottom", "Left", "Right"});
  s.attributionEnabled = Read("attributionEnabled", s.attributionEnabled);
  s.appGUID = StringExtension::RemoveSpecialCharacters(StringExtension::RemoveWhiteSpaces(Read<std::string>("appGUID", "")));
  return s;
}

}  // namespace game
