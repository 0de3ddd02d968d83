/*
 * Looks up the audio, analytics, game and save controllers through their static Instance on each
 * call and keeps no pointer, so a controller may appear or go between calls. Nothing is returned,
 * so a caller cannot tell whether its request reached a controller.
 */
#include "ui/screen_services.h"

#include "marketing/analytics/analytics_controller.h"
#include "services/audio/audio_controller.h"
#include "services/game/game_controller.h"
#include "services/save/save_game_controller.h"

namespace game::screen_services {

void PlaySound(SoundEffectType sound) {
  if (AudioController::Instance) AudioController::Instance->PlaySoundEffect(sound);
}

void Analytics(const std::string& eventName) {
  if (AnalyticsController::Instance) AnalyticsController::Instance->CustomEvent(eventName);
}

void PauseGame() {
  if (GameController::Instance) GameController::Instance->PauseGame();
}

void ResumeGame() {
  if (GameController::Instance) GameController::Instance->ResumeGame();
}

void SetAudioToNormalValue() {
  if (AudioController::Instance) AudioController::Instance->SetAudioToNormalValue();
}

void SaveGame() {
  if (SaveGameController::Instance) SaveGameController::Instance->SaveGame();
}

}  // namespace game::screen_services
