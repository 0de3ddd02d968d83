/*
 * Starts an engine, runs two frames and expects the frame count to read two.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"

TEST(Engine, RunsAFrame) {
  eng::Engine engine;
  engine.RunFrames(2);
  EXPECT_EQ(eng::Time::frameCount(), 2);
}
