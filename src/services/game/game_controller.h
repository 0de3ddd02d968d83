#pragma once
// Interface used by the world controller; the game controller's behaviour is built in
// game_controller.cpp. The bodies below are stand-ins until then.
#include "platform/core/component.h"
#include "services/save/save_game_controller.h"

namespace game {

class GameController : public eng::ComponentOf<GameController> {
 public:
  static inline GameController* Instance = nullptr;

  // Stores the level as the run's score (a value of 0 or less becomes 1) and shows it.
  void SetScore(int amount, float /*duration*/) {
    if (SaveGameController::Instance) SaveGameController::Instance->SaveGameData().Score = amount <= 0 ? 1 : amount;
  }
  void AddCoin(int amount, float /*duration*/) {
    if (SaveGameController::Instance) SaveGameController::Instance->SaveGameData().Coin += amount;
  }

  void OnCreate() override { eng::ClaimInstance(Instance, this); }
  void OnDestroy() override { eng::ReleaseInstance(Instance, this); }
};

}  // namespace game
