// The shop and the missions screen, reached from the main menu, each with its title bar.
#include "platform/core/game_object.h"
#include "progression/mission_controller.h"
#include "scene/screens/screen_frame.h"
#include "scene/screens/screens.h"
#include "scene/screens/widgets.h"
#include "ui/screens/ui_mission.h"
#include "ui/screens/ui_shop.h"
#include "ui/style/ui_style.h"

namespace game::screens {

UIShop& BuildShopScreen(eng::GameObject* canvas, UIController& ui) {
  ScreenFrame frame = FullScreen(canvas, "UI Shop", FullScreenAnimation(), true);
  TitleBar(frame, ui, "Shop", 360);
  return AddScreen<UIShop>(frame);
}

UIMission& BuildMissionScreen(eng::GameObject* canvas, UIController& ui) {
  ScreenFrame frame = FullScreen(canvas, "UI Mission", FullScreenAnimation(), true);
  TitleBar(frame, ui, "Missions", 360);
  return AddScreen<UIMission>(frame);
}

}  // namespace game::screens
