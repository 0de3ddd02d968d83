#pragma once
// A house ad as the desktop ads service shows it: what the ad server's catalogue describes, with
// its icon downloaded.
#include <string>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace eng::ads {

struct HouseAd {
  std::string title, body, cta = "PLAY FREE", url;
  Color colour{0.2117647f, 0.6313726f, 0.6235294f, 1};
  TexturePtr icon;        // null when it did not download
  float rewardSeconds = 5;  // how long a rewarded video runs before it pays
};

}  // namespace eng::ads
