#pragma once
// What the machine and the run time report about themselves, for the developer overlays: heap
// totals, processor, memory, the renderer in use and the display.
#include <cstddef>
#include <string>

namespace eng {

struct HeapTotals {
  std::size_t reservedBytes = 0;   // taken from the system by the allocator
  std::size_t allocatedBytes = 0;  // handed out and not yet freed
};

struct SystemInfo {
  std::string operatingSystem;  // name and release, e.g. "Linux 6.1.0"
  std::string platform;         // "Linux", "Windows", "Android", ...
  std::string processorType;
  int processorCount = 0;
  std::string graphicsDeviceName;     // the renderer's name
  std::string graphicsDeviceVersion;  // the video driver
  std::string graphicsApi;
  int graphicsShaderLevel = 0;  // 0: not known
  int graphicsMemoryMB = 0;     // 0: not known
  int systemMemoryMB = 0;
  int screenWidth = 0, screenHeight = 0, refreshRate = 0;  // the display's current mode
  int windowWidth = 0, windowHeight = 0;                   // what the game draws on
  float dpi = 0;
  std::string deviceModel;

  // Asks SDL and the operating system; cheap enough for a refresh a second, not for every frame.
  static SystemInfo Query();
};

HeapTotals QueryHeapTotals();

}  // namespace eng
