/*
 * Gathers a snapshot of the machine from SDL, uname, /proc and /sys, and takes the heap totals
 * from mallinfo2. Query asks each source in turn and fills the gaps afterwards, so the fallbacks
 * must stay below the questions they back up.
 */
#include "platform/core/system_info.h"

#include <SDL.h>
#include <malloc.h>
#include <sys/utsname.h>

#include <fstream>

#include "platform/window/screen.h"

namespace eng {
namespace {

// A file that cannot be opened gives an empty string, as an empty first line does; Query turns
// both into "Unknown".
std::string ReadFirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

std::string ProcessorName() {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("model name", 0) == 0) {
      // The value starts at the first non-space after the colon, so "model name : X1" gives "X1".
      // The first processor listed speaks for all.
      auto colon = line.find(':');
      if (colon != std::string::npos) return line.substr(line.find_first_not_of(' ', colon + 1));
    }
  return "Unknown";
}

}  // namespace

SystemInfo SystemInfo::Query() {
  SystemInfo info;
  utsname names{};
  if (uname(&names) == 0) info.operatingSystem = std::string(names.sysname) + " " + names.release;
  info.platform = SDL_GetPlatform();
  info.processorType = ProcessorName();
  info.processorCount = SDL_GetCPUCount();
  info.systemMemoryMB = SDL_GetSystemRAM();
  // Without the video subsystem the display fields stay 0, and the fallbacks below fill the driver
  // and the size.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (const char* driver = SDL_GetCurrentVideoDriver()) info.graphicsDeviceVersion = driver;
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0) {
      info.screenWidth = mode.w;
      info.screenHeight = mode.h;
      info.refreshRate = mode.refresh_rate;
    }
  }
  if (info.graphicsDeviceVersion.empty()) info.graphicsDeviceVersion = "offscreen";
  info.windowWidth = Screen::width();
  info.windowHeight = Screen::height();
  if (info.screenWidth == 0) {
    info.screenWidth = info.windowWidth;
    info.screenHeight = info.windowHeight;
  }
  info.dpi = Screen::dpi();
  info.deviceModel = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
  if (info.deviceModel.empty()) info.deviceModel = "Unknown";
  return info;
}

// Blocks the allocator maps on their own (hblkhd) are not part of arena or uordblks, so they are
// added to both totals.
HeapTotals QueryHeapTotals() {
  const struct mallinfo2 m = mallinfo2();
  return {m.arena + m.hblkhd, m.uordblks + m.hblkhd};
}

}  // namespace eng
