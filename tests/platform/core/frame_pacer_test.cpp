#include <gtest/gtest.h>

#include "platform/core/frame_pacer.h"

namespace {

// The pacer holds the pace by sleeping most of each frame and spinning only the last stretch.
TEST(FramePacer, KeepsThePaceAndSpinsOnlyTheLastStretch) {
  eng::FramePacer pacer;
  pacer.Wait(100);
  double total = 0;
  constexpr int kFrames = 20;
  for (int i = 0; i < kFrames; ++i) total += pacer.Wait(100);
  // Never early; on a loaded machine the sleeps may overshoot, so the upper bound only catches a
  // pacer that waits a frame twice.
  EXPECT_GE(total / kFrames, 0.0099);
  EXPECT_LT(total / kFrames, 0.018);
  EXPECT_GT(pacer.sleptSeconds(), pacer.spunSeconds());
  // No target: no wait at all.
  eng::FramePacer free;
  free.Wait(0);
  EXPECT_LT(free.Wait(0), 0.005);
}

}  // namespace
