#pragma once
// The in-game HUD: displaying it starts a run. It shows the current mission's text and progress
// and flashes them when the mission advances, and outside a run it offers a rewarded-video button
// (coins, or an hour without ads with the minutes that are left of it).
#include "ui/ui_screen.h"
#include "platform/core/math.h"

namespace eng {
class Button;
class GameObject;
class Text;
class RectTransform;
}  // namespace eng

namespace game {

class UIGame : public UIScreenOf<UIGame> {
 public:
  enum class DisplayRewardVasedVideoAdType : int { Currency = 0, AdsTemporarilyDisabled = 1 };

  // Text form of the start of the hour without ads.
  static constexpr const char* kDateFormat = "MM/dd/yyyy hh:mm:ss tt";
  static constexpr const char* kMissionsComplete = "Missions Complete!";

  struct Views {
    eng::GameObject* currencyButton = nullptr;           // the coin-reward button
    eng::GameObject* adsTemporarilyDisabledButton = nullptr;  // the hour-without-ads button
    eng::Text* adsDisabledTimeLeftText = nullptr;        // minutes left of the hour, when shown
    eng::GameObject* missionLine = nullptr;  // the strip that holds the mission's texts
    eng::Text* missionContentText = nullptr;
    eng::Text* missionCurrentCounterText = nullptr;
    eng::Text* missionMaxCounterText = nullptr;
    eng::Text* missionCompleteText = nullptr;
    eng::Button* pauseButton = nullptr;  // dimmed while the run's phase allows no pause
  };

  UIGame() = default;
  // The views are read when the screen is created (their own colours, the reward buttons).
  UIGame(DisplayRewardVasedVideoAdType rewardType, const Views& views)
      : _displayRewardVasedVideoAdType(rewardType), _views(views) {}

  UIType Type() const override { return UIType::Game; }
  void Display(bool displayUIBackground) override;
  void Hide(bool hideUIBackground) override;

  void UpdateMissionInfo();
  void FlairMissionInfo();

  DisplayRewardVasedVideoAdType RewardType() const { return _displayRewardVasedVideoAdType; }
  int AdsDisabledTimeLeftInMinutes() const { return _adsDisabledTimeLeftInMinutes; }
  // The current local time in the stored form; tests set a clock of their own.
  static std::string (*CurrentLocalTimeText)();

  void OnCreate() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  void ShowRewardButtons(bool show);
  void PauseWhileAway();
  void SetActive(eng::GameObject* object, bool active);

  DisplayRewardVasedVideoAdType _displayRewardVasedVideoAdType = DisplayRewardVasedVideoAdType::Currency;
  Views _views;
  eng::Color _missionCurrentCounterTextSourceColor;
  eng::Color _missionCompleteTextSourceColor;
  eng::RectTransform* _missionCompleteTextRectTransform = nullptr;
  int _adsDisabledTimeLeftInMinutes = 0;
  int _adsLeftShown = -1;  // the minutes the text says; -1: not shown
  int _missionListener = 0;
  bool _pauseOnceAllowed = false;  // the player left while the run could not pause yet
};

}  // namespace game
