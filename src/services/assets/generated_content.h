#pragma once
// The game's pictures and sounds are made by code when the game loads, not read from image or audio
// files. An authored record therefore names its content by a recipe: the generator that makes it and
// the parameters handed to that generator, for example
//   sprite: {"generator": "shop_item", "parameters": {"pattern": "ring", "colors": ["#FF4060FF", "#FFFFFFFF"]}}
// The sprite and sound libraries register generators by name; Key() identifies one recipe so that
// equal recipes share one generated result.
#include <nlohmann/json.hpp>
#include <string>

#include "services/assets/record_json.h"
#include "settings/key_table.h"

namespace game {

struct GeneratedContent {
  std::string Generator;                                   // empty: no content
  nlohmann::json Parameters = nlohmann::json::object();    // generator-specific

  bool IsEmpty() const { return Generator.empty(); }
  // "generator" followed by the parameters as compact JSON (keys sorted, so the text is stable).
  std::string Key() const { return Generator + Parameters.dump(); }
};

namespace records {
// The keys of a recipe: {"generator": text, "parameters": object}.
const settings::Table<GeneratedContent>& ContentKeys();
// A recipe member of a declared table.
template <class Field>
auto Content(std::string name, Field field) {
  return settings::Nested(std::move(name), field, ContentKeys());
}

// The older form the audio file still uses: {"Generator": ..., "Parameters": ...}.
// A recipe member: an object {"Generator": text, "Parameters": object}; a bare text is a generator
// without parameters. Anything else leaves `out` alone and is noted.
void ReadContent(const nlohmann::json& record, const char* key, GeneratedContent& out, const std::string& where,
                 Problems& problems);
}  // namespace records

}  // namespace game
