// The shop and the missions screen show the coin counter while they are open.
#include "gameplay/world/world_controller.h"
#include "ui/screens/ui_mission.h"
#include "ui/screens/ui_shop.h"

namespace game {
namespace {
void ShowCoins(bool show) {
  if (WorldController::Instance) WorldController::Instance->DisplayCoinContainer(show);
}
}  // namespace

void UIShop::Display(bool displayUIBackground) {
  DisplayScreen(displayUIBackground);
  ShowCoins(true);
}

void UIShop::Hide(bool hideUIBackground) {
  ShowCoins(false);
  HideScreen(hideUIBackground);
}

void UIMission::Display(bool displayUIBackground) {
  DisplayScreen(displayUIBackground);
  ShowCoins(true);
}

void UIMission::Hide(bool hideUIBackground) {
  ShowCoins(false);
  HideScreen(hideUIBackground);
}

}  // namespace game
