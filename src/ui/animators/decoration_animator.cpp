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

eng::Routine DecorationAnimator::Animation() {
  // The waits are awaited here rather than in a helper routine, which would be a coroutine frame
  // from the heap for every wait.
  if (UsesStartDelay()) {
    if (_timing.animateOnPause) co_await eng::WaitRealSeconds(_timing.startDelay);
    else co_await eng::WaitSeconds(_timing.startDelay);
  }
  while (true) {
    if (_cycleBuilt && _animationSequence.IsActive()) {
      _animationSequence.Restart();
    } else {
      _animationSequence.Kill();
      _animationSequence = NewSequence();
      _animationSequence.SetAutoKill(false);  // kept for the next cycle
      BuildCycle(_animationSequence);
      _cycleBuilt = true;
    }
    const float wait = CycleWait();
    if (_timing.animateOnPause) co_await eng::WaitRealSeconds(wait);
    else co_await eng::WaitSeconds(wait);
    if (!_timing.repeat) break;
  }
  // One cycle played: back to rest, as a stop would leave it.
  SettleOnSource();
}

void DecorationAnimator::OnEnable() {
  if (!_resumeOnEnable) return;
  _resumeOnEnable = false;
  StartAnimation();
}

void DecorationAnimator::OnDisable() {
  // The engine ends the routine with the object; rest now, and go on when switched on again.
  if (!_animating) return;
  _resumeOnEnable = true;
  StopRoutine(_animationRoutine);
  SettleOnSource();
}

void DecorationAnimator::StopAnimation() {
  _resumeOnEnable = false;
  if (!_everStarted) return;
  if (_animationRoutine) StopRoutine(_animationRoutine);
  SettleOnSource();
}

void DecorationAnimator::SettleOnSource() {
  _animating = false;
  _cycleBuilt = false;
  _animationSequence.Kill();
  _animationSequence = NewSequence();
  SnapBack(_animationSequence);
}

void DecorationAnimator::OnDestroy() {
  _animationSequence.Kill();
  eng::tween::KillTarget(this);
}

}  // namespace game
