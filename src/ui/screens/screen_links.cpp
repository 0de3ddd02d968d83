/*
 * Reads the links from the "links" section of the scene settings through a table tying each key to
 * its member; a new link needs both a member and a row here.
 */
#include "ui/screens/screen_links.h"

#include "settings/scene_settings.h"

namespace game {
namespace {

const settings::Section<ScreenLinks> kLinkSettings{"links", {{
    settings::Text("androidDeveloperPageURL", &ScreenLinks::androidDeveloperPageURL, true),
    settings::Text("iOSDeveloperPageURL", &ScreenLinks::iOSDeveloperPageURL, true),
    settings::Text("socialPageURL", &ScreenLinks::socialPageURL, true),
    settings::Text("feedbackEmail", &ScreenLinks::feedbackEmail, true),
}}};

}  // namespace

ScreenLinks ScreenLinks::FromSceneSettings() { return kLinkSettings.Read(); }

}  // namespace game
