#pragma once
// The pause overlay: game time stops while it is open. The game state machine allows or blocks it
// at every state entry (blocked during the start, continue and game-over animation phases).
#include "ui/ui_screen.h"

namespace game {

class UIPause : public UIScreenOf<UIPause> {
 public:
  UIType Type() const override { return UIType::Pause; }

  // Allows (true) or blocks (false) opening the pause screen.
  void SetPause(bool state) { _pauseEnabled = state; }
  bool PauseEnabled() const { return _pauseEnabled; }

  void Display(bool displayUIBackground) override;
  void Hide(bool hideUIBackground) override;

 private:
  bool _pauseEnabled = true;
};

}  // namespace game
