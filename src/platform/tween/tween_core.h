#pragma once
// The timeline shared by every tween kind: delay, loops, ease, callbacks and the state the manager
// and sequences drive. Game code never touches these; it holds eng::Tween handles (tween.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/tween/ease.h"

namespace eng {

enum class LoopType {
  Restart,      // each loop plays from the start again
  Yoyo,         // every second loop plays backwards
  Incremental,  // each loop continues from where the last one ended, by the same change
};

namespace detail {

// Frame times are floats and their sums land a hair off the marks of a timeline; times this close
// to a mark count as on it.
inline constexpr double kTimeEpsilon = 1e-6;

class TweenCore : public std::enable_shared_from_this<TweenCore> {
 public:
  virtual ~TweenCore() = default;

  // What every step of every tween reads comes first, so that stepping a tween touches as few
  // cache lines as it can; what only kills, lookups and completion read comes after.

  // Settings read by every step.
  Ease ease = Ease::OutQuad;
  float overshoot = kBackOvershoot;
  double duration = 0;  // one loop, seconds
  double delay = 0;     // before the first loop only
  int loops = 1;        // -1: forever
  LoopType loopType = LoopType::Restart;
  bool realTime = false;  // advances on unscaled time, ignoring the time scale
  bool autoKill = true;   // killed as soon as it completes

  // State.
  bool started = false;         // start values captured
  bool reached = false;         // driven at least once since the last rewind
  bool complete = false;
  bool killed = false;
  bool paused = false;
  bool nested = false;          // owned and driven by a sequence
  bool instantApplied = false;  // a zero-length tween that set its end value when it was made
  bool pendingComplete = false; // ... and still owes its completion callback
  double position = 0;          // seconds since the start, delay included
  std::function<void()> onUpdate;

  // Settings read now and then.
  std::string id;
  const void* target = nullptr;
  std::function<void()> onComplete, onKill;

  // The manager's bookkeeping: the order it took the tweens in (from 1), and the neighbours in the
  // list of tweens of the same target (target_index.h) while it holds the tween.
  std::uint64_t serial = 0;
  bool indexed = false;
  bool linkedByTarget = false;
  TweenCore* prevOfTarget = nullptr;
  TweenCore* nextOfTarget = nullptr;

  bool infinite() const { return loops < 0; }
  // Whole length, delay included; infinite for endless loops.
  double Span() const;

  // Moves to position p (clamped to the span), applies the values and fires the callbacks that
  // this move passes. Callbacks may kill the tween; callers check `killed` afterwards.
  void Goto(double p);
  // Back to the start: values return to their start values if they were captured.
  virtual void Rewind();
  // Marks it killed (and what it drives), firing the kill callbacks; values stay where they are.
  void Kill();
  // Jumps to the end, firing what is passed on the way. Endless tweens cannot complete.
  bool Complete();

  // Zero-length tweens set their end value the moment they are made (sequences fill up later).
  virtual bool AppliesAtOnceWhenEmpty() const { return true; }
  void InstantApply();
  // Takes back an instant apply, for a tween that turns out to be delayed or sequenced.
  void UndoInstantApply();
  // After a setting that changes the end value: an instantly applied tween applies it again.
  void ReapplyIfInstant();

  // Relative end values and "from" tweens, for the kinds that have values.
  virtual void SetRelative(bool /*relative*/) {}
  virtual void MakeFrom(bool /*relative*/) {}
  // Whether this tween, or a tween it drives, acts on one of the given objects.
  virtual bool TargetsAny(std::span<const void* const> targets) const;
  // Whether it drives other tweens (a sequence), whose targets may be anything.
  virtual bool DrivesOthers() const { return false; }
  virtual void KillChildren() {}

  // Calls a callback safely: a throw is reported on the log stream and the frame goes on. The
  // callback may replace itself or kill the tween while it runs.
  static void Fire(std::function<void()>& callback);

 protected:
  virtual void Capture() {}
  // Applies loop `loop` at normalised time t in [0, 1].
  virtual void Render(int loop, double t) = 0;
  virtual void RestoreStart() {}  // undo of an instant apply
  void RenderAtLocal(double local);  // local: time since the delay ended
};

}  // namespace detail
}  // namespace eng
