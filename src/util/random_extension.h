#pragma once
// Weighted random choices over lists of float weights. Every draw comes from the engine's shared
// generator (unit draws in [0, 1], both ends possible). Weights are not normalised.
#include <span>
#include <type_traits>
#include <vector>

#include "platform/core/random.h"

namespace game {

// How many values an enumeration declares, for UniformDistributionEnum. An enumeration with a final
// `Count` enumerator is counted automatically; others specialise this with a `value`.
template <class T>
struct EnumValueCount;
template <class T>
  requires requires { T::Count; }
struct EnumValueCount<T> {
  static constexpr int value = static_cast<int>(T::Count);
};

struct RandomExtension {
  // A probability in 0..1 (not a percentage): false without a draw when it is 0 or less.
  static bool WeightedBool(float truePercentage);

  // One draw walked through the weights (meant to sum to 1); 0 when no weight is reached.
  static int WeightedFloatsSingleRoll(std::span<const float> numArray);
  static int WeightedFloatsSingleRoll(const std::vector<float>& numList) {
    return WeightedFloatsSingleRoll(std::span<const float>(numList));
  }

  // An independent chance per weight, tried from the last to the first (later entries win);
  // weights of 0 or less are skipped without a draw; 0 when none succeeds.
  static int WeightedFloatsMultipleRolls(std::span<const float> numArray);
  static int WeightedFloatsMultipleRolls(const std::vector<float>& numList) {
    return WeightedFloatsMultipleRolls(std::span<const float>(numList));
  }

  // Roulette wheel: a choice proportional to the weights; 0 when the walk ends without one.
  static int FitnessProportionateSelection(std::span<const float> numArray);
  static int FitnessProportionateSelection(const std::vector<float>& numList) {
    return FitnessProportionateSelection(std::span<const float>(numList));
  }

  // Candidates from the heaviest to the lightest (equal weights: higher index first); each is
  // passed over with chance alpha; the lightest when all are. An empty set gives 0.
  static int RoundRobinTournamentSelection(std::span<const float> numArray, float alpha);
  static int RoundRobinTournamentSelection(const std::vector<float>& numList, float alpha) {
    return RoundRobinTournamentSelection(std::span<const float>(numList), alpha);
  }
  // The candidate indices in the order the tournament tries them.
  static std::vector<int> TournamentOrder(std::span<const float> weights);

  // A value of the enumeration, uniformly from its declared values 0 .. count - 1.
  template <class T>
    requires std::is_enum_v<T>
  static T UniformDistributionEnum() {
    return static_cast<T>(eng::Random::Range(0, EnumValueCount<T>::value));
  }
};

}  // namespace game
