#include "marketing/game_links.h"

#include "services/audio/audio_controller.h"
#include "services/game/game_controller.h"
#include "ui/ui_controller.h"

namespace game::marketing_links {

// The audio controller's volume switches and the screens' calls arrive with their own work; until
// then these reach what exists.
void StopAudio() {}
void SetAudioToNormalValue() {}

void AddCoin(int amount, float duration) {
  if (GameController::Instance) GameController::Instance->AddCoin(amount, duration);
}

bool ActiveScreenIsGameOverOrContinue() { return false; }
bool ActiveScreenIsContinue() { return false; }

void HideScreenAndDisplayGameOver() {
  if (UIController::Instance) UIController::Instance->DisplayUIGameOver();
}

void ShowNoVideoInfo() {}
void ContinueRun() {}

bool MainMenuActive() { return true; }  // only the main menu shows the tile

void PlayButtonClick() {
  if (AudioController::Instance) AudioController::Instance->PlaySoundEffect(SoundEffectType::ButtonClick);
}

}  // namespace game::marketing_links
