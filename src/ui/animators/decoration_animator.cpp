#include "ui/animators/decoration_animator.h"

#include "platform/tween/tweens.h"

namespace game {

eng::Tween DecorationAnimator::Prepare(eng::Tween tween) const {
  tween.SetEase(_timing.ease).SetUpdate(_timing.animateOnPause);
  return tween;
}

eng::Sequence DecorationAnimator::NewSequence() const {
  eng::Sequence sequence = eng::tween::NewSequence();
  sequence.SetUpdate(_timing.animateOnPause).SetTarget(this);
  return sequence;
}

void DecorationAnimator::StartAnimation() {
  if (_animating) return;
  _animationRoutine = StartRoutine(Animation());
  _everStarted = true;
  _animating = true;
}

eng::Routine DecorationAnimator::Wait(float seconds) const {
  if (_timing.animateOnPause) co_await eng::WaitRealSeconds(seconds);
  else co_await eng::WaitSeconds(seconds);
}

eng::Routine DecorationAnimator::Animation() {
  if (UsesStartDelay()) co_await Wait(_timing.startDelay);
  while (true) {
    _animationSequence.Kill();
    _animationSequence = NewSequence();
    BuildCycle(_animationSequence);
    co_await Wait(CycleWait());
    if (!_timing.repeat) break;
  }
  // One cycle played: back to rest, as a stop would leave it.
  SettleOnSource();
}

void DecorationAnimator::StopAnimation() {
  if (!_everStarted) return;
  if (_animationRoutine) StopRoutine(_animationRoutine);
  SettleOnSource();
}

void DecorationAnimator::SettleOnSource() {
  _animating = false;
  _animationSequence.Kill();
  _animationSequence = NewSequence();
  SnapBack(_animationSequence);
}

void DecorationAnimator::OnDestroy() {
  _animationSequence.Kill();
  eng::tween::KillTarget(this);
}

}  // namespace game
