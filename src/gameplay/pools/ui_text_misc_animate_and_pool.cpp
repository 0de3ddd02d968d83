#include "gameplay/pools/ui_text_misc_animate_and_pool.h"

#include "gameplay/pools/pool_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace game {
namespace {
float OutQuad(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
}  // namespace

void UITextMiscAnimateAndPool::StartAnimationAndPool(AnimationType animationType) {
  _animation = animationType;
  StopRoutine(_routine);
  _routine = StartRoutine(AnimateAndPool());
}

void UITextMiscAnimateAndPool::StopAnimation() {
  if (_routine) StopRoutine(_routine);
  _running = false;
}

// Moves, grows and fades the text together over the given game time (frozen while paused).
eng::Routine UITextMiscAnimateAndPool::Animate(eng::Vector3 targetPosition, float seconds) {
  eng::Transform& rect = transform();
  const eng::Vector3 startPosition = rect.localPosition;
  const eng::Vector3 startScale = rect.localScale;
  const eng::Vector3 endScale{kEndScale, kEndScale, kEndScale};
  const float startAlpha = _color.a;
  float elapsed = 0;
  while (elapsed < seconds) {
    co_await eng::NextFrame{};
    elapsed += eng::Time::deltaTime();
    float k = OutQuad(eng::mathf::Clamp01(elapsed / seconds));
    rect.localPosition = eng::Vector3::Lerp(startPosition, targetPosition, k);
    rect.localScale = eng::Vector3::Lerp(startScale, endScale, k);
    _color.a = eng::mathf::LerpUnclamped(startAlpha, 0.0f, k);
  }
}

eng::Routine UITextMiscAnimateAndPool::AnimateAndPool() {
  _running = true;
  const eng::Vector3 at = transform().localPosition;
  switch (_animation) {
    case AnimationType::PositionToUp:
      co_await Animate({at.x, at.y + kRiseDistance, 0}, kRiseSeconds);
      break;
    case AnimationType::PositionToRandomUp: {
      // A fixed spot near the top of the canvas, not relative to where the text appeared.
      float r = eng::Random::Range(-kRiseDistance, kRiseDistance);
      co_await Animate({r, kRiseDistance, 0}, kRandomUpSeconds);
      break;
    }
    default:
      co_await eng::WaitSeconds(kRiseSeconds);
      break;
  }
  _running = false;
  if (PoolController::Instance) PoolController::Instance->ReturnPooledObject(PoolController::PoolType::Text, &gameObject());
}

}  // namespace game
