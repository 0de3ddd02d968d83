#pragma once
// The editor-set values of the scenes: assets/settings/<section>.json, one file per section, with an
// optional overlay file (the --settings flag) whose top-level members patch the sections.
//
// Each section is declared once, next to the struct it fills, as a namespace-scope Section object:
//
//   const settings::Section<PlayerSetup> kPlayerSettings{"player", {{
//       settings::Number("movementSpeed", &PlayerSetup::movementSpeed, settings::AtLeast(0)),
//       ...
//   }}};
//   PlayerSetup PlayerSetup::FromSceneSettings() { return kPlayerSettings.Read(); }
//
// (key_table.h lists the kinds of key.) A new section also gets its file, assets/settings/<name>.json,
// and its keys described in assets/README.md; the tests check that every shipped file loads without
// a problem and that every declared key is described.
//
// Load checks every file against the declared sections: an unknown section, an unknown key, a value
// of the wrong type or out of range is reported with its file and key (on stderr at once, in the log
// once the log exists) and the default is used. Read() then applies what passed, silently.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "settings/key_table.h"
#include "settings/problems.h"

namespace game {

namespace settings {
// A declared section; registers itself under its name for as long as it exists.
class SectionBase {
 public:
  explicit SectionBase(std::string name);
  virtual ~SectionBase();
  SectionBase(const SectionBase&) = delete;
  SectionBase& operator=(const SectionBase&) = delete;

  const std::string& name() const { return _name; }
  // Reads the object into a scratch copy of the defaults, reporting what is wrong.
  virtual void Check(const nlohmann::json& object, const Report& report) const = 0;
  virtual std::vector<std::string> KeyNames() const = 0;
  virtual std::vector<std::string> Repeated() const = 0;

  // Every declared section, by name.
  static const SectionBase* Find(std::string_view name);
  static std::vector<const SectionBase*> All();

 private:
  std::string _name;
};

template <class S>
class Section;
}  // namespace settings

class SceneSettings {
 public:
  // Loads every section from assetsDir/settings and applies the overlay (a JSON object of sections),
  // checking both against the declared sections; the problems go to stderr and to Problems().
  // Returns false with a message in error only when the overlay file cannot be read as a JSON object:
  // a broken file of the game's own is a problem, and its section keeps its defaults.
  static bool Load(const std::string& assetsDir, const std::string& overlayFile, std::string& error);
  // A section as loaded; an empty object when there is none.
  static const nlohmann::json& Get(std::string_view section);
  // Replaces one section (tests use it to set values). Not checked: tests also set wrong values.
  static void Set(std::string_view section, nlohmann::json value);
  // The assets folder of the last Load (before any: the one found next to the game).
  static const std::string& AssetsDir();

  // What the last Load found wrong.
  static const std::vector<settings::Problem>& Problems();
  // Writes the problems of the last Load to the game's log, once per Load; the scene calls it as
  // soon as the log file exists.
  static void LogProblems();
};

namespace settings {
template <class S>
class Section final : public SectionBase {
 public:
  Section(std::string name, Table<S> table) : SectionBase(std::move(name)), _table(std::move(table)) {}

  // The defaults with the loaded values that passed their checks.
  S Read() const { return _table.Read(SceneSettings::Get(name())); }
  const Table<S>& table() const { return _table; }

  void Check(const nlohmann::json& object, const Report& report) const override {
    S scratch{};
    _table.Apply(object, scratch, report);
  }
  std::vector<std::string> KeyNames() const override { return _table.KeyNames(); }
  std::vector<std::string> Repeated() const override { return _table.Repeated(); }

 private:
  Table<S> _table;
};
}  // namespace settings

}  // namespace game
