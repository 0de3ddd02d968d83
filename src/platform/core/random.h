#pragma once
// The one shared uniform random generator. Every draw in the game comes from here, so seeding it
// once replays a whole run.
#include <cstdint>
#include <deque>

namespace eng {

class Random {
 public:
  static void Seed(std::uint64_t seed);
  // A float in [a, b], both ends possible.
  static float Range(float a, float b);
  // An integer in [a, b), b excluded; a when b <= a.
  static int Range(int a, int b);
  // A float in [0, 1], both ends possible.
  static float Value();

  // Tests script the next unit draws: each queued value in [0, 1] is used, in order, as the unit
  // draw behind the next Value() or Range() call (an integer draw maps u to a + floor(u * (b - a)),
  // u = 1 giving b - 1).
  static void QueueUnitDraws(std::initializer_list<float> draws);
  static void ClearQueuedDraws();
  // How many unit draws were taken since start-up (tests use it to see that nothing was drawn).
  static std::uint64_t DrawCount();
};

}  // namespace eng
