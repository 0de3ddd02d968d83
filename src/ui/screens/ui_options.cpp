/*
 * Keeps three things in step: the save record, the audio controller and the controls on the
 * screen. A Set or Switch method takes the player's change into the record; the Setup methods go
 * the other way and push the record out to the sound and the controls. Two layouts share this
 * code, chosen by uiOptionsType: Image has on/off switches, the other has sliders and toggles.
 * Changes stay in memory until the screen is hidden or the game is paused with it open.
 */
#include "ui/screens/ui_options.h"

#include <array>

#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "services/audio/audio_controller.h"
#include "services/save/save_game_controller.h"
#include "settings/scene_settings.h"
#include "ui/screen_services.h"
#include "ui/screens/ui_confirm.h"
#include "ui/style/ui_style.h"

namespace game {
namespace {

using Settings = UIOptions::Settings;
constexpr std::array<std::string_view, 2> kOptionsTypeNames{"Default", "Image"};
const settings::Section<Settings> kOptionsSettings{"options", {{
    settings::Enum("uiOptionsType", &Settings::uiOptionsType, kOptionsTypeNames),
}}};

SaveGameData* Record() { return SaveGameController::Instance ? &SaveGameController::Instance->SaveGameData() : nullptr; }
AudioController* Audio() { return AudioController::Instance; }

}  // namespace

Settings Settings::FromSceneSettings() { return kOptionsSettings.Read(); }

void UIOptions::OnCreate() {
  UIScreen::OnCreate();
  // Applies the stored volumes even if no controls have been handed over yet; SetControls runs it
  // again so that the controls show the record too.
  UpdateGameUI();
}

void UIOptions::OnApplicationPause(bool paused) {
  // The options are saved as the screen is left; a game sent away (or closed) with the screen
  // still open keeps them as well.
  if (paused && UIController::Instance && UIController::Instance->ActiveUI() == UIType::Options) screen_services::SaveGame();
}

void UIOptions::SetControls(const Controls& controls) {
  _controls = controls;
  if (_controls.backgroundMusicSlider)
    _controls.backgroundMusicSlider->onValueChanged.AddListener(this, &UIOptions::SetBackgroundMusicVolume);
  if (_controls.soundEffectsSlider)
    _controls.soundEffectsSlider->onValueChanged.AddListener(this, &UIOptions::SetSoundEffectsVolume);
  if (_controls.vibrateToggle)
    _controls.vibrateToggle->onValueChanged.AddListener(this, [](UIOptions& self, bool) { self.SwitchVibrate(); });
  if (_controls.tutorialToggle)
    _controls.tutorialToggle->onValueChanged.AddListener(this, [](UIOptions& self, bool) { self.SwitchTutorial(); });
  // The listeners are already attached at this point, which does no harm because the sliders and
  // toggles are filled through setters that do not notify.
  UpdateGameUI();
}

void UIOptions::Hide(bool hideUIBackground) {
  HideScreen(hideUIBackground);
  screen_services::SaveGame();
}

// Runs for each change of the slider, so it makes the new volume heard and notes it in the record
// but leaves writing the save to Hide.
void UIOptions::SetBackgroundMusicVolume(float volume) {
  if (AudioController* audio = Audio()) audio->SetBackgroundMusicVolume(volume);
  if (SaveGameData* record = Record()) record->BackgroundMusicVolume = volume;
}

void UIOptions::SetSoundEffectsVolume(float volume) {
  if (AudioController* audio = Audio()) audio->SetSoundEffectsVolume(volume);
  if (SaveGameData* record = Record()) record->SoundEffectsVolume = volume;
}

void UIOptions::SwitchBackgroundMusic() {
  screen_services::Click();
  // The record is flipped first, and the Setup call then reads it back for both sound and picture.
  // Without a record neither changes.
  if (SaveGameData* record = Record()) record->BackgroundMusicEnabled = !record->BackgroundMusicEnabled;
  SetupBackgroundMusic();
}

void UIOptions::SwitchSoundEffects() {
  screen_services::Click();
  if (SaveGameData* record = Record()) record->SoundEffectsEnabled = !record->SoundEffectsEnabled;
  SetupSoundEffects();
}

void UIOptions::SwitchVibrate() {
  screen_services::Click();
  if (SaveGameData* record = Record()) {
    // An image switch has no state of its own, so the record is flipped. A toggle has already
    // changed when this runs, so its value is copied; flipping instead could leave the two
    // opposite to each other.
    if (_settings.uiOptionsType == UIOptionsType::Image) record->VibrateEnabled = !record->VibrateEnabled;
    else if (_controls.vibrateToggle) record->VibrateEnabled = _controls.vibrateToggle->isOn();
  }
  SetupVibrate();
}

void UIOptions::SwitchTutorial() {
  screen_services::Click();
  if (SaveGameData* record = Record()) {
    // Same rule as for vibration: flip for the image layout, copy from the toggle otherwise.
    if (_settings.uiOptionsType == UIOptionsType::Image) record->TutorialEnabled = !record->TutorialEnabled;
    else if (_controls.tutorialToggle) record->TutorialEnabled = _controls.tutorialToggle->isOn();
  }
  SetupTutorial();
}

void UIOptions::ShowSwitch(const SwitchImage& image, bool on) {
  if (image.image) {
    // The icon is a text element, so on and off differ by string and colour.
    image.image->text = on ? image.onSprite : image.offSprite;
    image.image->color = on ? style::kOnFill : style::kInkSecondary;
  }
  if (image.disc) image.disc->color = on ? style::kPrimaryFill : style::kTrack;
}

void UIOptions::SetupBackgroundMusic() {
  const SaveGameData* record = Record();
  if (!record) return;
  // The image layout knows only full volume or silence, taken from the enabled flag. The slider
  // layout uses the stored volume and does not look at the flag, so a volume of 0.3 is heard as 1
  // in the first and 0.3 in the second.
  if (_settings.uiOptionsType == UIOptionsType::Image) {
    if (AudioController* audio = Audio()) audio->SetBackgroundMusicVolume(record->BackgroundMusicEnabled ? 1.0f : 0.0f);
    ShowSwitch(_controls.music, record->BackgroundMusicEnabled);
    return;
  }
  if (AudioController* audio = Audio()) audio->SetBackgroundMusicVolume(record->BackgroundMusicVolume);
  // A notifying setter would call SetBackgroundMusicVolume and write the value straight back into
  // the record.
  if (_controls.backgroundMusicSlider) _controls.backgroundMusicSlider->SetValueWithoutNotify(record->BackgroundMusicVolume);
}

void UIOptions::SetupSoundEffects() {
  const SaveGameData* record = Record();
  if (!record) return;
  if (_settings.uiOptionsType == UIOptionsType::Image) {
    if (AudioController* audio = Audio()) audio->SetSoundEffectsVolume(record->SoundEffectsEnabled ? 1.0f : 0.0f);
    ShowSwitch(_controls.sound, record->SoundEffectsEnabled);
    return;
  }
  if (AudioController* audio = Audio()) audio->SetSoundEffectsVolume(record->SoundEffectsVolume);
  if (_controls.soundEffectsSlider) _controls.soundEffectsSlider->SetValueWithoutNotify(record->SoundEffectsVolume);
}

// Nothing but the control needs updating here, as the record itself holds the setting.
void UIOptions::SetupVibrate() {
  const SaveGameData* record = Record();
  if (!record) return;
  if (_settings.uiOptionsType == UIOptionsType::Image) ShowSwitch(_controls.vibrate, record->VibrateEnabled);
  else if (_controls.vibrateToggle) _controls.vibrateToggle->SetIsOnWithoutNotify(record->VibrateEnabled);
}

void UIOptions::SetupTutorial() {
  const SaveGameData* record = Record();
  if (!record) return;
  if (_settings.uiOptionsType == UIOptionsType::Image) ShowSwitch(_controls.tutorial, record->TutorialEnabled);
  else if (_controls.tutorialToggle) _controls.tutorialToggle->SetIsOnWithoutNotify(record->TutorialEnabled);
}

void UIOptions::UpdateGameUI() {
  SetupBackgroundMusic();
  SetupSoundEffects();
  SetupVibrate();
  SetupTutorial();
}

void UIOptions::ConfirmResetGame() {
  // Nothing is reset here; the request is passed to the confirm dialog, and is dropped when there
  // is none.
  if (UIController::Instance && UIController::Instance->UIConfirm()) UIController::Instance->UIConfirm()->ResetGame();
}

}  // namespace game
