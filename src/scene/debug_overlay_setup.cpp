#include "scene/debug_overlay_setup.h"

#include "diagnostics/debug_controller.h"
#include "diagnostics/debug_fps.h"
#include "diagnostics/debug_screen.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "settings/scene_settings.h"

namespace game {
namespace {

// Over every screen, dialog and the ad banner.
constexpr int kOverlaySortingOrder = 32000;
// The overlay's own canvas units: its small developer type (4.5 and 6 units) reads at about 13
// and 18 pixels on a 540 x 960 screen.
constexpr eng::Vector2 kOverlayReference{180, 320};

// WindowRenderer i is named [i].
constexpr std::array<std::string_view, 3> kWindowRendererNames{"Auto", "Accelerated", "Software"};

const settings::Section<DebugSettings> kDebugSettings{"debug", {{
    settings::Flag("overlays", &DebugSettings::overlays),
    settings::Flag("displayBackgrounds", &DebugSettings::displayBackgrounds),
    settings::Number("backgroundAlpha", &DebugSettings::backgroundAlpha, settings::Between(0, 1)),
    settings::Number("logLines", &DebugSettings::logLines, settings::Between(1, 50)),
    settings::Flag("deviceLines", &DebugSettings::deviceLines),
    settings::Number("screenshotSupersample", &DebugSettings::screenshotSupersample, settings::Between(1, 4)),
    settings::Enum("windowRenderer", &DebugSettings::windowRenderer, kWindowRendererNames),
}}};

}  // namespace

DebugSettings DebugSettings::Load() { return kDebugSettings.Read(); }

bool BuildDebugOverlays(eng::GameObject& debugObject, const DebugSettings& settings) {
  if (!settings.overlays) return false;
  auto* canvasObject = eng::GameObject::Create("Debug Canvas", &debugObject);
  canvasObject->AddComponent<eng::RectTransform>();
  auto& canvas = canvasObject->AddComponent<eng::Canvas>();
  canvas.sortingOrder = kOverlaySortingOrder;
  canvasObject->AddComponent<eng::CanvasScaler>().SetScaleWithScreenSize(kOverlayReference, 0.5f);
  eng::CreateUIObject("Debug", canvasObject);
  canvas.UpdateLayout();

  // The controller first: the overlays find their panels at their own creation.
  debugObject.AddComponent<DebugController>(settings.displayBackgrounds, settings.backgroundAlpha);
  debugObject.AddComponent<DebugScreen>(settings.logLines);
  DebugFPS::DeviceLines device;
  if (settings.deviceLines) device = {true, true, true, true, true, true, true, true};
  debugObject.AddComponent<DebugFPS>(device);
  return true;
}

}  // namespace game
