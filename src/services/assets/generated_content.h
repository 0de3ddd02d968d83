#pragma once
// The game's pictures and sounds are made by code when the game loads, not read from image or audio
// files. An authored record therefore names its content by a recipe: the generator that makes it and
// the parameters handed to that generator, for example
//   sprite: {"Generator": "shop_item", "Parameters": {"pattern": "ring", "colors": ["#FF4060FF", "#FFFFFFFF"]}}
//   sound:  {"Generator": "tone", "Parameters": {"wave": "sine", "from_hz": 660, "to_hz": 990, "seconds": 0.08}}
// The sprite and sound libraries register generators by name; Key() identifies one recipe so that
// equal recipes share one generated result.
#include <nlohmann/json.hpp>
#include <string>

#include "services/assets/record_json.h"

namespace game {

struct GeneratedContent {
  std::string Generator;                                   // empty: no content
  nlohmann::json Parameters = nlohmann::json::object();    // generator-specific

  bool IsEmpty() const { return Generator.empty(); }
  // "generator" followed by the parameters as compact JSON (keys sorted, so the text is stable).
  std::string Key() const { return Generator + Parameters.dump(); }
};

namespace records {
// A recipe member: an object {"Generator": text, "Parameters": object}; a bare text is a generator
// without parameters. Anything else leaves `out` alone and is noted.
void ReadContent(const nlohmann::json& record, const char* key, GeneratedContent& out, const std::string& where,
                 Problems& problems);
}  // namespace records

}  // namespace game
