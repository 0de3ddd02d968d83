#pragma once
// Interface used by the world controller; the joystick's behaviour is built in
// joystick_controller.cpp. The bodies below are stand-ins until then.
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

class JoystickController : public eng::ComponentOf<JoystickController> {
 public:
  static inline JoystickController* Instance = nullptr;

  void EnableJoystick() {}

  void OnCreate() override { eng::ClaimInstance(Instance, this); }
  void OnDestroy() override { eng::ReleaseInstance(Instance, this); }
};

}  // namespace game
