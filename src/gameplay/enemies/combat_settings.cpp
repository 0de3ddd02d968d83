/*
 * Reads a color setting as hex text and parses it over the fallback; when the text is missing or
 * empty, the fallback is returned unparsed.
 */
#include "gameplay/enemies/combat_settings.h"

#include <string>

#include "scene/scene_settings.h"
#include "util/color_extension.h"

namespace game::combat {

eng::Color SettingsColor(std::string_view section, const char* key, eng::Color fallback) {
  const std::string text = SceneSettings::Value<std::string>(section, key, std::string());
  eng::Color color = fallback;
  if (!text.empty()) ColorExtension::TryHexToColor(text, color);
  return color;
}

}  // namespace game::combat
