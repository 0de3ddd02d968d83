/*
 * Runs one shared yes/no dialog for several questions. Each opening method calls Setup, which
 * stores the question's type in _confirm and fills in the texts, and then asks the UI controller
 * to show the dialog. Yes later switches on _confirm to carry out the answer, so the type and the
 * texts must always be set together. Controllers are tested before use, and a step whose
 * controller is absent is skipped.
 */
#include "ui/screens/ui_confirm.h"

#include "marketing/ads/ad_controller.h"
#include "platform/core/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "services/game/game_controller.h"
#include "services/save/save_game_controller.h"
#include "ui/screen_services.h"
#include "ui/screens/dialog_texts.h"
#include "ui/screens/ui_game.h"
#include "ui/screens/ui_game_over.h"
#include "ui/screens/ui_info.h"
#include "ui/screens/ui_main_menu.h"
#include "ui/screens/ui_mission.h"
#include "ui/screens/ui_options.h"

namespace game {
namespace {

using dialog_texts::Highlight;

// The ad service's reward; without one, what the game's settings make it.
int RewardAmount() {
  // The dialog quotes this number, so it is taken from the ad service first and falls back to the
  // game controller, then to 0.
  if (AdController::Instance) return AdController::Instance->AdmobRewardBasedVideoRewardAmount();
  return GameController::Instance ? GameController::Instance->DerivedVideoRewardAmount() : 0;
}

// TitleText and ContentText return references, so the empty fallback has to outlive the call.
const std::string kEmpty;

// A rewarded video for the offer; without an ad service there is none, as the player is told.
void ShowRewardVideo(AdController::RewardBasedVideoAdType type) {
  if (AdController::Instance) {
    AdController::Instance->DisplayRewardBasedVideo(type);
    return;
  }
  if (UIController::Instance && UIController::Instance->UIInfo()) UIController::Instance->UIInfo()->FailedToLoadRewardBasedVideoAd();
}

}  // namespace

// Replaces whatever question was set before; the last call decides what Yes does.
void UIConfirm::Setup(ConfirmType confirm, const std::string& titleText, const std::string& contentText) {
  _confirm = confirm;
  if (_yesBody) {
    // Quitting and resetting lose something, so their yes button gets the destructive colour. The
    // other types set the usual colour again, since the same button is reused.
    const bool destructive = confirm == ConfirmType::QuitApplication || confirm == ConfirmType::ResetGame;
    _yesBody->color = destructive ? _yesDestructive : _yesUsual;
  }
  if (_titleText) _titleText->text = titleText;
  if (_contentText) _contentText->text = contentText;
}

const std::string& UIConfirm::TitleText() const { return _titleText ? _titleText->text : kEmpty; }
const std::string& UIConfirm::ContentText() const { return _contentText ? _contentText->text : kEmpty; }

void UIConfirm::QuitApplication() {
  screen_services::Click();
  Setup(ConfirmType::QuitApplication, "Exit Game",
        "Would you like to " + Highlight("exit the game", dialog_texts::WarningColor()) + "?");
  // Shown only after Setup, so the dialog opens with its own texts and button colour.
  if (UIController::Instance) UIController::Instance->DisplayUIConfirm();
}

void UIConfirm::ResetGame() {
  screen_services::Click();
  Setup(ConfirmType::ResetGame, "Reset Game",
        "Are you sure you want to " + Highlight("reset the game", dialog_texts::WarningColor()) + "?");
  if (UIController::Instance) UIController::Instance->DisplayUIConfirm();
}

void UIConfirm::RewardBasedVideoAdCurrency() {
  screen_services::Click();
  Setup(ConfirmType::RewardBasedVideoAdCurrency, "Reward Video Ad",
        "View this ad to receive " +
            Highlight(std::to_string(RewardAmount()) + " " + dialog_texts::CurrencyWord(), dialog_texts::CurrencyColor()) +
            "?");
  if (UIController::Instance) UIController::Instance->DisplayUIConfirm();
  screen_services::Analytics("UIConfirmRewardAd");
}

void UIConfirm::RewardBasedVideoAdsTemporarilyDisabled() {
  screen_services::Click();
  Setup(ConfirmType::RewardBasedVideoAdsTemporarilyDisabled, "Reward Video Ad",
        "Watch whole video to " + Highlight("remove ads for 1 hour", dialog_texts::RewardColor()) + "?");
  if (UIController::Instance) UIController::Instance->DisplayUIConfirm();
}

// Plays no click when it opens, unlike the other questions.
void UIConfirm::MissionComplete() {
  Setup(ConfirmType::MissionComplete, "Mission Complete",
        "Would you like to claim your " + Highlight("mission reward", dialog_texts::RewardColor()) + " now?");
  if (UIController::Instance) UIController::Instance->DisplayUIConfirm();
  screen_services::Analytics("UIConfirmMission");
}

// Carries out the question stored by the last Setup. The controller pointer may be null, so each
// case tests it before use.
void UIConfirm::Yes() {
  UIController* ui = UIController::Instance;
  switch (_confirm) {
    case ConfirmType::QuitApplication:
      if (eng::Engine::Exists()) eng::Engine::Get().Quit();
      break;
    case ConfirmType::ResetGame: {
      // The running game's counters, score and coins are reset separately from the saved data
      // below, as they are held in different controllers.
      if (GameController* game = GameController::Instance) {
        game->ResetGameCounters();
        game->SetScore(1, 0.25f);
        game->SetCoin(0, 0.25f);
      }
      if (SaveGameController* save = SaveGameController::Instance) {
        // The saved data is reset before SaveGame is called, so that the save follows the reset.
        save->SaveGameData().ResetGame();
        save->SaveGame();
      }
      Hide(true);
      // The options screen gives way to the main menu, and its UpdateGameUI runs last, after the
      // counters and the saved data have been reset.
      if (ui && ui->UIOptions()) ui->UIOptions()->Hide(false);
      if (ui && ui->UIMainMenu()) ui->UIMainMenu()->Display(false);
      if (ui && ui->UIOptions()) ui->UIOptions()->UpdateGameUI();
      screen_services::Click();
      break;
    }
    case ConfirmType::RewardBasedVideoAdCurrency:
      // The screens are hidden before the video is requested. Without an ad service,
      // ShowRewardVideo then reports the failure through the info screen.
      if (ui) ui->UIHide();
      ShowRewardVideo(AdController::RewardBasedVideoAdType::Currency);
      screen_services::Analytics("UIConfirmRewardAdYes");
      break;
    case ConfirmType::RewardBasedVideoAdsTemporarilyDisabled:
      if (ui) ui->UIHide();
      ShowRewardVideo(AdController::RewardBasedVideoAdType::AdsTemporarilyDisabled);
      break;
    case ConfirmType::MissionComplete:
      // The run's screens close and the missions screen opens, by way of the main menu.
      screen_services::Click();
      Hide(true);
      // Without a UI controller the dialog still clicks and hides, but no other screen changes and
      // no event is sent.
      if (!ui) break;
      if (ui->UIGameOver()) ui->UIGameOver()->Hide(true);
      if (ui->UIGame()) ui->UIGame()->Hide(false);
      if (ui->UIMainMenu()) {
        ui->UIMainMenu()->Display(false);
        ui->UIMainMenu()->Hide(false);
      }
      // Opened last, once the game over, game and menu screens have been told to hide.
      if (ui->UIMission()) ui->UIMission()->Display(false);
      screen_services::Analytics("UIConfirmMissionYes");
      break;
  }
}

}  // namespace game
