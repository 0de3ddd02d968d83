/*
 * Closes the books of a run when its last screen opens. Display works on the live save record in a
 * fixed order: best score, texts, recent list, difficulty, ad delay, and then the mission question
 * and the choice of ad or rating request. Without a save controller the record steps are skipped
 * and the rest still runs. Display pauses the game as its last step and Hide resumes it, so the
 * two must stay paired.
 */
#include "ui/screens/ui_game_over.h"

#include "gameplay/fairness/fairness_controller.h"
#include "marketing/ads/ad_controller.h"
#include "platform/core/application.h"
#include "platform/ui/text.h"
#include "progression/mission_controller.h"
#include "services/audio/audio_controller.h"
#include "services/game/game_controller.h"
#include "services/save/save_game_controller.h"
#include "ui/screen_services.h"
#include "ui/screens/ui_confirm.h"
#include "ui/screens/ui_rate_game.h"
#include "util/list_extension.h"

namespace game {
namespace {

bool RateGameCanDisplay() {
  UIController* ui = UIController::Instance;
  return ui && ui->UIRateGame() && ui->UIRateGame()->CanDisplay();
}

}  // namespace

void UIGameOver::Display(bool displayUIBackground) {
  DisplayScreen(displayUIBackground);
  GameController* gameController = GameController::Instance;
  SaveGameController* save = SaveGameController::Instance;
  AdController* ads = AdController::Instance;
  if (save) {
    // A reference into the saved data: changes count at once for whoever reads it, but last beyond
    // the session through SaveGame.
    SaveGameData& record = save->SaveGameData();
    if (gameController) gameController->SetScore(record.Score, 0);
    if (record.Score > record.HighScore) {
      record.HighScore = record.Score;
      save->SaveGame();
    }
    // Set after the best score is raised: with a best of 40 and a run of 52, both texts say 52.
    SetScoreText();
    SetHighScoreText();
    if (AudioController::Instance) AudioController::Instance->SetAudioToNormalValue();
    if (gameController) gameController->IncrementGameOverCounter();
    ListExtension::AddToFront(record.GameOverScoreList, record.Score);
    // Each run adds one entry, so dropping one is enough: 10 become 11 and then 10 again.
    if (record.GameOverScoreList.size() > kScoreListLength) ListExtension::RemoveAtEnd(record.GameOverScoreList);
    save->SaveGame();
    // Comes after the list and the game-over counter are updated, so this run is already in them.
    if (FairnessController::Instance) FairnessController::Instance->AdjustFairness();
    if (record.AdsDelayCounter > 0) {
      --record.AdsDelayCounter;
      save->SaveGame();
    }
  } else {
    if (AudioController::Instance) AudioController::Instance->SetAudioToNormalValue();
    if (gameController) gameController->IncrementGameOverCounter();
  }
  if (ads) ads->CheckInternetConnectionAndRequest();
  MissionController* missions = MissionController::Instance;
  if (missions && missions->MissionCompleteDuringGameplay()) {
    // The claim question opens over this screen.
    if (UIController::Instance && UIController::Instance->UIConfirm()) UIController::Instance->UIConfirm()->MissionComplete();
    // Cleared once the question is asked, so it isn't put again after a later run.
    missions->ResetMissionCompleteDuringGameplay();
  }
  const bool rateDue = RateGameCanDisplay();
  if (!rateDue) {
    if (ads) {
      ads->HideBanner();
      ads->DisplayInterstitial();
    }
  } else if (eng::Application::platform != eng::Application::Platform::IPhonePlayer && UIController::Instance) {
    UIController::Instance->DisplayUIRateGame();
  }
  // Asked anew instead of reusing rateDue, since opening the request may have changed the answer.
  if (!RateGameCanDisplay() && ads) ads->DisplayBanner();
  screen_services::Analytics("UIGameOver");
  screen_services::PauseGame();
}

void UIGameOver::Hide(bool hideUIBackground) {
  HideScreen(hideUIBackground);
  screen_services::ResumeGame();
  if (AdController::Instance) AdController::Instance->HideBanner();
}

void UIGameOver::SetScoreText() {
  if (!_scoreText || !SaveGameController::Instance) return;
  _scoreText->text = "Level Reached: " + GameController::NumberToStringCommaNumber(SaveGameController::Instance->SaveGameData().Score);
}

void UIGameOver::SetHighScoreText() {
  if (!_highScoreText || !SaveGameController::Instance) return;
  _highScoreText->text = "Best: " + GameController::NumberToStringCommaNumber(SaveGameController::Instance->SaveGameData().HighScore);
}

}  // namespace game
