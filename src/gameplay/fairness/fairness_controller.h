#pragma once
// A persistent difficulty modifier, the save record's AlphaModifier: it drifts up while runs end
// below a target score and down while they end at or above it. The steps grow geometrically with
// the length of the current streak, and the modifier stays between 0 and a maximum. It runs once per
// finished run, from the game-over screen, after that screen has saved the run's score (the level
// reached). Nothing in play reads the modifier yet.
#include "platform/core/component.h"

namespace game {

class FairnessController : public eng::ComponentOf<FairnessController> {
 public:
  static inline FairnessController* Instance = nullptr;

  struct Settings {
    int targetScore = 0;                   // 0 or less switches the adjustment off
    float maximumFairnessModifier = 0.2f;  // 0.1 ... 0.6
    int maximumConsecutiveGames = 7;       // 5 ... 15; sizes the growth of the steps

    // The "fairness" scene settings; a missing, malformed or out-of-range value keeps its default.
    static Settings FromSceneSettings();
  };

  FairnessController() = default;
  explicit FairnessController(Settings settings)
      : _targetScore(settings.targetScore),
        _maximumFairnessModifier(settings.maximumFairnessModifier),
        _maximumConsecutiveGames(settings.maximumConsecutiveGames) {}

  // Moves AlphaModifier one step for the run whose score is in the save record, and saves.
  void AdjustFairness();
  // The smallest multiple of 0.1 for which a full streak of steps 0.001 x b^k, k = 0 ... n, reaches
  // the maximum; 0 when either argument is not above 0.
  static float CalculateBase(int maximumConsecutiveGames, float maximumFairnessModifier);

  int ConsecutiveGamesCounter() const { return _consecutiveGamesCounter; }
  int RecentPerformanceDirection() const { return _recentPerformanceDirection; }
  float Base() const { return _base; }

  void OnCreate() override;
  void OnDestroy() override;

 private:
  int _targetScore = 0;
  float _maximumFairnessModifier = 0.2f;
  int _maximumConsecutiveGames = 7;
  int _consecutiveGamesCounter = 0;  // > 0: runs below target in a row; < 0: at or above it
  float _delta = 0.001f;             // the smallest step
  float _base = 0;                   // growth factor of the steps, from CalculateBase
  int _recentPerformanceDirection = 0;
};

}  // namespace game
