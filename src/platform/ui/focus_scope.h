#pragma once
// Marks the root of a screen or dialog as a focus scope: keyboard and gamepad focus moves only
// among the interactable buttons below the scope that was enabled last and is still active.
// Screens put one on their root object, enable it when they are displayed and disable it when
// they hide; the focus navigator (focus_navigator.h) reads them.
#include "platform/core/component.h"

namespace eng {

class GameObject;

class FocusScope : public ComponentOf<FocusScope> {
 public:
  // Tab and the arrow keys move the focus on this screen. A screen where the arrow keys steer (the
  // in-game screen) turns it off; a gamepad's d-pad still moves the focus there.
  bool keyboardNavigation = true;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class FocusNavigator;
  // The control that had the focus when this scope was last on top, to return to it. Only ever
  // compared with the scope's live controls, never followed.
  const GameObject* _lastFocused = nullptr;
};

}  // namespace eng
