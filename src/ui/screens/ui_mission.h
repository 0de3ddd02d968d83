#pragma once
// The missions screen, where completed missions' rewards are claimed. While it is open the coin
// counter shows.
#include "ui/ui_screen.h"

namespace game {

class UIMission : public UIScreenOf<UIMission> {
 public:
  UIType Type() const override { return UIType::Mission; }
  void Display(bool displayUIBackground) override;
  void Hide(bool hideUIBackground) override;
};

}  // namespace game
