#include "ui/ui_screen.h"

#include "platform/core/game_object.h"
#include "platform/ui/focus_scope.h"
#include "ui/animation/ui_animator.h"

namespace game {
namespace {
// Keyboard and gamepad focus follows the screen on top: a screen's scope is on while it is shown,
// and the one shown last wins.
void SetFocusScope(eng::GameObject& root, bool on) {
  auto* scope = root.GetComponent<eng::FocusScope>();
  if (!scope) return;
  if (on) scope->SetEnabled(false);  // enabled anew: on top of the others
  scope->SetEnabled(on);
}

eng::GameObject* FindNamed(eng::GameObject& object, std::string_view name) {
  for (eng::GameObject* child : object.children()) {
    if (child->name == name) return child;
    if (eng::GameObject* found = FindNamed(*child, name)) return found;
  }
  return nullptr;
}
}  // namespace

eng::GameObject* UIScreen::FindControl(std::string_view name) const { return FindNamed(gameObject(), name); }

void UIScreen::OnCreate() {
  _uiAnimator = gameObject().GetComponent<UIAnimator>();
  SetFocusScope(gameObject(), false);
}

void UIScreen::DisplayScreen(bool displayUIBackground) {
  if (!_uiAnimator) _uiAnimator = gameObject().GetComponent<UIAnimator>();
  if (_uiAnimator) {
    if (displayUIBackground) _uiAnimator->DisplayBackgroundAnimation();
    _uiAnimator->DisplayAnimation();
  }
  if (UIController::Instance) UIController::Instance->PushUI(Type());
  SetFocusScope(gameObject(), true);
}

void UIScreen::HideScreen(bool hideUIBackground) {
  if (!_uiAnimator) _uiAnimator = gameObject().GetComponent<UIAnimator>();
  if (hideUIBackground) {
    if (_uiAnimator) _uiAnimator->HideBackgroundAnimation();
  } else if (UIController::Instance) {
    UIController::Instance->SetUIBackgroundToPreviousUI();
  }
  if (_uiAnimator) _uiAnimator->HideAnimation();
  SetFocusScope(gameObject(), false);
  if (UIController::Instance) UIController::Instance->PopUI();
}

}  // namespace game
