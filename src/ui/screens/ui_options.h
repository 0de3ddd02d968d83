#pragma once
// The options screen: music, sound, vibration and tutorial settings, and the way to the game
// reset. It comes in two types: sliders for the two volumes with switches for vibration and the
// tutorial, or four round buttons that switch each setting on and off. Every change is in effect at
// once (the volumes reach the audio while the slider moves); leaving the screen saves the game.
#include "ui/ui_screen.h"

namespace eng {
class Slider;
class Toggle;
class Text;
class Image;
}  // namespace eng

namespace game {

class UIOptions : public UIScreenOf<UIOptions> {
 public:
  enum class UIOptionsType : int { Default = 0, Image = 1 };

  // One on/off button of the Image type: its picture (an icon glyph) and the disc behind it.
  struct SwitchImage {
    eng::Text* image = nullptr;
    eng::Image* disc = nullptr;
    const char* onSprite = "";
    const char* offSprite = "";
  };

  // The controls, as the scene builds them; a layout has either the sliders and toggles or the
  // switch images.
  struct Controls {
    eng::Slider* backgroundMusicSlider = nullptr;
    eng::Slider* soundEffectsSlider = nullptr;
    eng::Toggle* vibrateToggle = nullptr;
    eng::Toggle* tutorialToggle = nullptr;
    SwitchImage music, sound, vibrate, tutorial;
  };

  struct Settings {
    UIOptionsType uiOptionsType = UIOptionsType::Default;
    static Settings FromSceneSettings();
  };

  UIOptions() = default;
  explicit UIOptions(Settings settings) : _settings(settings) {}
  // Takes the controls and listens to them (the builder makes the screen before its controls).
  void SetControls(const Controls& controls);

  UIType Type() const override { return UIType::Options; }
  void Hide(bool hideUIBackground) override;
  UIOptionsType CurrentUIOptions() const { return _settings.uiOptionsType; }

  // The sliders' handlers: the volume changes at once and is saved when the screen hides.
  void SetBackgroundMusicVolume(float volume);
  void SetSoundEffectsVolume(float volume);
  // The switches' handlers.
  void SwitchBackgroundMusic();
  void SwitchSoundEffects();
  void SwitchVibrate();
  void SwitchTutorial();
  // Make the controls and the audio match the save record.
  void SetupBackgroundMusic();
  void SetupSoundEffects();
  void SetupVibrate();
  void SetupTutorial();
  // All four set-ups (at launch once the age gate is answered, and after a game reset).
  void UpdateGameUI();
  // Opens the reset question.
  void ConfirmResetGame();
  void GodMode() {}

  void OnCreate() override;
  void OnApplicationPause(bool paused) override;

 private:
  void ShowSwitch(const SwitchImage& image, bool on);

  Settings _settings;
  Controls _controls;
};

}  // namespace game
