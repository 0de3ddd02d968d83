/*
 * Turns a position in seconds into a loop number and a time from 0 to 1 for Render, and fires the
 * callbacks. Goto is the common path: it clamps the position, captures start values once the delay
 * is over, renders, then fires onUpdate and onComplete. InstantApply is the short cut for
 * zero-length tweens, with pendingComplete holding back the completion callback until Complete is
 * called.
 */
#include "platform/tween/tween_core.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/engine.h"

namespace eng::detail {
double TweenCore::Span() const {
  if (infinite()) return std::numeric_limits<double>::infinity();
  // Delay 0.5, duration 2 and 3 loops make 6.5; the delay counts once.
  return delay + duration * std::max(loops, 1);
}

void TweenCore::Fire(std::function<void()>& callback) {
  if (!callback) return;
  // Moved out first, so a callback that replaces itself does not destroy the function being run.
  auto running = std::move(callback);
  callback = nullptr;
  Guarded(nullptr, "tween callback", running);
  if (!callback) callback = std::move(running);  // unless it installed a new one
}

void TweenCore::RenderAtLocal(double local) {
  const int loopCount = infinite() ? std::numeric_limits<int>::max() : std::max(loops, 1);
  if (duration <= 0) {
    Render(infinite() ? 0 : loopCount - 1, 1.0);
    return;
  }
  if (!infinite() && local >= duration * loopCount - kTimeEpsilon) {
    Render(loopCount - 1, 1.0);
    return;
  }
  const double loopPos = local / duration;
  const double nearest = std::round(loopPos);
  // With duration 2 and 3 loops, local 4 is shown as loop 1 at 1.0, while local 5 falls through to
  // loop 2 at 0.5.
  if (std::fabs(local - nearest * duration) < kTimeEpsilon) {
    // On a loop boundary: the loop that just ended shows its end.
    if (nearest < 1) {
      Render(0, 0.0);
    } else {
      Render(static_cast<int>(std::min(nearest, static_cast<double>(std::numeric_limits<int>::max()))) - 1, 1.0);
    }
    return;
  }
  double whole = std::floor(loopPos);
  int loop = whole >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() - 1
                                                                           : static_cast<int>(whole);
  Render(loop, std::clamp(loopPos - whole, 0.0, 1.0));
}

void TweenCore::Goto(double p) {
  if (killed) return;
  const double span = Span();
  p = std::clamp(p, 0.0, span);
  position = p;
  reached = true;
  const double local = p - delay;
  if (local < -kTimeEpsilon) {
    if (started) RenderAtLocal(0);
    complete = false;
    return;
  }
  if (!started) {
    Capture();
    started = true;
  }
  RenderAtLocal(local < kTimeEpsilon ? 0.0 : local);
  Fire(onUpdate);
  // When onUpdate killed the tween, onComplete must not fire.
  if (killed) return;
  const bool done = !infinite() && p >= span - kTimeEpsilon;
  if (done && !complete) {
    complete = true;
    Fire(onComplete);
  } else if (!done) {
    complete = false;
  }
}

// The started flag stays set, so a replay uses the values captured the first time.
void TweenCore::Rewind() {
  if (started) RenderAtLocal(0);
  position = 0;
  complete = false;
  reached = false;
}

void TweenCore::Kill() {
  if (killed) return;
  // Set before the callbacks, so a second Kill from inside one returns at once.
  killed = true;
  KillChildren();
  Fire(onKill);
}

bool TweenCore::Complete() {
  if (killed || infinite()) return false;
  // Must come before the test of complete, which InstantApply has already set.
  if (pendingComplete) {
    pendingComplete = false;
    Fire(onComplete);
    return true;
  }
  if (complete) return false;
  Goto(Span());
  return true;
}

void TweenCore::InstantApply() {
  Capture();
  started = true;
  reached = true;
  // With no duration this shows the end value, not the start.
  RenderAtLocal(0);
  instantApplied = true;
  complete = true;
  pendingComplete = true;
}

void TweenCore::UndoInstantApply() {
  if (!instantApplied) return;
  RestoreStart();
  instantApplied = false;
  pendingComplete = false;
  complete = false;
  // Makes the next Goto capture the start value afresh.
  started = false;
  reached = false;
}

void TweenCore::ReapplyIfInstant() {
  if (!instantApplied) return;
  UndoInstantApply();
  InstantApply();
}

bool TweenCore::TargetsAny(std::span<const void* const> targets) const {
  return target && std::find(targets.begin(), targets.end(), target) != targets.end();
}

}  // namespace eng::detail
