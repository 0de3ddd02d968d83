#pragma once
// Interface used by the world controller; the player's behaviour is built in player_controller.cpp.
// The bodies below are stand-ins until then.
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

class PlayerController : public eng::ComponentOf<PlayerController> {
 public:
  static inline PlayerController* Instance = nullptr;

  eng::Transform* PlayerTransform() const { return &transform(); }
  bool HasBeenHit() const { return false; }
  void ShowPlayer(bool show) { gameObject().SetActive(show); }
  void ResetPlayer(bool /*resetSize*/) {}
  void StartAttackTimer(bool /*start*/) {}

  void OnCreate() override { eng::ClaimInstance(Instance, this); }
  void OnDestroy() override { eng::ReleaseInstance(Instance, this); }
};

}  // namespace game
