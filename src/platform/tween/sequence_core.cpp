/*
 * Plays child tweens on one timeline: they are added before the first play, then Render turns the
 * sequence's eased time into positions for them. Render first closes the loop it is leaving; Drive
 * then moves children forwards or undoes them backwards, judged against _time. A child's callback
 * may kill the sequence, so Drive reads killed again after each child it moves.
 */
#include "platform/tween/sequence_core.h"

#include <algorithm>

#include "platform/core/log_stream.h"
#include "platform/tween/recycled_blocks.h"

namespace eng::detail {

SequenceCore::SequenceCore() : _steps(ListShelf<Step>::Take()) { ease = Ease::Linear; }

SequenceCore::~SequenceCore() { ListShelf<Step>::Put(std::move(_steps)); }

bool SequenceCore::Insert(double at, std::shared_ptr<TweenCore> child) {
  if (!editable()) {
    LogStream::EngineLog("A sequence can only be extended before it starts playing");
    return false;
  }
  if (!child || child.get() == this || child->killed || child->nested ||
      (child->reached && !child->instantApplied)) {
    LogStream::EngineLog("Only a new tween that is not in another sequence can join a sequence");
    return false;
  }
  // Gives the start value back and clears reached, so the child acts when the timeline gets to it
  // and not now.
  child->UndoInstantApply();
  child->nested = true;
  if (child->infinite()) child->loops = 1;  // a sequence has an end; its steps must too
  at = std::max(at, 0.0);
  // Goes after children with an equal start, which keeps the order of adding; the early break in
  // Drive needs this sorting.
  auto pos = std::upper_bound(_steps.begin(), _steps.end(), at,
                              [](double t, const Step& s) { return t < s.start; });
  _steps.insert(pos, Step{at, child});
  _lastStart = at;
  duration = std::max(duration, at + child->Span());
  return true;
}

void SequenceCore::AppendInterval(double seconds) {
  if (!editable() || seconds <= 0) return;
  duration += seconds;
}

void SequenceCore::PrependInterval(double seconds) {
  if (!editable() || seconds <= 0) return;
  for (auto& s : _steps) s.start += seconds;
  _lastStart += seconds;
  duration += seconds;
}

void SequenceCore::Render(int loop, double t) {
  const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
  // An ease that overshoots is held inside the timeline. With duration 2, a backwards loop at t
  // 0.25 under Linear gives 0.75, so 1.5 seconds.
  double time = duration > 0 ? std::clamp(static_cast<double>(EaseValue(ease, static_cast<float>(backwards ? 1.0 - t : t), overshoot)), 0.0, 1.0) * duration
                             : 0.0;
  if (loop != _loop) {
    if (loop > _loop) {
      // Finish the loop we were in, then begin the next from its start.
      const bool wasBackwards = loopType == LoopType::Yoyo && _loop % 2 == 1;
      Drive(wasBackwards ? 0.0 : duration);
      if (killed) return;
      if (loopType != LoopType::Yoyo) RewindSteps();
    } else {
      RewindSteps();
    }
    _loop = loop;
  }
  Drive(time);
}

void SequenceCore::Drive(double time) {
  if (time >= _time) {
    for (auto& s : _steps) {
      if (time < s.start - kTimeEpsilon) break;
      TweenCore& step = *s.tween;
      const double at = std::clamp(time - s.start, 0.0, step.Span());
      // Position alone can't tell: a callback step has position 0 both before and after it has
      // run, hence reached.
      if (step.reached && step.position >= at) continue;
      step.Goto(at);
      if (killed) return;
    }
  } else {
    // Undone last to first, so where two children changed the same value, the earlier one's start
    // value is left standing.
    for (auto it = _steps.rbegin(); it != _steps.rend(); ++it) {
      TweenCore& step = *it->tween;
      if (!step.reached) continue;
      if (time <= it->start + kTimeEpsilon) {
        step.Rewind();
      } else {
        const double at = std::min(time - it->start, step.Span());
        if (step.position > at) step.Goto(at);
      }
      if (killed) return;
    }
  }
  _time = time;
}

void SequenceCore::RewindSteps() {
  for (auto it = _steps.rbegin(); it != _steps.rend(); ++it)
    if (it->tween->reached) it->tween->Rewind();
  _time = 0;
}

// Clearing reached also makes a free, living sequence editable again.
void SequenceCore::Rewind() {
  RewindSteps();
  _loop = 0;
  position = 0;
  complete = false;
  reached = false;
}

bool SequenceCore::TargetsAny(std::span<const void* const> targets) const {
  if (TweenCore::TargetsAny(targets)) return true;
  for (const auto& s : _steps)
    if (s.tween->TargetsAny(targets)) return true;
  return false;
}

// Runs inside Kill, so the children's onKill callbacks fire before the sequence's own.
void SequenceCore::KillChildren() {
  for (auto& s : _steps) s.tween->Kill();
}

}  // namespace eng::detail
