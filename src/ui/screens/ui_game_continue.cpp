#include "ui/screens/ui_game_continue.h"

#include <algorithm>

#include "gameplay/world/world_controller.h"
#include "marketing/ads/ad_controller.h"
#include "platform/core/application.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/image.h"
#include "services/game/game_controller.h"
#include "services/save/save_game_controller.h"
#include "ui/screen_services.h"
#include "ui/screens/ui_info.h"

namespace game {
namespace {

bool OnPhone() {
  return eng::Application::platform == eng::Application::Platform::Android ||
         eng::Application::platform == eng::Application::Platform::IPhonePlayer;
}

}  // namespace

void UIGameContinue::Display(bool displayUIBackground) {
  GameController* gameController = GameController::Instance;
  if (gameController && !gameController->CheckInternetAvailability()) _gameContinueUsed = true;
  if (OnPhone() && (!AdController::Instance || !AdController::Instance->IsRewardBasedVideoAdLoaded()))
    _gameContinueUsed = true;
  if (_gameContinueUsed) {
    // Not offered: the state machine goes on to the game-over screen.
    if (WorldController::Instance) WorldController::Instance->UIGameContinueFailed();
    return;
  }
  DisplayScreen(displayUIBackground);
  screen_services::Analytics("UIGameContinue");
  if (gameController && SaveGameController::Instance)
    gameController->SetScore(SaveGameController::Instance->SaveGameData().Score, 0);
  _timerEnabled = true;
  _gameContinueUsed = true;
  _timer = _settings.maxTime;
  screen_services::PauseGame();
  if (_noButtonObject) _noButtonObject->SetActive(false);
  DisplayNoButtonOnDelay();
}

void UIGameContinue::OnFrame() {
  if (!_timerEnabled) return;
  // A long frame (a window that stopped drawing for a while) may step past the end: the time is
  // up then as well, and the offer closes as when the bar empties.
  _timer = std::max(0.0f, _timer - eng::Time::unscaledDeltaTime());
  const float f = _settings.maxTime > 0 ? _timer / _settings.maxTime : 0;
  if (!_settings.countUp) {
    _amount = f;
    SetProgressBarAmount(f);
    if (_amount <= 0.008f && UIController::Instance) UIController::Instance->UIHide();
  } else {
    _amount = 1 - f;
    SetProgressBarAmount(1 - f);
    if (_amount >= 0.992f && UIController::Instance) UIController::Instance->UIHide();
  }
}

void UIGameContinue::SetProgressBarAmount(float amount) {
  if (_progressBarImage) _progressBarImage->SetFillAmount(amount);
}

void UIGameContinue::Yes() {
  screen_services::Click();
  _timerEnabled = false;
  _selectedYes = true;
  UIController* ui = UIController::Instance;
  const auto build = GameController::Instance ? GameController::Instance->Build() : GameController::BuildType::DebugBuild;
  if (build == GameController::BuildType::DebugBuild) {
    // Development builds continue at once, without a video.
    if (ui) ui->UIHide();
    GameContinue();
    screen_services::ResumeGame();
    return;
  }
  // The ad controller finishes the offer: the reward continues the run, anything else ends it.
  if (AdController::Instance) {
    AdController::Instance->DisplayRewardBasedVideo(AdController::RewardBasedVideoAdType::GameContinue);
    return;
  }
  // Without an ad service there is no video: the offer ends as for a missing one.
  if (ui) {
    ui->UIHide();
    ui->DisplayUIGameOver();
    if (ui->UIInfo()) ui->UIInfo()->FailedToLoadRewardBasedVideoAd();
  }
}

void UIGameContinue::GameContinue() {
  _gameContinueUsed = true;
  if (WorldController::Instance) WorldController::Instance->UIGameContinuePassed();
}

void UIGameContinue::DisplayNoButtonOnDelay() {
  if (_displayingNoButton) return;
  _noButtonDelayRoutine = StartRoutine(RevealNoButton());
  _displayingNoButton = true;
}

eng::Routine UIGameContinue::RevealNoButton() {
  co_await eng::WaitRealSeconds(kNoButtonDelay);
  if (_noButtonObject) _noButtonObject->SetActive(true);
}

void UIGameContinue::HideNoButton() {
  if (!_noButtonDelayRoutine) return;
  StopRoutine(_noButtonDelayRoutine);
  _displayingNoButton = false;
  if (_noButtonObject) _noButtonObject->SetActive(false);
}

void UIGameContinue::Hide(bool hideUIBackground) {
  HideScreen(hideUIBackground);
  screen_services::ResumeGame();
  HideNoButton();
  _timerEnabled = false;
  // Declined: the countdown ran out or No was pressed, both through the back action.
  if (!_selectedYes && WorldController::Instance) WorldController::Instance->UIGameContinueFailed();
  _selectedYes = false;
}

}  // namespace game
