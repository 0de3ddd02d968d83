#pragma once
// The desktop ads service: every load asks the house-ad server (GET <server>/houseads?format=...
// with the request's privacy tag and extras in the query) for its catalogue, picks an ad, fetches
// its icon and reports loaded; a missing or broken server reports a load failure. Ads show as
// overlays of the game (HouseAdOverlay); a rewarded video pays once its countdown runs out.
#include <memory>
#include <string>

#include "platform/ads/ads_sdk.h"

namespace eng::ads {

struct DesktopAdsConfig {
  std::string serverURL;  // base address of the house-ad server
  std::string caFile;     // extra trust anchor for a development server
  float timeoutSeconds = 10;
};

std::unique_ptr<AdsSdk> CreateDesktopAdsSdk(DesktopAdsConfig config);

}  // namespace eng::ads
