// The source folders form layers, and an include may only point down or sideways within the game's
// subsystems (src/README.md draws them). This reads every #include under src/ and fails on one that
// points up, or on a folder that has no layer yet.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;

// Lower numbers lie lower. Folders of one layer may include each other, except the engine layer,
// which is alone.
const std::map<std::string, int> kLayers{
    {"platform", 0},                                            // the engine: knows nothing of the game
    {"util", 1},                                                // helpers on the engine's types
    {"diagnostics", 2},                                         // the log
    {"settings", 3},                                            // the data files' readers
    {"gameplay", 4}, {"services", 4}, {"progression", 4},       // the game's subsystems, which
    {"ui", 4},       {"marketing", 4},                          // call each other
    {"scene", 5},                                               // the editor: builds the scenes
};

// Engine libraries are reached through the engine layer only.
const std::vector<std::string> kEngineLibraries{"SDL", "box2d/", "AL/", "curl/", "openssl/", "webkit", "gtk", "glib", "libsoup"};

bool IsEngineLibrary(const std::string& header) {
  for (const auto& prefix : kEngineLibraries)
    if (header.rfind(prefix, 0) == 0) return true;
  return false;
}

// The bracket ('<' or '"') and the header of an #include line; false for any other line.
bool ParseInclude(const std::string& line, char& bracket, std::string& header) {
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string::npos || line[i] != '#') return false;
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string::npos || line.compare(i, 7, "include") != 0) return false;
  i = line.find_first_not_of(" \t", i + 7);
  if (i == std::string::npos || (line[i] != '<' && line[i] != '"')) return false;
  bracket = line[i];
  const std::size_t end = line.find(bracket == '<' ? '>' : '"', i + 1);
  if (end == std::string::npos) return false;
  header = line.substr(i + 1, end - i - 1);
  return true;
}

struct Finding {
  std::string file;
  int line;
  std::string what;
};

std::vector<Finding> CheckTree(const fs::path& src) {
  std::vector<Finding> out;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const fs::path relative = fs::relative(entry.path(), src);
    const std::string folder = relative.begin()->string();
    auto own = kLayers.find(folder);
    if (own == kLayers.end()) {
      out.push_back({relative.string(), 0, "src/" + folder + "/ has no layer: give it one in tests/layers_test.cpp and src/README.md"});
      continue;
    }
    std::ifstream in(entry.path());
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
      char bracket = 0;
      std::string target;
      if (!ParseInclude(text, bracket, target)) continue;
      if (bracket == '<') {
        if (own->first != "platform" && IsEngineLibrary(target))
          out.push_back({relative.string(), number, "<" + target + "> is an engine library: reach it through src/platform/"});
        continue;
      }
      const auto slash = target.find('/');
      if (slash == std::string::npos) continue;  // next to the file itself
      const std::string to = target.substr(0, slash);
      auto layer = kLayers.find(to);
      if (layer == kLayers.end() || to == folder) continue;
      const bool down = layer->second < own->second;
      const bool sideways = layer->second == own->second && own->second != kLayers.at("platform");
      if (!down && !sideways)
        out.push_back({relative.string(), number, "\"" + target + "\": " + folder + "/ may not include " + to + "/"});
    }
  }
  return out;
}

std::string Describe(const std::vector<Finding>& findings) {
  std::string text;
  for (const auto& f : findings) text += "  src/" + f.file + ":" + std::to_string(f.line) + ": " + f.what + "\n";
  return text;
}

TEST(Layers, NoIncludeInTheGamePointsUpALayer) {
  const auto findings = CheckTree(fs::path(GAME_SOURCE_DIR) / "src");
  EXPECT_TRUE(findings.empty()) << Describe(findings);
}

TEST(Layers, TheCheckCatchesEachWrongDirection) {
  const testing_support::TestFolder folder;
  const fs::path src = folder.dir() / "src";
  auto write = [&](const std::string& file, const std::string& text) {
    fs::create_directories((src / file).parent_path());
    std::ofstream(src / file) << text;
  };
  write("platform/core/a.cpp", "#include \"platform/core/b.h\"\n#include \"util/list.h\"\n");
  write("gameplay/world/w.cpp", "#include \"services/game/g.h\"\n#include \"ui/ui.h\"\n  #include \"scene/scene_settings.h\"\n");
  write("services/s.cpp", "#include <SDL.h>\n#include <nlohmann/json.hpp>\n#include \"settings/scene_settings.h\"\n");
  write("util/u.h", "#include \"diagnostics/debug.h\"\n");
  write("scene/x.cpp", "#include \"gameplay/world/w.h\"\n");
  write("net/n.cpp", "\n");
  auto findings = CheckTree(src);

  std::map<std::string, int> lines;
  for (const auto& f : findings) lines[f.file] = f.line;
  EXPECT_EQ(findings.size(), 5u) << Describe(findings);
  EXPECT_EQ(lines["platform/core/a.cpp"], 2) << "the engine includes nothing of the game";
  EXPECT_EQ(lines["gameplay/world/w.cpp"], 3) << "gameplay never reaches up to the scene";
  EXPECT_EQ(lines["services/s.cpp"], 1) << "SDL only through the engine layer";
  EXPECT_EQ(lines["util/u.h"], 1) << "helpers lie under the log";
  EXPECT_TRUE(lines.count("net/n.cpp")) << "a new folder needs a layer";
}

}  // namespace
