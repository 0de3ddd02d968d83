#pragma once
// Keeps a box of its designed size whole on screen: when the parent rectangle is too small for it
// (a landscape desktop window is 294 reference units high), the box is scaled down evenly to fit
// with a margin; it is never scaled up. Cards of dialogs and the main menu's column carry one.
#include "platform/core/component.h"

namespace game {

class UIFitInParent : public eng::ComponentOf<UIFitInParent> {
 public:
  explicit UIFitInParent(float margin = 8) : _margin(margin) {}

  void OnFrame() override;
  float Scale() const { return _scale; }

 private:
  float _margin;
  float _scale = 1;
};

}  // namespace game
