#pragma once
// Cross promotion: at start-up the ad platform is asked for the maker's other games; the game
// itself and the games the player already tapped are left out, one is drawn at random and its icon
// downloaded. The main menu hosts the tile, registers it here, shows it (DisplayCrossPromotion)
// and hides it (HideCrossPromotion); a tap opens the game's page, marks it used in the save record
// and draws the next one. Children under 13 never see it. A hostile or missing server leaves the
// tile hidden. Each icon is fetched once a session. The service is kept across scene loads and
// reaches the tile through handles that read empty once the tile is gone.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "marketing/cross_promotion/cross_promotion_data.h"
#include "marketing/marketing_settings.h"
#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/routine.h"
#include "platform/net/http_client.h"
#include "platform/render/sprite.h"
#include "platform/tween/tween.h"

namespace eng {
class GameObject;
class Image;
class RectTransform;
}  // namespace eng

namespace game {

// The component on each tile variant: the image that shows the promoted game's icon.
class CrossPromotion : public eng::ComponentOf<CrossPromotion> {
 public:
  eng::Image* RawIconImage() const { return _rawIconImage; }
  void SetRawIconImage(eng::Image* image) { _rawIconImage = image; }
  void OnCloned(const eng::CloneMap& map) override;

 private:
  eng::Image* _rawIconImage = nullptr;
};

class UIRectTransformPunchScaleAnimator;

class UIMarketingController : public eng::ComponentOf<UIMarketingController> {
 public:
  enum class CrossPromotionType { Bottom = 0, Left = 1, Right = 2 };

  static inline UIMarketingController* Instance = nullptr;

  UIMarketingController() = default;
  explicit UIMarketingController(MarketingSettings settings) : _settings(std::move(settings)) {}
  UIMarketingController(const UIMarketingController& other)
      : ComponentOf<UIMarketingController>(other), _settings(other._settings), _crossPromotionType(other._crossPromotionType) {}

  // The host's three tile variants (each with its CrossPromotion component); the variant of the
  // type in use becomes the tile. Tiles already registered and still alive are kept (a screen
  // kept across a scene load keeps its own).
  void RegisterTiles(eng::GameObject* bottom, eng::GameObject* left, eng::GameObject* right);
  void SetCrossPromotionType(CrossPromotionType type) { _crossPromotionType = type; }

  void SetupCrossPromotionGameData();
  void RequestCrossPromotionGameData();
  void SetupAvailablePidList();
  void SetupCrossPromotion();
  void GetPNG();
  void DisplayCrossPromotion();
  // For the main menu's first display: tests every 0.1 s (real time) until the icon has arrived,
  // then DisplayCrossPromotion (which shows the tile only while the main menu is on top).
  void DisplayCrossPromotionOnceLoaded();
  void HideCrossPromotion();
  void CrossPromotionClicked();
  void UpdateCrossPromotionGame() { _updateCrossPromotionGame = true; }
  void HideAll() { HideCrossPromotion(); }

  const CrossPromotionData& GetCrossPromotionData() const { return _crossPromotionData; }
  bool CrossPromotionGameLoaded() const { return _crossPromotionGameLoaded; }
  bool CrossPromotionDisplayed() const { return _crossPromotionDisplayed; }
  const std::vector<int>& PidList() const { return _pidList; }
  const std::vector<int>& AvailablePidList() const { return _availablePidList; }
  const CrossPromotionGameData& SelectedGame() const { return _selectedCrossPromotionGameData; }
  eng::GameObject* TileObject() const { return _crossPromotionObject.get(); }
  // Whether the list request is still waiting for its answer.
  bool listPending() const { return _listRequest.pending(); }
  bool iconPending() const { return _iconRequest.pending(); }

  // The tile's link, with the store's campaign marker on iPhone.
  static std::string RedirectURLFor(const std::string& url, bool iPhone);

  void OnCreate() override;
  void OnDestroy() override;

 private:
  void OnList(const eng::HttpResponse& response);
  eng::Routine WaitForIconThenDisplay();
  void StartPunch();
  void StopPunch();
  void MoveTileTo(float position, float seconds);
  void ShowIcon();
  // The icon of the selected game has arrived (or was fetched before): on the tile. An empty
  // sprite is an icon that could not be had.
  void TakeIcon(const eng::Sprite& icon);
  const eng::Sprite* KnownIcon(const std::string& url) const;
  void RememberIcon(const std::string& url, const eng::Sprite& icon);

  MarketingSettings _settings;
  std::vector<int> _pidList;
  std::vector<int> _availablePidList;
  CrossPromotionGameData _selectedCrossPromotionGameData;
  CrossPromotionData _crossPromotionData;
  bool _crossPromotionGameLoaded = false;
  bool _updateCrossPromotionGame = true;
  std::map<int, CrossPromotionGameData> _crossPromotionGameDataDictionary;
  CrossPromotionType _crossPromotionType = CrossPromotionType::Bottom;
  eng::Handle<eng::GameObject> _crossPromotionBottomObject;  // the host's, registered
  eng::Handle<eng::GameObject> _crossPromotionLeftObject;
  eng::Handle<eng::GameObject> _crossPromotionRightObject;
  eng::Handle<eng::GameObject> _crossPromotionObject;
  eng::Handle<eng::RectTransform> _crossPromotionRectTransform;
  eng::Handle<eng::Image> _crossPromotionIconRawImage;
  eng::Handle<UIRectTransformPunchScaleAnimator> _uiCrossPromotionRectTransformPunchScaleAnimator;
  eng::Sprite _icon;  // the selected game's icon once it has arrived
  eng::Sequence _crossPromotionAnimationSequence;
  bool _crossPromotionDisplayed = false;
  eng::HttpHandle _listRequest, _iconRequest;
  std::string _iconRequestURL;  // what _iconRequest fetches
  // The icons fetched this session by address, the newest last; an empty sprite for an answer that
  // was no usable image. A game drawn again shows its icon at once, without asking again.
  struct KnownIconEntry {
    std::string url;
    eng::Sprite icon;
  };
  std::vector<KnownIconEntry> _knownIcons;
  eng::RoutineHandle _displayWhenLoaded;
};

}  // namespace game
