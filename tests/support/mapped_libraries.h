#pragma once
// Whether this process has a library mapped whose path holds `name` ("libwebkit2gtk", "_dri.so"):
// for the libraries the game loads only when it needs them.
#include <fstream>
#include <string>
#include <string_view>

namespace testing_support {

// Sanitizer builds map the web engine from the start (see CMakeLists.txt).
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kWebEngineMappedFromStart = true;
#else
inline constexpr bool kWebEngineMappedFromStart = false;
#endif

inline bool LibraryMapped(std::string_view name) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    if (line.find(name) != std::string::npos) return true;
  return false;
}

}  // namespace testing_support
