#include "services/assets/generated_content.h"

namespace game::records {

const settings::Table<GeneratedContent>& ContentKeys() {
  static const settings::Table<GeneratedContent> keys{{
      settings::Required(settings::Text("generator", &GeneratedContent::Generator)),
      settings::JsonObject("parameters", &GeneratedContent::Parameters),
  }};
  return keys;
}

}  // namespace game::records
