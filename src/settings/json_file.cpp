/*
 * Loads a JSON object from disk, reporting failures through a bool and a message, and picks the
 * assets folder by probing candidates in order of preference.
 */
#include "settings/json_file.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/core/application.h"

namespace game::settings {

bool ReadJsonObject(const std::string& path, nlohmann::json& out, std::string& error) {
  std::error_code ec;
  // With the error_code overload, a failed lookup gives false instead of throwing.
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "cannot read " + path + " (no such file)";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  try {
    out = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    error = path + " is not valid JSON (at byte " + std::to_string(e.byte) + ")";
    return false;
  }
  // By now out has been overwritten, so a false return does not mean it is unchanged.
  if (!out.is_object()) {
    error = path + " does not hold a JSON object";
    return false;
  }
  return true;
}

std::string FindAssetsDir(const std::string& asked) {
  return FindAssetsDir(asked, asked.empty() ? eng::Application::ExecutableFolder() : std::string());
}

std::string FindAssetsDir(const std::string& asked, const std::string& programFolder) {
  // An explicit folder is returned unchecked.
  if (!asked.empty()) return asked;
  namespace fs = std::filesystem;
  std::vector<fs::path> candidates;
  if (!programFolder.empty()) {
    candidates.push_back(fs::path(programFolder) / "assets");
    candidates.push_back(fs::path(programFolder) / ".." / "share" / "circle-game" / "assets");
  }
  candidates.push_back(fs::path(GAME_SOURCE_DIR) / "assets");
  for (const auto& dir : candidates) {
    std::error_code ec;
    if (!fs::is_directory(dir / "settings", ec)) continue;
    // Resolves the ".." of the installed layout; if that fails, the path is returned as built.
    fs::path tidy = fs::weakly_canonical(dir, ec);
    return ec ? dir.string() : tidy.string();
  }
  // Nothing qualified: the source tree's path is returned although it just failed the test, so the
  // folder may not exist.
  return (fs::path(GAME_SOURCE_DIR) / "assets").string();
}

}  // namespace game::settings
