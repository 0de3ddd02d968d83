#pragma once
// Interface used by the world controller; the continue screen's behaviour is built in
// ui_game_continue.cpp. The bodies below are stand-ins until then.
#include "platform/core/component.h"

namespace game {

class UIGameContinue : public eng::ComponentOf<UIGameContinue> {
 public:
  bool GameContinueEnabled() const { return _gameContinueEnabled; }
  bool GameContinueUsed() const { return _gameContinueUsed; }

 private:
  bool _gameContinueEnabled = true;
  bool _gameContinueUsed = false;
};

}  // namespace game
