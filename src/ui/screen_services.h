#pragma once
// Small shared calls of the screens into the game's services; each does nothing when the service
// is not in the scene (tests build only what they need).
#include <string>

#include "services/assets/audio_asset.h"

namespace game::screen_services {

void PlaySound(SoundEffectType sound);
inline void Click() { PlaySound(SoundEffectType::ButtonClick); }
void Analytics(const std::string& eventName);
void PauseGame();
void ResumeGame();
void SaveGame();
// Music and effects back at the options' volumes (after an ad muted them).
void SetAudioToNormalValue();

}  // namespace game::screen_services
