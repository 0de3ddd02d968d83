/*
 * Keeps the scenes' settings in one process-wide table of JSON objects, keyed by file name without
 * its extension. Load replaces the whole table and then lays the overlay on it; readers go through
 * Get, and a section that is absent reads as an empty object. Nothing here locks, so loading and
 * reading must not overlap on different threads.
 */
#include "scene/scene_settings.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace game {
namespace {
struct State {
  // The transparent comparator lets Get search with a string_view without building a string.
  std::map<std::string, nlohmann::json, std::less<>> sections;
  std::string assetsDir = GAME_SOURCE_DIR "/assets";
};
// Built on first use, so the settings can be read before Load has run.
State& S() {
  static State s;
  return s;
}
bool ReadJson(const std::filesystem::path& path, nlohmann::json& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path.string();
    return false;
  }
  // With exceptions turned off a syntax error comes back as a discarded value, which the next
  // check turns into a message.
  out = nlohmann::json::parse(in, nullptr, false);
  if (out.is_discarded() || !out.is_object()) {
    error = path.string() + " is not a JSON object";
    return false;
  }
  return true;
}
}  // namespace

bool SceneSettings::Load(const std::string& assetsDir, const std::string& overlayFile, std::string& error) {
  auto& s = S();
  s.assetsDir = assetsDir;
  s.sections.clear();
  bool ok = true;
  std::error_code ec;
  // With the error code a missing folder gives an empty loop instead of an exception: Load then
  // succeeds with no sections.
  for (auto& entry : std::filesystem::directory_iterator(std::filesystem::path(assetsDir) / "settings", ec)) {
    if (entry.path().extension() != ".json") continue;
    nlohmann::json j;
    if (ReadJson(entry.path(), j, error))
      s.sections[entry.path().stem().string()] = std::move(j);
    else
      ok = false;
  }
  if (!overlayFile.empty()) {
    nlohmann::json overlay;
    if (!ReadJson(overlayFile, overlay, error)) return false;
    // A merge patch changes only what it names, and null removes: {"a":1,"b":2} patched with
    // {"b":null,"c":3} becomes {"a":1,"c":3}. A section without a file is created.
    for (auto& [name, patch] : overlay.items()) s.sections[name].merge_patch(patch);
  }
  return ok;
}

// The reference points into the table, so it must not be kept across a Load, which clears it.
const nlohmann::json& SceneSettings::Get(std::string_view section) {
  static const nlohmann::json empty = nlohmann::json::object();
  auto& s = S().sections;
  auto it = s.find(section);
  return it == s.end() ? empty : it->second;
}

void SceneSettings::Set(std::string_view section, nlohmann::json value) { S().sections[std::string(section)] = std::move(value); }

const std::string& SceneSettings::AssetsDir() { return S().assetsDir; }

}  // namespace game
