#include "services/game/ui_view_counter.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/ui/text.h"
#include "services/game/number_text.h"
#include "services/save/save_game_controller.h"

namespace game {

void UIViewCounter::OnSceneStart() { Show(RecordValue()); }

void UIViewCounter::Show(int amount) {
  // A slow count shows the same whole value for several frames: the text is left alone then.
  if (_shown && amount == _amount && _text == _shownOn) return;
  _amount = amount;
  _shown = _text != nullptr;
  _shownOn = _text;
  if (_text) _text->text = Format(amount);
}

void UIViewCounter::CountTo(int target, float duration) {
  StopRoutine(_routine);
  if (duration <= 0 || !gameObject().activeInHierarchy()) {
    Show(target);
    return;
  }
  _routine = StartRoutine(Count(target, duration));
}

eng::Routine UIViewCounter::Count(int target, float duration) {
  const int start = _amount;
  float timer = 0;
  while (timer < duration) {
    // Truncated toward zero, as a counter ticking through whole values.
    // In double: the distance between two ints may not fit an int. The sum lies between start and
    // target, so it does.
    double distance = static_cast<double>(target) - static_cast<double>(start);
    Show(static_cast<int>(static_cast<double>(start) + std::trunc(distance * static_cast<double>(timer / duration))));
    co_await eng::NextFrame();
    timer += eng::Time::deltaTime();
  }
  Show(target);
}

int UIViewCoin::RecordValue() const {
  return SaveGameController::Instance ? SaveGameController::Instance->SaveGameData().Coin : 0;
}
std::string UIViewCoin::Format(int amount) const { return FormatGroupedNumber(amount); }

int UIViewScore::RecordValue() const {
  return SaveGameController::Instance ? SaveGameController::Instance->SaveGameData().Score : 1;
}
std::string UIViewScore::Format(int amount) const { return "Level " + FormatGroupedNumber(amount); }

}  // namespace game
