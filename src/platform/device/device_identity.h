#pragma once
// What the device says about itself: its model, a stable identifier, and its own host's IPv4
// addresses.
#include <string>
#include <vector>

namespace eng {

struct DeviceIdentity {
  // The hardware's product name as the firmware reports it ("PC" when it does not).
  static std::string deviceModel();
  // A stable identifier of this installation: a hash of the machine id (never the id itself),
  // 32 hexadecimal digits; the same on every call.
  static std::string deviceUniqueIdentifier();
  // The IPv4 addresses a name lookup of this host's own name returns, in the lookup's order.
  static std::vector<std::string> OwnHostIPv4Addresses();
};

}  // namespace eng
