#pragma once
// The editor-set values of the scenes: assets/settings/<section>.json, one file per section, with an
// optional overlay file (the --settings flag) whose top-level members patch the sections.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace game {

class SceneSettings {
 public:
  // Loads every section from assetsDir/settings and applies the overlay (a JSON object of sections).
  // Returns false with a message in error when a file is not valid JSON; defaults stay in place.
  static bool Load(const std::string& assetsDir, const std::string& overlayFile, std::string& error);
  // A section; an empty object when there is none.
  static const nlohmann::json& Get(std::string_view section);
  // Replaces one section (tests use it to set values).
  static void Set(std::string_view section, nlohmann::json value);
  static const std::string& AssetsDir();

  // A member of a section, or the fallback when it is missing or of another type.
  template <class T>
  static T Value(std::string_view section, const char* key, T fallback) {
    const auto& s = Get(section);
    auto it = s.find(key);
    if (it == s.end()) return fallback;
    try {
      return it->template get<T>();
    } catch (const nlohmann::json::exception&) {
      return fallback;
    }
  }
};

}  // namespace game
