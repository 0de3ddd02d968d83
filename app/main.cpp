#include <cstdio>

#include "platform/core/engine.h"

int main() {
  eng::Engine engine;
  engine.RunFrames(1);
  std::puts("ok");
  return 0;
}
