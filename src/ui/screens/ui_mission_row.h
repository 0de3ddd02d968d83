#pragma once
// One row of the missions screen: the mission's text and progress, and its state (locked, in
// progress, ready to claim, claimed). Its position among the list's rows is its mission. A tap on
// a completed row pays the reward with the screen's coin animation; a tap on an unfinished one
// flashes its "not yet" text.
#include "platform/core/component.h"
#include "platform/tween/tween.h"
#include "ui/screens/ui_mission.h"

namespace eng {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace eng

namespace game {

class Mission : public eng::ComponentOf<Mission> {
 public:
  using CoinAnimationType = UIMission::CoinAnimationType;

  struct Views {
    eng::Text* missionText = nullptr;
    eng::Text* counterText = nullptr;
    eng::Text* incompleteText = nullptr;  // flashed when an unfinished row is tapped
    eng::Text* rewardText = nullptr;
    eng::GameObject* lockedOverlay = nullptr;
    eng::GameObject* lockIcon = nullptr;
    eng::GameObject* lockedInfoText = nullptr;  // on the row right after the current mission
    eng::GameObject* rewardContainer = nullptr;
    eng::GameObject* tapToClaim = nullptr;       // pulses while the reward waits
    eng::GameObject* claimed = nullptr;
    eng::Button* button = nullptr;
    eng::RectTransform* coinIcon = nullptr;      // where flying coins start
  };

  Mission() = default;
  explicit Mission(Views views) : _views(views) {}
  // The bar under the text that fills with the counter.
  void SetProgressFill(eng::Image* fill) { _progressFill = fill; }

  int Index() const { return _index; }
  const Views& views() const { return _views; }
  float AnimationDuration() const { return _animationDuration; }
  bool PayingOut() const { return _payingOut; }

  void UpdateDisplay(bool isLocked, bool isClaimed);
  // The row's button.
  void ClaimReward();
  void AnimateIncompleteText();
  void AnimateCoinReward(int rewardAmount, float duration);
  void CoinSlideAnimation(int rewardAmount, float duration);
  void CoinRiseAnimation(int rewardAmount, float duration);
  void PlayCoinSoundEffect();
  void UpdateMissionAsClaimed();

  // How long OnlyText counts a reward down.
  static float OnlyTextDuration(int rewardAmount);

  void OnCreate() override;
  void OnSceneStart() override;
  void OnFrame() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnCloned(const eng::CloneMap& map) override;

 private:
  UIMission* Screen() const;
  eng::GameObject* TakeCoin(eng::RectTransform& parent);
  void SetPulse(bool on);

  Views _views;
  eng::Image* _progressFill = nullptr;
  PoolController::PoolType _poolType = PoolController::PoolType::Coin;
  CoinAnimationType _coinAnimationType = CoinAnimationType::SlideToCoinIcon;
  float _animationDuration = 0.4f;
  int _index = 0;
  eng::Sequence _incompleteSequence;
  // The reward number's countdown.
  bool _payingOut = false;
  bool _countingDown = false;
  int _countdownFrom = 0;
  float _countdownTimer = 0;
  float _countdownDuration = 0;
};

}  // namespace game
