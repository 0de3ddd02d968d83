#include <gtest/gtest.h>

#include "platform/core/log_stream.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  eng::LogStream::SetEchoToConsole(false);  // tests read the stream, not the console
  return RUN_ALL_TESTS();
}
