/*
 * Vibration, a network check and link opening, built on SDL and the system's interface list. Each
 * call looks at the shared test hooks, and while they are active it uses or records values there
 * instead of touching the hardware or the desktop.
 */
#include "platform/device/device.h"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>

#include "platform/core/log_stream.h"

namespace eng {

Device::TestHooks& Device::testHooks() {
  static TestHooks hooks;
  return hooks;
}

void Device::Vibrate() {
  if (testHooks().active) {
    ++testHooks().vibrations;
    return;
  }
  // The initialiser runs once, on the first call outside tests. If no device opens, the null
  // handle is kept and later calls do nothing.
  static SDL_Haptic* haptic = [] {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0 || SDL_NumHaptics() <= 0) return static_cast<SDL_Haptic*>(nullptr);
    SDL_Haptic* h = SDL_HapticOpen(0);
    if (h && SDL_HapticRumbleInit(h) != 0) {
      SDL_HapticClose(h);
      h = nullptr;
    }
    return h;
  }();
  if (haptic) SDL_HapticRumblePlay(haptic, 0.6f, 120);
}

Device::NetworkReachability Device::internetReachability() {
  if (testHooks().active) return testHooks().reachability;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool reachable = false;
  for (ifaddrs* it = list; it && !reachable; it = it->ifa_next) {
    if (!it->ifa_addr || (it->ifa_flags & IFF_LOOPBACK)) continue;
    const bool up = (it->ifa_flags & IFF_UP) && (it->ifa_flags & IFF_RUNNING);
    const int family = it->ifa_addr->sa_family;
    reachable = up && (family == AF_INET || family == AF_INET6);
  }
  freeifaddrs(list);
  return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

bool Device::OpenURL(const std::string& url) {
  // The match is case-sensitive and must start at index 0. It comes before the test hook, so tests
  // see refusals too.
  const bool allowed = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0 || url.rfind("mailto:", 0) == 0;
  if (!allowed) {
    LogStream::EngineLog("Refused to open a link that is not http(s) or mailto");
    return false;
  }
  if (testHooks().active) {
    testHooks().lastOpenedUrl = url;
    return true;
  }
  return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace eng
