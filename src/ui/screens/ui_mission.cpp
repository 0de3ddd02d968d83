/*
 * Builds the list from a template row and repaints it from the save record on each display.
 * OnCreate works out the number of rows, clones them and gathers their Mission components; Display
 * fills them in and shows the coin counter, and Hide takes that back, rewinds the list and returns
 * the coins to their pool. Claiming is done by the rows, which read the coin settings from here
 * and call back to refresh the claimed count and clear away the coins.
 */
#include "ui/screens/ui_mission.h"

#include <array>
#include <string>
#include <string_view>

#include "gameplay/world/world_controller.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/tween/tweens.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "progression/mission_controller.h"
#include "services/save/save_game_controller.h"
#include "settings/scene_settings.h"
#include "ui/screen_services.h"
#include "ui/screens/ui_mission_row.h"

namespace game {
namespace {

constexpr std::array<std::string_view, 3> kCoinAnimationNames{"SlideToCoinIcon", "RisingCoin", "OnlyText"};
// poolType is not bound here, so the settings file cannot change it.
const settings::Section<UIMission::Settings> kMissionScreenSettings{"missions_screen", {{
    settings::Enum("coinAnimationType", &UIMission::Settings::coinAnimationType, kCoinAnimationNames),
    settings::Number("animationDuration", &UIMission::Settings::animationDuration, settings::Above(0)),
}}};

void ShowCoins(bool show) {
  if (WorldController::Instance) WorldController::Instance->DisplayCoinContainer(show);
}

}  // namespace

UIMission::Settings UIMission::Settings::FromSceneSettings() { return kMissionScreenSettings.Read(); }

void UIMission::OnCreate() {
  UIScreen::OnCreate();
  const MissionController* missions = MissionController::Instance;
  // Row index and mission number are the same value, so a last mission of 9 needs 10 rows. With no
  // controller the ladder is assumed to end at Mission50.
  const MissionType last = missions ? missions->LastMissionType() : MissionType::Mission50;
  // Without missions (their file missing) the list stays empty and says so, rather than showing a
  // blank row.
  const int rows = missions && !missions->HasMissions() ? 0 : static_cast<int>(last) + 1;
  if (_views.emptyState) _views.emptyState->SetActive(rows == 0);
  if (_views.claimedCountText) _views.claimedCountText->gameObject().SetActive(rows > 0);
  if (eng::GameObject* container = _views.missionContainer) {
    // One row as a template: copies after it, one per mission of the ladder.
    if (container->childCount() == 1) {
      // The template stays as the first row, so cloning starts at 2: 10 rows take 9 copies.
      const eng::GameObject& templateRow = *container->child(0);
      for (int n = 2; n <= rows; ++n) eng::GameObject::Clone(templateRow, container)->name = "Mission (" + std::to_string(n) + ")";
    }
    _missionArray.clear();
    // Surplus rows, the template too when there are no missions, are hidden but stay in the array,
    // which is why later loops test activeSelf.
    for (eng::GameObject* row : container->children()) {
      if (auto* mission = row->GetComponent<Mission>()) _missionArray.push_back(mission);
      if (row->siblingIndex() >= rows) row->SetActive(false);
    }
  }
  ScrollToTop();
}

void UIMission::OnCloned(const eng::CloneMap& map) {
  map.Remap(_views.coinIcon);
  _views.missionContainer = map.Map(_views.missionContainer);
  map.Remap(_views.scrollRect);
  map.Remap(_views.topMarker);
  map.Remap(_views.bottomMarker);
  map.Remap(_views.claimedCountText);
  _views.emptyState = map.Map(_views.emptyState);
}

void UIMission::Display(bool displayUIBackground) {
  DisplayScreen(displayUIBackground);
  UpdateDisplay();
  ShowCoins(true);
  screen_services::Analytics("UIMission");
}

void UIMission::Hide(bool hideUIBackground) {
  ShowCoins(false);
  HideScreen(hideUIBackground);
  ScrollToTop();
  ReturnCoins();
}

void UIMission::UpdateDisplay() {
  const SaveGameController* save = SaveGameController::Instance;
  if (!save) return;
  const SaveGameData& record = save->SaveGameData();
  const int current = static_cast<int>(record.CurrentMissionType);
  for (Mission* row : _missionArray) {
    if (!row->gameObject().activeSelf()) continue;
    const int i = row->Index();
    if (i < 0 || i >= kMissionCount) continue;
    // Missions open in order: with the current one at 3, rows 0 to 3 are open and row 4 onwards is
    // locked.
    row->UpdateDisplay(current < i, record.MissionClaimedCounterArray[static_cast<std::size_t>(i)] != 0);
  }
  UpdateClaimedCount();
}

void UIMission::UpdateClaimedCount() {
  const SaveGameController* save = SaveGameController::Instance;
  if (!_views.claimedCountText || !save) return;
  const auto& claimed = save->SaveGameData().MissionClaimedCounterArray;
  int count = 0, rows = 0;
  for (Mission* row : _missionArray) {
    if (!row->gameObject().activeSelf() || row->Index() < 0 || row->Index() >= kMissionCount) continue;
    ++rows;
    if (claimed[static_cast<std::size_t>(row->Index())] == 1) ++count;
  }
  _views.claimedCountText->text = std::to_string(count) + " of " + std::to_string(rows) + " rewards claimed";
}

void UIMission::ReturnCoins() {
  PoolController* pools = PoolController::Instance;
  if (!pools) return;
  // The tweens go first, or they would keep moving and shrinking a coin that the pool may already
  // have handed out again.
  if (const PoolData* pool = pools->Pool(_settings.poolType))
    for (eng::GameObject* coin : pool->PooledObjectList) eng::tween::KillTarget(coin);
  pools->ReturnAllPooledObjects(_settings.poolType);
}

void UIMission::ScrollToTop() {
  if (!_views.scrollRect) return;
  // Leftover scroll motion would otherwise carry the list away from the top again.
  _views.scrollRect->StopMovement();
  _views.scrollRect->SetVerticalNormalizedPosition(1);
}

}  // namespace game
