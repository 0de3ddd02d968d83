#pragma once
// The coin and level counters: each counts from the amount it shows to a new target over a
// duration of game time (so a count stands still while the game is paused).
#include <functional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace eng {
class Text;
}

namespace game {

class UIViewCounter : public eng::ComponentKind<UIViewCounter> {
 public:
  // Shows the record's current value at once, without counting.
  void OnSceneStart() override;
  void SetText(eng::Text* text) { _text = text; }
  eng::Text* text() const { return _text; }
  int shownAmount() const { return _amount; }

 protected:
  // Counts to the record's value at this moment; 0 s shows it in the call itself.
  void CountTo(int target, float duration);
  virtual int RecordValue() const = 0;
  virtual std::string Format(int amount) const = 0;

 private:
  eng::Routine Count(int target, float duration);
  void Show(int amount);

  eng::Text* _text = nullptr;
  eng::RoutineHandle _routine;
  int _amount = 0;
  bool _shown = false;             // _amount is what _shownOn says
  eng::Text* _shownOn = nullptr;
};

class UIViewCoin : public eng::ComponentKind<UIViewCoin, UIViewCounter> {
 public:
  void UpdateCoinText(float duration) { CountTo(RecordValue(), duration); }
  std::unique_ptr<eng::Component> CloneComponent() const override { return std::make_unique<UIViewCoin>(*this); }

 protected:
  int RecordValue() const override;
  std::string Format(int amount) const override;
};

class UIViewScore : public eng::ComponentKind<UIViewScore, UIViewCounter> {
 public:
  void UpdateScoreText(float duration) { CountTo(RecordValue(), duration); }
  std::unique_ptr<eng::Component> CloneComponent() const override { return std::make_unique<UIViewScore>(*this); }

 protected:
  int RecordValue() const override;
  std::string Format(int amount) const override;
};

}  // namespace game
