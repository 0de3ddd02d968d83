#pragma once
// The options screen: music, sound, vibration and tutorial settings, and the way to the game
// reset. Leaving it saves the game.
#include "ui/ui_screen.h"

namespace game {

class UIOptions : public UIScreenOf<UIOptions> {
 public:
  UIType Type() const override { return UIType::Options; }
  void Hide(bool hideUIBackground) override;

  // Makes the controls and the audio match the save record (after a game reset).
  void UpdateGameUI();
  // Opens the reset question.
  void ConfirmResetGame();
};

}  // namespace game
