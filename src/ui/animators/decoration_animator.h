#pragma once
// The shared life of the decoration animators: small components that give an icon, a badge or a
// tile a looping idle movement. Each animates one property of its own object with a short tween
// sequence per cycle, waits, and repeats:
//
//   StartAnimation: nothing while running; otherwise a routine that waits the start delay, then
//     builds a cycle (the previous cycle's tweens killed first), waits the cycle out and repeats
//     (one cycle only when repeat is off).
//   StopAnimation: nothing when it was never started; otherwise the routine stops, the tweens are
//     killed and the property snaps back to the value it had when the component was created.
//   An animator switched off while it runs (its screen put away) settles on its source and starts
//   again when it is switched on.
//
// A cycle's sequence is built once and restarted for the cycles after it, and the waits are the
// routine's own: a running decoration takes nothing from the heap, cycle after cycle.
//
// Waits and tweens run on real time when animateOnPause is set (so they play while the game is
// paused), on game time otherwise. A member supplies its cycle, the wait after building it and the
// snap back; its target and source value are taken when it is created.
#include <memory>
#include <type_traits>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"

namespace game {

struct AnimatorTiming {
  eng::Ease ease = eng::Ease::OutSine;
  float startDelay = 0;
  float duration = 0.4f;           // one tween; a two-way cycle has two
  float nextAnimationDelay = 1;    // rest after a cycle
  bool repeat = true;
  bool animateOnStart = false;
  bool animateOnPause = false;
};

class DecorationAnimator : public eng::Component {
 public:
  void StartAnimation();
  void StopAnimation();
  bool Animating() const { return _animating; }
  const AnimatorTiming& timing() const { return _timing; }
  AnimatorTiming& timing() { return _timing; }

  void OnCreate() override { CaptureSource(); }
  void OnSceneStart() override {
    if (_timing.animateOnStart) StartAnimation();
  }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  explicit DecorationAnimator(AnimatorTiming timing) : _timing(timing) {}
  DecorationAnimator(const DecorationAnimator& other) : eng::Component(other), _timing(other._timing) {}

  // Records the target and its rest value.
  virtual void CaptureSource() = 0;
  // Fills one cycle's sequence.
  virtual void BuildCycle(eng::Sequence& sequence) = 0;
  // Seconds from building a cycle to building the next: two tweens and the rest by default.
  virtual float CycleWait() const { return 2 * _timing.duration + _timing.nextAnimationDelay; }
  // Puts the target back on its rest value (zero-length tweens in the given sequence).
  virtual void SnapBack(eng::Sequence& sequence) = 0;
  // The path members start their first cycle at once.
  virtual bool UsesStartDelay() const { return true; }

  // A tween prepared with the animator's ease and clock.
  eng::Tween Prepare(eng::Tween tween) const;

  AnimatorTiming _timing;

 private:
  eng::Routine Animation();
  eng::Sequence NewSequence() const;
  // The stop without touching the routine (which may be the caller).
  void SettleOnSource();

  bool _animating = false;
  eng::RoutineHandle _animationRoutine;
  bool _everStarted = false;
  bool _resumeOnEnable = false;  // switched off while running
  eng::Sequence _animationSequence;
  bool _cycleBuilt = false;  // _animationSequence holds a cycle that can be restarted
};

template <class Derived>
class DecorationAnimatorOf : public DecorationAnimator {
 public:
  std::unique_ptr<eng::Component> CloneComponent() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
  unsigned frameHooks() const override { return 0; }

 protected:
  using DecorationAnimator::DecorationAnimator;
};

}  // namespace game
