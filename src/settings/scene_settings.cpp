/*
 * Holds the loaded JSON of the settings sections in one process-wide state, beside a registry that
 * section objects enter as they are constructed. Load reads the folder, checks each object against
 * its section and merges the overlay on top; a section's Read later fetches its JSON through Get.
 * Problems gather during Load and are printed to stderr at its end, while LogProblems repeats them
 * in the game log.
 */
#include "settings/scene_settings.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "diagnostics/debug.h"
#include "settings/json_file.h"

namespace game {
namespace {
struct State {
  std::map<std::string, nlohmann::json, std::less<>> sections;
  std::string assetsDir;
  std::vector<settings::Problem> problems;
  bool logged = false;
};
State& S() {
  static State s;
  return s;
}
// A function-local static, because sections are namespace-scope objects whose construction order
// across source files is unspecified. The first section to register builds the map, whichever it
// is.
std::map<std::string, const settings::SectionBase*, std::less<>>& Registry() {
  static std::map<std::string, const settings::SectionBase*, std::less<>> sections;
  return sections;
}

// Checks one file's object (a section file, or one member of the overlay) against its section.
void CheckSection(std::string_view name, const nlohmann::json& object, const settings::Report& report) {
  const auto* section = settings::SectionBase::Find(name);
  if (!section) {
    std::string known;
    for (const auto* s : settings::SectionBase::All()) known += (known.empty() ? "" : ", ") + s->name();
    // The empty key puts the problem on the report's own path: the whole file for a section file,
    // the member's name for an overlay.
    report.Add("", "unknown section \"" + std::string(name) + "\", ignored (the sections are " + known + ")");
    return;
  }
  section->Check(object, report);
}
}  // namespace

namespace settings {
SectionBase::SectionBase(std::string name) : _name(std::move(name)) { Registry()[_name] = this; }
SectionBase::~SectionBase() {
  // A later section of the same name takes over the entry, so the earlier one must not erase it
  // when destroyed.
  auto it = Registry().find(_name);
  if (it != Registry().end() && it->second == this) Registry().erase(it);
}
const SectionBase* SectionBase::Find(std::string_view name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}
std::vector<const SectionBase*> SectionBase::All() {
  std::vector<const SectionBase*> out;
  for (auto& [name, section] : Registry()) out.push_back(section);
  return out;
}
}  // namespace settings

bool SceneSettings::Load(const std::string& assetsDir, const std::string& overlayFile, std::string& error) {
  auto& s = S();
  s.assetsDir = assetsDir;
  s.sections.clear();
  s.problems.clear();
  s.logged = false;

  namespace fs = std::filesystem;
  const fs::path folder = fs::path(assetsDir) / "settings";
  std::vector<fs::path> files;
  std::error_code ec;
  for (auto& entry : fs::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  if (ec) s.problems.push_back({folder.string(), "", "cannot list the settings folder; every setting keeps its default"});
  std::sort(files.begin(), files.end());  // the same order of problems on every machine

  for (const auto& path : files) {
    const std::string name = path.stem().string();
    settings::Report report(path.string(), s.problems);
    nlohmann::json object;
    std::string readError;
    if (!settings::ReadJsonObject(path.string(), object, readError)) {
      report.Add("", readError + "; the section keeps its defaults");
      continue;
    }
    CheckSection(name, object, report);
    // Stored even when the check found faults, since Section::Read runs the table again and
    // refuses the same values. The move has to follow the check, which still reads the object.
    s.sections[name] = std::move(object);
  }

  if (!overlayFile.empty()) {
    nlohmann::json overlay;
    if (!settings::ReadJsonObject(overlayFile, overlay, error)) return false;
    settings::Report report(overlayFile, s.problems);
    for (auto& [name, patch] : overlay.items()) {
      CheckSection(name, patch, report.Nested(name));
      // A JSON merge patch changes only the members it names, and a null member removes the key,
      // which brings back its default. A section without a file starts as null here and becomes an
      // object.
      if (settings::SectionBase::Find(name) && patch.is_object()) s.sections[name].merge_patch(patch);
    }
  }

  for (const auto& p : s.problems) std::fprintf(stderr, "game: settings: %s\n", p.Text().c_str());
  return true;
}

const nlohmann::json& SceneSettings::Get(std::string_view section) {
  // Static because a reference is returned. The reference to a stored section holds until the next
  // Load clears the map.
  static const nlohmann::json empty = nlohmann::json::object();
  auto& s = S().sections;
  auto it = s.find(section);
  return it == s.end() ? empty : it->second;
}

void SceneSettings::Set(std::string_view section, nlohmann::json value) { S().sections[std::string(section)] = std::move(value); }

const std::string& SceneSettings::AssetsDir() {
  auto& s = S();
  if (s.assetsDir.empty()) s.assetsDir = settings::FindAssetsDir("");
  return s.assetsDir;
}

const std::vector<settings::Problem>& SceneSettings::Problems() { return S().problems; }

void SceneSettings::LogProblems() {
  auto& s = S();
  if (s.logged) return;
  s.logged = true;
  for (const auto& p : s.problems) Debug::LogWarning("Settings Warning - " + p.Text());
}

}  // namespace game
