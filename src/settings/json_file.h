#pragma once
// Opening the game's data files: a whole file as one JSON object, and the assets folder itself.
#include <nlohmann/json.hpp>
#include <string>

namespace game::settings {

// Reads a whole file as a JSON object. False with a message in error (naming the file, and for bad
// JSON the byte where it goes wrong) when it is missing, unreadable, not JSON or not an object.
bool ReadJsonObject(const std::string& path, nlohmann::json& out, std::string& error);

// The assets folder: the one asked for when not empty; otherwise "assets" next to the program, then
// "../share/circle-game/assets" from it (an installed game), then the source tree's (a development
// build). A folder counts when it holds settings/. The program's folder is the running one's unless
// given.
std::string FindAssetsDir(const std::string& asked);
std::string FindAssetsDir(const std::string& asked, const std::string& programFolder);

}  // namespace game::settings
