#pragma once
// The rating request: offered at a game over once enough runs were played since launch, never to
// players under thirteen, postponed a day by "Not now" and switched off by a rating.
#include <cstdint>

#include "ui/ui_screen.h"

namespace game {

class UIRateGame : public UIScreenOf<UIRateGame> {
 public:
  // More runs than this since launch before the request may come.
  static constexpr int kRunsBeforeAsking = 4;
  // "Not now" postpones the request by a day.
  static constexpr int kPostponeMinutes = 1440;

  UIType Type() const override { return UIType::RateGame; }
  void Display(bool displayUIBackground) override;

  bool CanDisplay() const;
  // Not now.
  void No();

  // Local date-time as 100-nanosecond ticks since 0001-01-01 00:00:00 (the save record's form).
  static std::int64_t NowTicks();
  // Tests set a clock of their own.
  static std::int64_t (*CurrentTicks)();
};

}  // namespace game
