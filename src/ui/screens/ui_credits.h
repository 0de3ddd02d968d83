#pragma once
// The credits screen: who made the game, with the links to the maker's pages.
#include "ui/ui_screen.h"

namespace game {

class UICredits : public UIScreenOf<UICredits> {
 public:
  UIType Type() const override { return UIType::Credits; }
};

}  // namespace game
