/*
 * These tests script the random source and check which index, value or answer each selection rule
 * gives. Most table-driven cases go through WithDraws, which queues the draws, runs one selection
 * and reports how many draws it used. The number of draws matters as much as the result, since a
 * helper that drew once too often would shift each later pick in a scripted sequence. The draws
 * are unit values with both 0 and 1 possible, so many cases sit exactly on a boundary.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "util/random_extension.h"

namespace {

using game::RandomExtension;

class RandomHelpers : public ::testing::Test {
 protected:
  // The draw queue is static and outlives the fixture, so it is emptied before and after each
  // test.
  void SetUp() override { eng::Random::ClearQueuedDraws(); }
  void TearDown() override { eng::Random::ClearQueuedDraws(); }
};

// Runs f with the scripted unit draws and reports how many draws it took.
template <class F>
auto WithDraws(std::initializer_list<float> draws, F&& f, std::uint64_t& taken) {
  // A case may leave draws unused, and they must not reach the next one.
  eng::Random::ClearQueuedDraws();
  eng::Random::QueueUnitDraws(draws);
  // DrawCount keeps running across cases, so only the difference belongs to this call.
  const auto before = eng::Random::DrawCount();
  auto result = f();
  taken = eng::Random::DrawCount() - before;
  return result;
}

// A chance of zero or less is false without a draw. Otherwise one draw is taken and the answer is
// true when it does not exceed the chance: 0.45 passes at 0.45 and 0.46 fails. Chances of 1 and
// above still use up a draw.
TEST_F(RandomHelpers, WeightedBoolIsAProbability) {
  struct Case {
    float chance;
    std::initializer_list<float> draws;
    bool expected;
    std::uint64_t drawsTaken;
  };
  const Case cases[] = {
      {0.0f, {}, false, 0},       {-1.0f, {}, false, 0},     {0.45f, {0.45f}, true, 1},
      {0.45f, {0.46f}, false, 1}, {1.0f, {1.0f}, true, 1},   {1.5f, {1.0f}, true, 1},
  };
  for (const auto& c : cases) {
    std::uint64_t taken = 0;
    bool result = WithDraws(c.draws, [&] { return RandomExtension::WeightedBool(c.chance); }, taken);
    EXPECT_EQ(result, c.expected) << "chance " << c.chance;
    EXPECT_EQ(taken, c.drawsTaken) << "chance " << c.chance;
  }
}

TEST_F(RandomHelpers, WeightedSelectorsFollowTheirWalks) {
  using Selector = std::function<int(const std::vector<float>&)>;
  // The three selectors are wrapped so that a single table can hold them as the same type.
  const Selector single = [](const auto& w) { return RandomExtension::WeightedFloatsSingleRoll(w); };
  const Selector multiple = [](const auto& w) { return RandomExtension::WeightedFloatsMultipleRolls(w); };
  const Selector wheel = [](const auto& w) { return RandomExtension::FitnessProportionateSelection(w); };
  struct Case {
    const char* name;
    Selector select;
    std::vector<float> weights;
    // The list's backing array lives as long as the cases table, so a Case must not be copied
    // somewhere that outlives it.
    std::initializer_list<float> draws;
    int expected;
    std::uint64_t drawsTaken;
  };
  // Single compares one draw with running sums: 0.6 passes 0.25 and 0.5 and stops in the slice
  // ending at 1.0, index 2. Multiple walks from the last weight with a new draw for each: for
  // {0.5, 0, 0.2}, 0.3 misses 0.2, the zero is skipped, and 0.5 meets 0.5 at index 0. Wheel scales
  // the draw by the total: 0.25 of 8 is 2, the inclusive end of the first slice. Index 0 is also
  // the answer when nothing is chosen, so it does not prove a win.
  const Case cases[] = {
      {"single: lands in the third slice", single, {0.25f, 0.25f, 0.5f}, {0.6f}, 2, 1},
      {"single: a slice includes its end", single, {0.25f, 0.25f, 0.5f}, {0.25f}, 0, 1},
      {"single: just past the first slice", single, {0.25f, 0.25f, 0.5f}, {0.3f}, 1, 1},
      {"single: weights short of the draw", single, {0.1f, 0.1f}, {0.9f}, 0, 1},
      {"single: no weights", single, {}, {0.5f}, 0, 1},
      {"multiple: the last weight wins first", multiple, {1.0f, 1.0f}, {1.0f}, 1, 1},
      {"multiple: zero weights take no draw", multiple, {0.5f, 0.0f, 0.2f}, {0.3f, 0.5f}, 0, 2},
      {"multiple: nothing succeeds", multiple, {0.5f, 0.5f}, {0.9f, 0.9f}, 0, 2},
      {"multiple: no weights", multiple, {}, {}, 0, 0},
      {"wheel: up to a quarter is the first", wheel, {2.0f, 6.0f}, {0.25f}, 0, 1},
      {"wheel: above a quarter is the second", wheel, {2.0f, 6.0f}, {0.26f}, 1, 1},
      {"wheel: the very end", wheel, {2.0f, 6.0f}, {1.0f}, 1, 1},
      {"wheel: no weights", wheel, {}, {0.5f}, 0, 1},
  };
  for (const auto& c : cases) {
    std::uint64_t taken = 0;
    int result = WithDraws(c.draws, [&] { return c.select(c.weights); }, taken);
    EXPECT_EQ(result, c.expected) << c.name;
    EXPECT_EQ(taken, c.drawsTaken) << c.name;
  }
}

TEST_F(RandomHelpers, TournamentTriesTheHeaviestFirstAndHigherIndexOnTies) {
  // Weights 3, 5, 5 give the order 2, 1, 0, since the later of two equal weights goes first.
  EXPECT_EQ(RandomExtension::TournamentOrder(std::vector<float>{3, 5, 5}), (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(RandomExtension::TournamentOrder(std::vector<float>{1, 4, 2, 4}), (std::vector<int>{3, 1, 2, 0}));

  struct Case {
    float alpha;
    std::initializer_list<float> draws;
    int expected;
  };
  // Candidates are tried in tournament order, and one is passed over when its draw is at or below
  // alpha. With alpha 0.5, draw 0.4 passes index 2 and draw 0.6 takes index 1. The last in the
  // order is the answer if everyone is passed over.
  const Case cases[] = {
      {0.5f, {0.4f, 0.6f}, 1},        // index 2 passed over, index 1 taken
      {0.0f, {0.3f}, 2},              // the heaviest
      {0.0f, {0.0f, 0.1f}, 1},        // a draw of exactly 0 passes over even at alpha 0
      {1.0f, {1.0f, 1.0f, 1.0f}, 0},  // everyone passed over: the lightest
  };
  for (const auto& c : cases) {
    std::uint64_t taken = 0;
    int result = WithDraws(
        c.draws, [&] { return RandomExtension::RoundRobinTournamentSelection(std::vector<float>{3, 5, 5}, c.alpha); },
        taken);
    EXPECT_EQ(result, c.expected) << "alpha " << c.alpha;
  }
}

TEST_F(RandomHelpers, ArraysAndListsSelectAlike) {
  const float weights[] = {0.25f, 0.25f, 0.5f};
  // One draw for each call, with equal values so that the array and the vector must agree.
  eng::Random::QueueUnitDraws({0.6f, 0.6f});
  EXPECT_EQ(RandomExtension::WeightedFloatsSingleRoll(weights), 2);
  EXPECT_EQ(RandomExtension::WeightedFloatsSingleRoll(std::vector<float>(std::begin(weights), std::end(weights))), 2);
}

// Count is the end marker and must never be returned, even for the highest draw.
enum class Fruit { Apple, Pear, Plum, Count };

TEST_F(RandomHelpers, UniformEnumCoversEveryDeclaredValue) {
  // Over three values, 0.0 gives position 0, 0.5 gives position 1, and 1.0 is held to position 2.
  eng::Random::QueueUnitDraws({0.0f, 0.5f, 1.0f});
  EXPECT_EQ(RandomExtension::UniformDistributionEnum<Fruit>(), Fruit::Apple);
  EXPECT_EQ(RandomExtension::UniformDistributionEnum<Fruit>(), Fruit::Pear);
  EXPECT_EQ(RandomExtension::UniformDistributionEnum<Fruit>(), Fruit::Plum);
}

}  // namespace
