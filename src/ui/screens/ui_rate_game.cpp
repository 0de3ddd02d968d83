#include "ui/screens/ui_rate_game.h"

#include <ctime>

#include "services/game/game_controller.h"
#include "services/save/save_game_controller.h"
#include "ui/screen_services.h"

namespace game {
namespace {

// Seconds from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kEpochOffsetSeconds = 62135596800LL;
constexpr std::int64_t kTicksPerSecond = 10000000LL;
constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;

}  // namespace

std::int64_t UIRateGame::NowTicks() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The local wall clock, counted as if it were UTC.
  const std::int64_t localSeconds = static_cast<std::int64_t>(now) + local.tm_gmtoff;
  return (localSeconds + kEpochOffsetSeconds) * kTicksPerSecond;
}

std::int64_t (*UIRateGame::CurrentTicks)() = UIRateGame::NowTicks;

bool UIRateGame::CanDisplay() const {
  const SaveGameController* save = SaveGameController::Instance;
  if (!save) return false;
  const SaveGameData& record = save->SaveGameData();
  if (!record.UIRateGameEnabled || record.AgeRangeType == AgeRangeType::YoungerThanThirteen) return false;
  const double minutesLeft =
      static_cast<double>(record.UIRateGameNextShowTime - CurrentTicks()) / static_cast<double>(kTicksPerMinute);
  if (minutesLeft > 0) return false;
  return GameController::Instance && GameController::Instance->GamePlayCounter() > kRunsBeforeAsking;
}

void UIRateGame::Display(bool displayUIBackground) {
  if (!CanDisplay()) return;
  DisplayScreen(displayUIBackground);
}

void UIRateGame::No() {
  if (SaveGameController* save = SaveGameController::Instance) {
    save->SaveGameData().UIRateGameNextShowTime = CurrentTicks() + kPostponeMinutes * kTicksPerMinute;
    save->SaveGame();
  }
  if (UIController::Instance) UIController::Instance->UIHide();
}

}  // namespace game
