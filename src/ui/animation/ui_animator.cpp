/*
 * Moves or scales a screen's panel in and out, and switches the panel off (parks it) once it is
 * hidden and out of sight. The animated calls pass the tween that completes the motion to Track;
 * when the last tracked tween is killed, ParkIfHidden decides from _hidden and from where the
 * panel really stands. DisplayUI and HideUI place the panel at once instead, and the background
 * calls bring the controller's background into this screen or push it off screen.
 */
#include "ui/animation/ui_animator.h"

#include <cmath>

#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"
#include "ui/ui_controller.h"

namespace game {
namespace {

using eng::Vector2;
using eng::Vector3;

// Start offset from the centre, with y growing upwards. The scaling kinds get zero, as they do not
// travel.
Vector2 DisplayStart(UIAnimator::DisplayAnimationType type) {
  constexpr float d = UIAnimator::kOffScreen;
  switch (type) {
    case UIAnimator::DisplayAnimationType::TopToCenter: return {0, d};
    case UIAnimator::DisplayAnimationType::RightToCenter: return {d, 0};
    case UIAnimator::DisplayAnimationType::BottomToCenter: return {0, -d};
    case UIAnimator::DisplayAnimationType::LeftToCenter: return {-d, 0};
    default: return {};
  }
}

Vector2 HideEnd(UIAnimator::HideAnimationType type) {
  constexpr float d = UIAnimator::kOffScreen;
  switch (type) {
    case UIAnimator::HideAnimationType::CenterToTop: return {0, d};
    case UIAnimator::HideAnimationType::CenterToRight: return {d, 0};
    case UIAnimator::HideAnimationType::CenterToBottom: return {0, -d};
    case UIAnimator::HideAnimationType::CenterToLeft: return {-d, 0};
    default: return {};
  }
}

// Takes an int so that both animation enums can share it. Their sliding kinds must therefore keep
// the values 0 to 3; other values go on to the scale branches.
bool Positional(int kind) { return kind >= 0 && kind <= 3; }

}  // namespace

void UIAnimator::OnCreate() {
  if (UIController* ui = UIController::Instance) {
    _backgroundRectTransform = ui->UIBackgroundRectTransform();
    _backgroundButton = ui->UIBackgroundButton();
  }
  _uiRectTransform = FindPanel();
}

eng::RectTransform* UIAnimator::FindPanel() const {
  for (eng::GameObject* child : gameObject().children()) {
    // DisplayBackgroundAnimation makes the background the first child of this screen, so without
    // this skip it would be taken for the panel.
    if (_backgroundRectTransform && child == &_backgroundRectTransform->gameObject()) continue;
    return eng::RectTransform::Of(*child);
  }
  return nullptr;
}

bool UIAnimator::Parked() const { return _hidden && _uiRectTransform && !_uiRectTransform->gameObject().activeSelf(); }

void UIAnimator::Unpark() {
  _hidden = false;
  if (_uiRectTransform && !_uiRectTransform->gameObject().activeSelf()) _uiRectTransform->gameObject().SetActive(true);
}

eng::Tween& UIAnimator::Track(eng::Tween& tween) {
  // Counts tweens that may overlap: when a display starts during a hide, the count is 2, and the
  // hide's end only lowers it to 1, so nothing is parked mid-motion.
  ++_panelTweens;
  tween.OnKill([this] {
    if (--_panelTweens == 0) ParkIfHidden();
  });
  return tween;
}

void UIAnimator::ParkIfHidden() {
  eng::RectTransform* panel = _uiRectTransform;
  if (!_hidden || _panelTweens > 0 || !panel || panel->gameObject().destroyed()) return;
  // The tween that ended last decides where the panel stands; only a panel nobody can see goes.
  const Vector3 scale = panel->transform().localScale();
  const Vector2 at = panel->anchoredPosition();
  // The margins absorb rounding at the end of a tween. If a hide ends first and an older entrance
  // then leaves the panel at {0, 0} with scale 1, it is still visible and stays on, even though
  // _hidden is set.
  const bool outOfSight = std::fabs(scale.x) < 1e-4f || std::fabs(scale.y) < 1e-4f ||
                          std::fabs(at.x) >= kOffScreen - 0.5f || std::fabs(at.y) >= kOffScreen - 0.5f;
  if (outOfSight && panel->gameObject().activeSelf()) panel->gameObject().SetActive(false);
}

void UIAnimator::DisplayAnimation() {
  eng::RectTransform* panel = _uiRectTransform;
  if (!panel) return;
  Unpark();
  // A scaling hide leaves the panel at scale 0, and a sliding entrance would then move something
  // invisible.
  panel->transform().SetLocalScale({1, 1, 1});
  const int kind = static_cast<int>(_settings.displayAnimation);
  if (Positional(kind)) {
    eng::tween::AnchorPos(*panel, DisplayStart(_settings.displayAnimation), 0).SetUpdate(true);
    eng::Tween in = eng::tween::AnchorPos(*panel, {0, 0}, _settings.displayDuration);
    Track(in).SetEase(_settings.displayEase).SetUpdate(true);
    return;
  }
  Vector3 from;
  if (_settings.displayAnimation == DisplayAnimationType::ScaleSmallToNormalAtCenter) from = {0, 0, 0};
  else if (_settings.displayAnimation == DisplayAnimationType::ScaleBigToNormalAtCenter) from = {2, 2, 1};
  else return;
  // An earlier sliding hide may have left the panel off screen, so it is centred before it scales
  // in place.
  eng::tween::AnchorPos(*panel, {0, 0}, 0).SetUpdate(true);
  eng::tween::Scale(panel->transform(), from, 0).SetUpdate(true);
  // The scale entrances ease with the hide ease.
  eng::Tween in = eng::tween::Scale(panel->transform(), Vector3{1, 1, 1}, _settings.displayDuration);
  Track(in).SetEase(_settings.hideEase).SetUpdate(true);
}

void UIAnimator::HideAnimation() {
  eng::RectTransform* panel = _uiRectTransform;
  if (!panel) return;
  // Set before the tween starts, because ParkIfHidden does nothing without it when the tween ends.
  _hidden = true;
  const int kind = static_cast<int>(_settings.hideAnimation);
  if (Positional(kind)) {
    eng::Tween out = eng::tween::AnchorPos(*panel, HideEnd(_settings.hideAnimation), _settings.hideDuration);
    Track(out).SetEase(_settings.hideEase).SetUpdate(true);
  } else if (_settings.hideAnimation == HideAnimationType::ScaleNormalToSmallAtCenter) {
    eng::Tween out = eng::tween::Scale(panel->transform(), Vector3{0, 0, 0}, _settings.hideDuration);
    Track(out).SetEase(_settings.hideEase).SetUpdate(true);
  } else if (_settings.hideAnimation == HideAnimationType::ScaleNormalToBigAtCenter) {
    // Not tracked: at scale 2 the panel is still in sight. The delayed collapse to 0 is the one
    // that counts, and it is counted from now on, so parking waits through the delay as well.
    eng::tween::Scale(panel->transform(), Vector3{2, 2, 1}, _settings.hideDuration)
        .SetEase(_settings.hideEase)
        .SetUpdate(true);
    // Vanishes as soon as it has grown.
    eng::Tween vanish = eng::tween::Scale(panel->transform(), Vector3{0, 0, 0}, 0);
    Track(vanish).SetDelay(_settings.hideDuration).SetUpdate(true);
  }
}

void UIAnimator::DisplayBackgroundAnimation() {
  if (!_backgroundRectTransform) return;
  eng::GameObject& background = _backgroundRectTransform->gameObject();
  // Done at each display, because animators take the background from the one controller and
  // another screen may have claimed it since.
  background.SetParent(&gameObject(), false);
  background.SetAsFirstSibling();
  if (_backgroundButton) _backgroundButton->SetInteractable(true);
  _backgroundRectTransform->SetAnchoredPosition({0, 0});
}

void UIAnimator::HideBackgroundAnimation() {
  if (!_backgroundRectTransform) return;
  if (_backgroundButton) _backgroundButton->SetInteractable(false);
  _backgroundRectTransform->SetAnchoredPosition({0, -kOffScreen});
}

void UIAnimator::DisplayUI() {
  // Looked up afresh, as the children may have changed since OnCreate.
  _uiRectTransform = FindPanel();
  Unpark();
  if (_uiRectTransform) _uiRectTransform->SetAnchoredPosition({0, 0});
}

void UIAnimator::HideUI() {
  _uiRectTransform = FindPanel();
  if (!_uiRectTransform) return;
  _uiRectTransform->SetAnchoredPosition({0, -kOffScreen});
  _hidden = true;
  // Switched off after the frames of the launch: the panel's controls still have their scene
  // start to run, and they run it before the screen first sets them up, as they would unparked.
  if (gameObject().activeInHierarchy()) StartRoutine(ParkAfterLaunch());
}

// ParkIfHidden tests the state again after the wait, so a DisplayUI within these two frames clears
// _hidden and the panel stays on.
eng::Routine UIAnimator::ParkAfterLaunch() {
  co_await eng::NextFrame{};  // the scene starts of the launch frame
  co_await eng::NextFrame{};  // ... and of the objects those made
  ParkIfHidden();
}

void UIAnimator::DisplayUIAndHideOthers() {
  // Hiding comes first, so that this screen ends up shown even if it is among those hidden.
  if (UIController* ui = gameObject().GetComponentInParent<UIController>()) ui->HideAllUI();
  DisplayUI();
}

}  // namespace game
