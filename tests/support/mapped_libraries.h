#pragma once
// Whether this process has a library mapped whose path holds `name` ("libwebkit2gtk", "_dri.so"):
// for the libraries the game loads only when it needs them.
#include <fstream>
#include <string>
#include <string_view>

namespace testing_support {

inline bool LibraryMapped(std::string_view name) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find(name) != std::string::npos) return true;
  return false;
}

}  // namespace testing_support
