#pragma once
// The missions screen: the mission ladder as a scrolling list, one row per mission, each locked,
// in progress, ready to claim or claimed. A tap on a completed row pays its coins with a coin
// animation from the row to the coin counter; while a payout runs the screen cannot be closed and
// the list does not scroll. While the screen is open the coin counter shows.
#include <vector>

#include "gameplay/pools/pool_controller.h"
#include "ui/ui_screen.h"

namespace eng {
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace eng

namespace game {

class Mission;

class UIMission : public UIScreenOf<UIMission> {
 public:
  // How a coin reward is shown.
  enum class CoinAnimationType : int {
    SlideToCoinIcon = 0,  // up to 20 coins fly from the row to the counter's coin and shrink away
    RisingCoin = 1,       // up to 20 coins rise from the row, fade, then shrink away
    OnlyText = 2,         // no coins; the row's reward number counts down
  };

  struct Settings {
    PoolController::PoolType poolType = PoolController::PoolType::Coin;
    CoinAnimationType coinAnimationType = CoinAnimationType::SlideToCoinIcon;
    float animationDuration = 0.4f;
    // assets/settings/missions_screen.json
    static Settings FromSceneSettings();
  };
  struct Views {
    eng::RectTransform* coinIcon = nullptr;       // in the HUD's coin counter: where coins fly to
    eng::GameObject* missionContainer = nullptr;  // the rows; its only child may be a template
    eng::ScrollRect* scrollRect = nullptr;
    eng::RectTransform* topMarker = nullptr;      // the visible edges of the list
    eng::RectTransform* bottomMarker = nullptr;
    eng::Text* claimedCountText = nullptr;        // "12 of 50 claimed"
    eng::GameObject* emptyState = nullptr;        // shown instead of the list when there are no missions
  };

  UIMission() = default;
  UIMission(Settings settings, Views views) : _settings(settings), _views(views) {}

  UIType Type() const override { return UIType::Mission; }
  void Display(bool displayUIBackground) override;
  void Hide(bool hideUIBackground) override;

  // Every active row from the save record.
  void UpdateDisplay();
  // The coin counter of the HUD, where flying coins land (it is built after the screens).
  void SetCoinIcon(eng::RectTransform* coinIcon) { _views.coinIcon = coinIcon; }
  // How many rewards have been claimed, of how many missions.
  void UpdateClaimedCount();
  // Sends every flying coin home, its animation stopped.
  void ReturnCoins();

  PoolController::PoolType PoolType() const { return _settings.poolType; }
  CoinAnimationType GetCoinAnimationType() const { return _settings.coinAnimationType; }
  void SetCoinAnimationType(CoinAnimationType type) { _settings.coinAnimationType = type; }
  float AnimationDuration() const { return _settings.animationDuration; }
  eng::RectTransform* CoinIcon() const { return _views.coinIcon; }
  eng::ScrollRect* ScrollRect() const { return _views.scrollRect; }
  eng::RectTransform* TopMarker() const { return _views.topMarker; }
  eng::RectTransform* BottomMarker() const { return _views.bottomMarker; }
  const std::vector<Mission*>& Missions() const { return _missionArray; }

  void OnCreate() override;
  void OnCloned(const eng::CloneMap& map) override;

 private:
  void ScrollToTop();

  Settings _settings;
  Views _views;
  std::vector<Mission*> _missionArray;
};

}  // namespace game
