#pragma once
// The screens' controls for tests, found by name as UIScreen::FindControl finds them: at any depth
// under the screen, so that a layout may wrap its controls in more groups without breaking a test.
// "Shop Item (2)/Card" names a control inside another, for a name the screen uses more than once.
#include <string_view>

#include "platform/core/game_object.h"
#include "ui/ui_controller.h"
#include "ui/ui_screen.h"

namespace game::testing_support {

// The first object of that name under `within`, depth first (null when none).
inline eng::GameObject* FindNamed(eng::GameObject& within, std::string_view name) {
  for (eng::GameObject* child : within.children()) {
    if (child->name == name) return child;
    if (eng::GameObject* found = FindNamed(*child, name)) return found;
  }
  return nullptr;
}

// The control on the screen (null when the screen or the control is not there).
inline eng::GameObject* FindControl(UIController::UIType screen, std::string_view names) {
  UIScreen* owner = UIController::Instance ? UIController::Instance->ScreenOf(screen) : nullptr;
  if (!owner || names.empty()) return nullptr;
  eng::GameObject* found = &owner->Root();
  while (found && !names.empty()) {
    const std::size_t slash = names.find('/');
    found = FindNamed(*found, names.substr(0, slash));
    names = slash == std::string_view::npos ? std::string_view{} : names.substr(slash + 1);
  }
  return found;
}

}  // namespace game::testing_support
