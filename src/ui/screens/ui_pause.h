#pragma once
// Interface used by the world controller; the pause screen's behaviour is built in ui_pause.cpp.
// The bodies below are stand-ins until then.
#include "platform/core/component.h"

namespace game {

class UIPause : public eng::ComponentOf<UIPause> {
 public:
  // Allows (true) or blocks (false) opening the pause screen.
  void SetPause(bool state) { _pauseEnabled = state; }
  bool PauseEnabled() const { return _pauseEnabled; }

 private:
  bool _pauseEnabled = true;
};

}  // namespace game
