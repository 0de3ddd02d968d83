/*
 * Moves a difficulty modifier in the save record by one step per call, depending on whether the
 * run's score missed the target. The growth factor is computed once at creation, and
 * AdjustFairness raises it to the length of the streak. The streak lives in this object, while the
 * modifier is written back to the record and saved.
 */
#include "gameplay/fairness/fairness_controller.h"

#include <cmath>
#include <cstdlib>

#include <algorithm>

#include "platform/core/game_object.h"
#include "settings/scene_settings.h"
#include "services/save/save_game_controller.h"

namespace game {

namespace {
using FairnessSettings = FairnessController::Settings;
const settings::Section<FairnessSettings> kFairnessSettings{"fairness", {{
    settings::Number("targetScore", &FairnessSettings::targetScore),  // 0 or less: off
    settings::Number("maximumFairnessModifier", &FairnessSettings::maximumFairnessModifier, settings::Between(0.1, 0.6)),
    settings::Number("maximumConsecutiveGames", &FairnessSettings::maximumConsecutiveGames, settings::Between(5, 15)),
}}};
}  // namespace

FairnessController::Settings FairnessController::Settings::FromSceneSettings() { return kFairnessSettings.Read(); }

void FairnessController::OnCreate() {
  // A second instance stops here, so it is neither made persistent nor given a growth factor.
  if (!eng::ClaimInstance(Instance, this)) return;
  eng::GameObject::DontDestroyOnLoad(&gameObject());
  _base = CalculateBase(_maximumConsecutiveGames, _maximumFairnessModifier);
}

void FairnessController::OnDestroy() { eng::ReleaseInstance(Instance, this); }

float FairnessController::CalculateBase(int maximumConsecutiveGames, float maximumFairnessModifier) {
  // NaN fails the test below as well, so the search always has a reachable end.
  if (maximumConsecutiveGames <= 0 || !(maximumFairnessModifier > 0)) return 0;
  // With n = 7 and a maximum of 0.2 the sum has to reach 200: b = 1.9 gives about 188 and b = 2.0
  // gives 255, so the result is about 2.0.
  const int n = maximumConsecutiveGames;
  float b = 0;
  float sum = 0;
  do {
    b += 0.1f;
    sum = 0;
    for (int k = n; k >= 0; --k) sum += std::pow(b, static_cast<float>(k));
  } while (sum * 0.001f < maximumFairnessModifier);
  return b;
}

void FairnessController::AdjustFairness() {
  if (_targetScore <= 0 || !SaveGameController::Instance) return;
  SaveGameData& data = SaveGameController::Instance->SaveGameData();

  const bool below = data.Score < _targetScore;
  const int direction = below ? 1 : -1;
  // A change of direction restarts the streak at 0, not at +-1.
  if ((below && _consecutiveGamesCounter >= 0) || (!below && _consecutiveGamesCounter <= 0))
    _consecutiveGamesCounter += direction;
  else
    _consecutiveGamesCounter = 0;
  _recentPerformanceDirection = direction;

  // With a base of 2, a first run below target adds 0.002 and a second 0.004. A run that breaks
  // the streak has exponent 0 and moves the modifier by 0.001 in its own direction. A very long
  // streak may overflow to infinity, which the limits below still catch.
  const float step = _delta * static_cast<float>(direction) *
                     std::pow(_base, static_cast<float>(std::abs(_consecutiveGamesCounter)));
  float modifier = data.AlphaModifier + step;
  // A non-finite modifier (an edited save file) starts again from 0.
  if (!std::isfinite(data.AlphaModifier) || modifier < 0)
    modifier = 0;
  else if (modifier > _maximumFairnessModifier)
    modifier = _maximumFairnessModifier;
  data.AlphaModifier = modifier;
  SaveGameController::Instance->SaveGame();
}

}  // namespace game
