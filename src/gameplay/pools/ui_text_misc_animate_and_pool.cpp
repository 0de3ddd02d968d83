/*
 * Plays the short move, growth and fade of a pooled text, then hands its object back to the Text
 * pool. StartAnimationAndPool cancels the previous showing and starts a routine that picks target
 * and length, starts the tweens and waits the same time before the return. The move and the growth
 * are tied to the transform and the fade to the component, so KillTweens has to end both groups.
 */
#include "gameplay/pools/ui_text_misc_animate_and_pool.h"

#include "gameplay/pools/pool_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/tween/tweens.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace game {

void UITextMiscAnimateAndPool::StartAnimationAndPool(AnimationType animationType) {
  _animation = animationType;
  StopRoutine(_routine);
  // Tweens of an earlier showing may still run; they must not pull the text back.
  KillTweens();
  // The routine takes the text's position as its starting point, so the text must be placed before
  // this call.
  _routine = StartRoutine(AnimateAndPool());
}

void UITextMiscAnimateAndPool::StopAnimation() {
  // This also drops the routine's pending return, so whoever stops a text early has to give it
  // back to the pool.
  if (_routine) StopRoutine(_routine);
  _running = false;
}

void UITextMiscAnimateAndPool::KillTweens() {
  eng::tween::KillTarget(this);
  eng::tween::KillTarget(&transform());
}

void UITextMiscAnimateAndPool::OnCreate() {
  _rectTransform = gameObject().GetComponent<eng::RectTransform>();
  _text = gameObject().GetComponent<eng::Text>();
}

void UITextMiscAnimateAndPool::SetContent(const std::string& content, int fontSize) {
  _content = content;
  _fontSize = fontSize;
  if (_text) {
    _text->text = content;
    _text->fontSize = static_cast<float>(fontSize);
  }
}

void UITextMiscAnimateAndPool::SetColor(eng::Color color) {
  _color = color;
  if (_text) _text->color = color;
}

void UITextMiscAnimateAndPool::SetAlpha(float alpha) {
  eng::Color c = Color();
  c.a = alpha;
  SetColor(c);
}

eng::Color UITextMiscAnimateAndPool::Color() const { return _text ? _text->color : _color; }

void UITextMiscAnimateAndPool::OnDestroy() { KillTweens(); }

eng::Vector3 UITextMiscAnimateAndPool::AnchoredPosition() const {
  return _rectTransform ? eng::Vector3(_rectTransform->anchoredPosition()) : transform().localPosition();
}

// Moves, grows and fades the text together over the given game time (frozen while paused).
void UITextMiscAnimateAndPool::Animate(eng::Vector3 targetPosition, float seconds) {
  eng::Transform& t = transform();
  if (eng::RectTransform* rect = _rectTransform) {
    eng::tween::To([rect] { return eng::Vector3(rect->anchoredPosition()); },
                   [rect](eng::Vector3 p) { rect->SetAnchoredPosition(p); }, targetPosition, seconds)
        .SetTarget(&t);
  } else {
    eng::tween::To([&t] { return t.localPosition(); }, [&t](eng::Vector3 p) { t.SetLocalPosition(p); }, targetPosition,
                   seconds)
        .SetTarget(&t);
  }
  // Scale and alpha stay at their end values (1.1 and 0), so the next showing has to set them
  // afresh.
  eng::tween::Scale(t, kEndScale, seconds);
  eng::tween::To([this] { return Color().a; }, [this](float a) { SetAlpha(a); }, 0.0f, seconds).SetTarget(this);
}

eng::Routine UITextMiscAnimateAndPool::AnimateAndPool() {
  _running = true;
  // Read in the same space that Animate writes: a text at (10, 50) heads for (10, 80) with
  // PositionToUp.
  const eng::Vector3 at = AnchoredPosition();
  float seconds = kRiseSeconds;
  switch (_animation) {
    case AnimationType::PositionToUp:
      Animate({at.x, at.y + kRiseDistance, 0}, kRiseSeconds);
      break;
    case AnimationType::PositionToRandomUp: {
      // A fixed spot near the top of the canvas, not relative to where the text appeared.
      float r = eng::Random::Range(-kRiseDistance, kRiseDistance);
      seconds = kRandomUpSeconds;
      Animate({r, kRiseDistance, 0}, seconds);
      break;
    }
    default:
      break;
  }
  // As long as the tweens run, so the text is returned once it has faded out and not before.
  co_await eng::WaitSeconds(seconds);
  _running = false;
  if (PoolController::Instance) PoolController::Instance->ReturnPooledObject(PoolController::PoolType::Text, &gameObject());
}

}  // namespace game
