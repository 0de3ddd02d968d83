/*
 * Picks indices by comparing unit draws with weights, either walking one draw through the list or
 * drawing anew for each candidate; 0 doubles as the fallback result.
 */
#include "util/random_extension.h"

#include <algorithm>
#include <utility>

namespace game {

bool RandomExtension::WeightedBool(float truePercentage) {
  if (truePercentage <= 0) return false;
  return eng::Random::Range(0.0f, 1.0f) <= truePercentage;
}

int RandomExtension::WeightedFloatsSingleRoll(std::span<const float> numArray) {
  float r = eng::Random::Range(0.0f, 1.0f);
  for (std::size_t i = 0; i < numArray.size(); ++i) {
    // With weights 0.2, 0.3, 0.5 and a draw of 0.4, index 0 fails, 0.2 remains, and index 1 is
    // returned.
    if (r <= numArray[i]) return static_cast<int>(i);
    r -= numArray[i];
  }
  return 0;
}

int RandomExtension::WeightedFloatsMultipleRolls(std::span<const float> numArray) {
  for (std::size_t i = numArray.size(); i-- > 0;) {
    if (numArray[i] <= 0) continue;
    if (eng::Random::Range(0.0f, 1.0f) <= numArray[i]) return static_cast<int>(i);
  }
  return 0;
}

int RandomExtension::FitnessProportionateSelection(std::span<const float> numArray) {
  float sum = 0;
  for (float w : numArray) sum += w;
  // Scaling the draw by the sum lets weights have any positive total: for 1 and 3, a draw of 0.5
  // gives 2, which ends at index 1.
  float t = sum * eng::Random::Range(0.0f, 1.0f);
  for (std::size_t i = 0; i < numArray.size(); ++i) {
    t -= numArray[i];
    if (t <= 0) return static_cast<int>(i);
  }
  return 0;
}

std::vector<int> RandomExtension::TournamentOrder(std::span<const float> weights) {
  std::vector<std::pair<float, int>> pairs;
  pairs.reserve(weights.size());
  for (std::size_t i = 0; i < weights.size(); ++i) pairs.emplace_back(weights[i], static_cast<int>(i));
  // Stable, so equal weights stay in index order until the reversal puts the higher index first.
  std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::reverse(pairs.begin(), pairs.end());
  std::vector<int> order;
  order.reserve(pairs.size());
  for (auto& p : pairs) order.push_back(p.second);
  return order;
}

int RandomExtension::RoundRobinTournamentSelection(std::span<const float> numArray, float alpha) {
  const std::vector<int> order = TournamentOrder(numArray);
  if (order.empty()) return 0;
  // An alpha of 1 or more passes over everyone, leaving the lightest.
  for (int index : order)
    if (eng::Random::Range(0.0f, 1.0f) > alpha) return index;
  return order.back();
}

}  // namespace game
