#pragma once
// Interface used by the world controller; the screen stack's behaviour is built in
// ui_controller.cpp. The bodies below are stand-ins until then.
#include "platform/core/component.h"
#include "ui/screens/ui_game_continue.h"
#include "ui/screens/ui_pause.h"

namespace game {

class UIController : public eng::ComponentOf<UIController> {
 public:
  static inline UIController* Instance = nullptr;

  game::UIPause* UIPause() const { return _uiPause; }
  game::UIGameContinue* UIGameContinue() const { return _uiGameContinue; }
  void DisplayUIGameOver() {}
  void DisplayUIGameContinue() {}

  void OnCreate() override { eng::ClaimInstance(Instance, this); }
  void OnDestroy() override { eng::ReleaseInstance(Instance, this); }

 private:
  game::UIPause* _uiPause = nullptr;
  game::UIGameContinue* _uiGameContinue = nullptr;
};

}  // namespace game
