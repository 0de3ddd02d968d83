/*
 * Reads recipes, a generator name with its parameters, in two forms: as a key table that other
 * tables nest, and straight from a JSON member with capitalised keys or a bare text.
 */
#include "services/assets/generated_content.h"

namespace game::records {

// A static inside the function, so that tables built during start-up in other source files can
// nest it whatever order those files are initialised in.
const settings::Table<GeneratedContent>& ContentKeys() {
  static const settings::Table<GeneratedContent> keys{{
      settings::Required(settings::Text("generator", &GeneratedContent::Generator)),
      settings::JsonObject("parameters", &GeneratedContent::Parameters),
  }};
  return keys;
}

void ReadContent(const nlohmann::json& record, const char* key, GeneratedContent& out, const std::string& where,
                 Problems& problems) {
  if (!record.is_object()) return;
  auto it = record.find(key);
  if (it == record.end()) return;
  const auto& m = *it;
  // The bare text "ring" gives generator "ring" with an empty parameter object. An empty text
  // falls through to the note below.
  if (m.is_string() && !m.get<std::string>().empty()) {
    out = {m.get<std::string>(), nlohmann::json::object()};
    return;
  }
  if (m.is_object()) {
    auto generator = m.find("Generator");
    auto parameters = m.find("Parameters");
    bool generatorOk = generator != m.end() && generator->is_string() && !generator->get<std::string>().empty();
    bool parametersOk = parameters == m.end() || parameters->is_object();
    // Both parts are checked before either is written, so a recipe with bad parameters never
    // leaves a new generator beside old parameters.
    if (generatorOk && parametersOk) {
      out.Generator = generator->get<std::string>();
      out.Parameters = parameters == m.end() ? nlohmann::json::object() : *parameters;
      return;
    }
  }
  problems.push_back(where + "." + key +
                     ": expected {\"Generator\": text, \"Parameters\": object}, the default is kept");
}

}  // namespace game::records
