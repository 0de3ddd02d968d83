/*
 * Maps the "marketing" section of the settings onto MarketingSettings through a table that pairs
 * each key with a member, its kind and its permitted range. FromSceneSettings reads the table and
 * then cleans the ids, so callers receive them already stripped.
 */
#include "marketing/marketing_settings.h"

#include <array>

#include "settings/scene_settings.h"
#include "util/string_extension.h"

namespace game {
namespace {

using Settings = MarketingSettings;
// The position in the array is the number stored in the int member, so the order is part of the
// meaning: "Bottom" is 1, the default of adPosition.
constexpr std::array<std::string_view, 7> kAdPositionNames{"Top", "Bottom", "TopLeft", "TopRight", "BottomLeft", "BottomRight", "Center"};
// Same order as UIMarketingController::CrossPromotionType: Bottom 0, Left 1, Right 2. Reordering
// one without the other would put the tile at the wrong edge.
constexpr std::array<std::string_view, 3> kCrossPromotionNames{"Bottom", "Left", "Right"};
constexpr bool kMayBeEmpty = true;

// A new setting needs both a member in the struct and an entry here, as a member without an entry
// is not read from the file. Texts marked kMayBeEmpty are optional values such as ids and the
// certificate file; the server addresses lack the mark.
const settings::Section<Settings> kMarketingSettings{"marketing", {{
    settings::Text("adFeedBaseURL", &Settings::adFeedBaseURL),
    settings::Text("tessalineServerURL", &Settings::tessalineServerURL),
    settings::Text("houseAdsURL", &Settings::houseAdsURL),
    settings::Text("analyticsURL", &Settings::analyticsURL),
    settings::Number("analyticsSiteId", &Settings::analyticsSiteId, settings::AtLeast(1)),
    settings::Text("caFile", &Settings::caFile, kMayBeEmpty),
    settings::Number("requestTimeoutSeconds", &Settings::requestTimeoutSeconds, settings::Between(0.1, 120)),
    settings::Text("aesKey", &Settings::aesKey, kMayBeEmpty),
    settings::Text("aesIvBase64", &Settings::aesIvBase64, kMayBeEmpty),
    settings::Number("androidTessalineId", &Settings::androidTessalineId, settings::AtLeast(0)),
    settings::Number("iOSTessalineId", &Settings::iOSTessalineId, settings::AtLeast(0)),
    settings::Text("androidAdmobAppId", &Settings::androidAdmobAppId, kMayBeEmpty),
    settings::Text("iOSAdmobAppId", &Settings::iOSAdmobAppId, kMayBeEmpty),
    settings::Flag("admobBannerAd", &Settings::admobBannerAd),
    settings::Text("androidAdmobBannerId", &Settings::androidAdmobBannerId, kMayBeEmpty),
    settings::Text("iOSAdmobBannerId", &Settings::iOSAdmobBannerId, kMayBeEmpty),
    settings::Flag("admobInterstitialAd", &Settings::admobInterstitialAd),
    settings::Text("androidAdmobInterstitialId", &Settings::androidAdmobInterstitialId, kMayBeEmpty),
    settings::Text("iOSAdmobInterstitialId", &Settings::iOSAdmobInterstitialId, kMayBeEmpty),
    settings::Flag("admobRewardBasedVideoAd", &Settings::admobRewardBasedVideoAd),
    settings::Text("androidAdmobRewardBasedVideoId", &Settings::androidAdmobRewardBasedVideoId, kMayBeEmpty),
    settings::Text("iOSAdmobRewardBasedVideoId", &Settings::iOSAdmobRewardBasedVideoId, kMayBeEmpty),
    settings::Number("secondsUntilNextInterstitial", &Settings::secondsUntilNextInterstitial, settings::AtLeast(0)),
    settings::Number("admobRewardBasedVideoRewardAmount", &Settings::admobRewardBasedVideoRewardAmount, settings::AtLeast(0)),
    settings::Enum("adPosition", &Settings::adPosition, kAdPositionNames),
    settings::Enum("crossPromotionType", &Settings::crossPromotionType, kCrossPromotionNames),
    settings::Flag("attributionEnabled", &Settings::attributionEnabled),
    settings::Text("appGUID", &Settings::appGUID, kMayBeEmpty),
}}};

// Ids lose white space and special characters, as the editor does when they are typed.
void CleanId(std::string& id) {
  id = StringExtension::RemoveSpecialCharacters(StringExtension::RemoveWhiteSpaces(id));
}

}  // namespace

MarketingSettings MarketingSettings::FromSceneSettings() {
  MarketingSettings s = kMarketingSettings.Read();
  // The pointers refer to the local copy, so the ids are cleaned in place before it is returned.
  // Addresses, the certificate path and the cipher texts are left out because punctuation belongs
  // to their values; Base64, for one, uses '+', '/' and '='.
  for (std::string* id : {&s.androidAdmobAppId, &s.iOSAdmobAppId, &s.androidAdmobBannerId, &s.iOSAdmobBannerId,
                          &s.androidAdmobInterstitialId, &s.iOSAdmobInterstitialId, &s.androidAdmobRewardBasedVideoId,
                          &s.iOSAdmobRewardBasedVideoId, &s.appGUID})
    CleanId(*id);
  return s;
}

}  // namespace game
