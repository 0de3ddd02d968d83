#include "ui/ui_screen.h"

#include "platform/core/game_object.h"
#include "ui/animation/ui_animator.h"

namespace game {

void UIScreen::OnCreate() { _uiAnimator = gameObject().GetComponent<UIAnimator>(); }

void UIScreen::DisplayScreen(bool displayUIBackground) {
  if (!_uiAnimator) _uiAnimator = gameObject().GetComponent<UIAnimator>();
  if (_uiAnimator) {
    if (displayUIBackground) _uiAnimator->DisplayBackgroundAnimation();
    _uiAnimator->DisplayAnimation();
  }
  if (UIController::Instance) UIController::Instance->PushUI(Type());
}

void UIScreen::HideScreen(bool hideUIBackground) {
  if (!_uiAnimator) _uiAnimator = gameObject().GetComponent<UIAnimator>();
  if (hideUIBackground) {
    if (_uiAnimator) _uiAnimator->HideBackgroundAnimation();
  } else if (UIController::Instance) {
    UIController::Instance->SetUIBackgroundToPreviousUI();
  }
  if (_uiAnimator) _uiAnimator->HideAnimation();
  if (UIController::Instance) UIController::Instance->PopUI();
}

}  // namespace game
