#pragma once
// The cosmetic shop. While it is open the coin counter shows.
#include "ui/ui_screen.h"

namespace game {

class UIShop : public UIScreenOf<UIShop> {
 public:
  UIType Type() const override { return UIType::Shop; }
  void Display(bool displayUIBackground) override;
  void Hide(bool hideUIBackground) override;
};

}  // namespace game
