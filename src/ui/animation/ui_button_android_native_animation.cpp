/*
 * Gives a button its touch response through two separate components. The first is event driven: an
 * accepted press restarts a circle's tweens from the touch point. The second polls the button in
 * OnFrame and eases its scale towards a target. Both look up their components in OnCreate, and the
 * later methods skip whatever was not found.
 */
#include "ui/animation/ui_button_android_native_animation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tweens.h"
#include "ui/style/ui_style.h"

namespace game {

void UIButtonAndroidNativeAnimation::OnCreate() {
  _button = gameObject().GetComponent<eng::Button>();
  if (_circleImage) _circleRectTransform = eng::RectTransform::Of(_circleImage->gameObject());
}

void UIButtonAndroidNativeAnimation::OnCloned(const eng::CloneMap& map) { map.Remap(_circleImage); }

void UIButtonAndroidNativeAnimation::OnSceneStart() {
  if (!_circleRectTransform || !_circleImage) return;
  eng::tween::AnchorPos(*_circleRectTransform, {0, 0}, 0).SetUpdate(true);
  // Scale 0 keeps the circle out of sight until the first press.
  eng::tween::Scale(_circleRectTransform->transform(), 0.0f, 0).SetUpdate(true);
  _circleImage->color = _pressedColor;
}

void UIButtonAndroidNativeAnimation::OnPointerDown(eng::PointerEventData& data) {
  if (!_button || !_button->IsInteractable() || !_circleRectTransform || !_circleImage) return;
  const auto* rect = eng::RectTransform::Of(gameObject());
  eng::Vector2 local;
  if (!rect || !eng::EventSystem::ScreenPointToLocal(*rect, data.position, local)) return;
  // The circle's anchors sit at the button's centre; the local point is relative to its pivot.
  const eng::Rect own = rect->rect();
  // With the pivot at the lower left of a 200 by 100 button the centre is (100, 50), so a touch at
  // local (150, 50) puts the circle at (50, 0).
  const eng::Vector2 centre = own.Center();
  eng::Transform& circle = _circleRectTransform->transform();
  // A quick second press finds the first ripple still running; its tweens must end here or they
  // would go on writing the same values as the new ones.
  eng::tween::KillTarget(_circleRectTransform);
  eng::tween::KillTarget(&circle);
  eng::tween::KillTarget(_circleImage);
  // Only red, green and blue are reused, because an interrupted fade leaves the alpha anywhere
  // between 1 and 0.
  const eng::Color c = _circleImage->color;
  // The zero-length tweens set the starting state, so they come before the timed ones on the same
  // targets.
  eng::tween::AnchorPos(*_circleRectTransform, local - centre, 0).SetUpdate(true);
  eng::tween::Scale(circle, 0.0f, 0).SetUpdate(true);
  eng::tween::ColorTo(*_circleImage, {c.r, c.g, c.b, 1}, 0).SetUpdate(true);
  eng::tween::Scale(circle, 1.0f, _animationDuration).SetUpdate(true);
  eng::tween::ColorTo(*_circleImage, {c.r, c.g, c.b, 0}, _animationDuration).SetUpdate(true);
}

void UIButtonFeedback::OnCreate() {
  _button = gameObject().GetComponent<eng::Button>();
  _group = gameObject().GetComponent<eng::CanvasGroup>();
}

void UIButtonFeedback::OnFrame() {
  if (!_button) return;
  const bool interactable = _button->IsInteractable();
  if (_group) _group->alpha = interactable ? 1.0f : style::kDisabledAlpha;
  // Sliding off the button while still holding it brings the scale back to 1.
  const float target = _button->isPointerDown() && _button->isPointerInside() && interactable ? style::kPressedScale : 1.0f;
  if (_scale == target) return;  // at rest: the scale is left alone
  // Eases towards the target on real time: about 60 ms.
  const float k = std::min(1.0f, eng::Time::unscaledDeltaTime() * 18.0f);
  // At 60 frames a second k is about 0.3, so a press moves the scale from 1 to 0.985 in its first
  // frame. The cap at 1 stops a long frame from overshooting.
  _scale += (target - _scale) * k;
  // Each step covers only a share of the gap, so this snap is what lets the equality test above
  // end the work.
  if (std::abs(_scale - target) < 0.001f) _scale = target;
  transform().SetLocalScale({_scale, _scale, 1});
}

}  // namespace game
