#include "diagnostics/debug_overlay_setup.h"

#include "diagnostics/debug_controller.h"
#include "diagnostics/debug_fps.h"
#include "diagnostics/debug_screen.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "scene/scene_settings.h"

namespace game {
namespace {

constexpr const char* kSection = "debug";
// Over every screen, dialog and the ad banner.
constexpr int kOverlaySortingOrder = 32000;
// The overlay's own canvas units: its small developer type (4.5 and 6 units) reads at about 13
// and 18 pixels on a 540 x 960 screen.
constexpr eng::Vector2 kOverlayReference{180, 320};

}  // namespace

DebugOverlaySettings DebugOverlaySettings::Load() {
  DebugOverlaySettings s;
  s.overlays = SceneSettings::Value(kSection, "overlays", s.overlays);
  s.displayBackgrounds = SceneSettings::Value(kSection, "displayBackgrounds", s.displayBackgrounds);
  s.backgroundAlpha = SceneSettings::Value(kSection, "backgroundAlpha", s.backgroundAlpha);
  s.logLines = SceneSettings::Value(kSection, "logLines", s.logLines);
  s.deviceLines = SceneSettings::Value(kSection, "deviceLines", s.deviceLines);
  return s;
}

bool BuildDebugOverlays(eng::GameObject& debugObject, const DebugOverlaySettings& settings) {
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
