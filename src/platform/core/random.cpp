/*
 * Turns unit draws into floats and integers, taking scripted draws before those of the engine.
 * Value and both Range overloads go through UnitInclusive, which counts each draw. The engine
 * starts from a fixed seed, so unseeded runs repeat too.
 */
#include "platform/core/random.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace eng {
namespace {
struct State {
  std::mt19937_64 engine{0x5eed};
  std::deque<float> queued;
  std::uint64_t draws = 0;
};
State& S() {
  static State s;
  return s;
}
// A unit draw in [0, 1] inclusive: 24 random bits over 2^24 - 1 reach both ends exactly.
float UnitInclusive() {
  auto& s = S();
  ++s.draws;
  if (!s.queued.empty()) {
    float u = s.queued.front();
    s.queued.pop_front();
    return u;
  }
  return static_cast<float>(s.engine() >> 40) / static_cast<float>((1u << 24) - 1u);
}
}  // namespace

// Restarts the engine only; queued draws and the draw count stay.
void Random::Seed(std::uint64_t seed) { S().engine.seed(seed); }

float Random::Value() { return UnitInclusive(); }

float Random::Range(float a, float b) {
  float u = UnitInclusive();
  // Returns b itself, because a + (b - a) can round to a different float.
  return u >= 1.0f ? b : a + (b - a) * u;
}

int Random::Range(int a, int b) {
  // An empty range takes no draw, so neither the queue nor the count moves.
  if (b <= a) return a;
  float u = UnitInclusive();
  auto span = static_cast<double>(b) - static_cast<double>(a);
  auto offset = static_cast<long long>(std::floor(static_cast<double>(u) * span));
  // u = 1 lands one past the end: Range(0, 6) gives 6, cut to 5.
  offset = std::clamp<long long>(offset, 0, static_cast<long long>(span) - 1);
  return static_cast<int>(a + offset);
}

void Random::QueueUnitDraws(std::initializer_list<float> draws) {
  for (float d : draws) S().queued.push_back(d);
}
void Random::ClearQueuedDraws() { S().queued.clear(); }
std::uint64_t Random::DrawCount() { return S().draws; }

}  // namespace eng
