/*
 * Forwards each request to the audio, game or screen controller through its global Instance, so
 * the marketing code needs none of their headers. A controller that does not exist turns an action
 * into a no-op, which lets the services run without the full game around them.
 */
#include "marketing/game_links.h"

#include "services/audio/audio_controller.h"
#include "services/game/game_controller.h"
#include "ui/screens/ui_game_continue.h"
#include "ui/screens/ui_info.h"
#include "ui/ui_controller.h"

namespace game::marketing_links {
namespace {
using UIType = UIController::UIType;
// Without a UIController no type matches and the answer is false; MainMenuActive tests for that
// case itself because it wants the opposite answer.
bool ActiveIs(std::initializer_list<UIType> types) {
  if (!UIController::Instance) return false;
  const UIType active = UIController::Instance->ActiveUI();
  for (UIType t : types)
    if (active == t) return true;
  return false;
}
}  // namespace

void StopAudio() {
  if (AudioController::Instance) AudioController::Instance->StopAudio();
}
void SetAudioToNormalValue() {
  if (AudioController::Instance) AudioController::Instance->SetAudioToNormalValue();
}

void AddCoin(int amount, float duration) {
  if (GameController::Instance) GameController::Instance->AddCoin(amount, duration);
}

bool ActiveScreenIsGameOverOrContinue() { return ActiveIs({UIType::GameOver, UIType::GameContinue}); }
bool ActiveScreenIsContinue() { return ActiveIs({UIType::GameContinue}); }

void HideScreenAndDisplayGameOver() {
  if (!UIController::Instance) return;
  // The current screen is hidden before the game-over screen is shown, so the hide does not fall
  // on the new one.
  UIController::Instance->UIHide();
  UIController::Instance->DisplayUIGameOver();
}

void ShowNoVideoInfo() {
  if (UIController::Instance && UIController::Instance->UIInfo()) UIController::Instance->UIInfo()->FailedToLoadRewardBasedVideoAd();
}

void ContinueRun() {
  if (!UIController::Instance) return;
  // The hide happens even when there is no continue screen to resume from.
  UIController::Instance->UIHide();
  if (auto* screen = UIController::Instance->UIGameContinue()) screen->GameContinue();
}

// Without a screen stack (the tile on its own) there is no other screen to be on.
bool MainMenuActive() { return !UIController::Instance || ActiveIs({UIType::MainMenu}); }

void PlayButtonClick() {
  if (AudioController::Instance) AudioController::Instance->PlaySoundEffect(SoundEffectType::ButtonClick);
}

}  // namespace game::marketing_links
