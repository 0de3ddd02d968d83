#pragma once
// Device services the game asks for: vibration, network reachability, opening links.
#include <string>

namespace eng {

class Device {
 public:
  enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

  // One short vibration through the first haptic device; nothing where there is none.
  static void Vibrate();
  // What the operating system reports: reachable when a network interface other than loopback is
  // up, running and has an address.
  static NetworkReachability internetReachability();
  // Opens an http(s) or mailto link in the system's handler, without a shell. Other schemes are
  // refused. Returns false when nothing was opened.
  static bool OpenURL(const std::string& url);

  // Tests replace what the device reports and see what would have been opened or vibrated.
  struct TestHooks {
    bool active = false;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    int vibrations = 0;
    std::string lastOpenedUrl;
  };
  static TestHooks& testHooks();
};

}  // namespace eng
