#pragma once
// Builds the cross-promotion service (kept across scene loads) and, for the main menu that hosts
// it, the tile's three variants (bottom, left and right edge), which register with the service.
// The menu then calls DisplayCrossPromotionOnceLoaded / DisplayCrossPromotion when it shows and
// HideCrossPromotion when it hides.
#include "marketing/marketing_settings.h"

namespace eng {
class GameObject;
}

namespace game {

class UIMarketingController;

UIMarketingController& BuildCrossPromotion(const MarketingSettings& settings);
// The tiles under `host`, a full-screen rectangle of the main menu; registered with the service
// when there is one.
void BuildCrossPromotionTiles(eng::GameObject* host);

}  // namespace game
