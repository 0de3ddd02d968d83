/*
 * Derives a model name, a hashed identifier and a list of IPv4 addresses from Linux system files
 * and the host name. Each source that gives nothing leads to a fallback or an empty list rather
 * than an error.
 */
#include "platform/device/device_identity.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

#include <fstream>

#include "platform/crypto/sha256.h"

namespace eng {
namespace {
// A file that cannot be read gives an empty string, which the callers take as the sign to fall
// back.
std::string FirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && (line.back() == ' ' || line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line.substr(0, 64);
}
}  // namespace

std::string DeviceIdentity::deviceModel() {
  std::string model = FirstLine("/sys/devices/virtual/dmi/id/product_name");
  return model.empty() ? "PC" : model;
}

std::string DeviceIdentity::deviceUniqueIdentifier() {
  std::string id = FirstLine("/etc/machine-id");
  if (id.empty()) id = FirstLine("/var/lib/dbus/machine-id");
  if (id.empty()) {
    char host[256] = {};
    // Passing one byte less keeps the last zero, so a cut-off name still ends.
    gethostname(host, sizeof host - 1);
    id = host;
  }
  // These digits cover the first 16 digest bytes; changing the prefix changes every identifier.
  return Sha256Hex("circle-game-device:" + id).substr(0, 32);
}

std::vector<std::string> DeviceIdentity::OwnHostIPv4Addresses() {
  std::vector<std::string> out;
  char host[256] = {};
  if (gethostname(host, sizeof host - 1) != 0) return out;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* result = nullptr;
  if (getaddrinfo(host, nullptr, &hints, &result) != 0) return out;
  for (addrinfo* a = result; a; a = a->ai_next) {
    if (a->ai_family != AF_INET) continue;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr, text, sizeof text);
    out.emplace_back(text);
  }
  freeaddrinfo(result);
  return out;
}

}  // namespace eng
