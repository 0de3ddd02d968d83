/*
 * Records in a coroutine's promise what it waits for, so that whoever resumes it can tell when the
 * wait is over. Timed waits store an end time, and an awaited routine becomes the outer one's
 * child.
 */
#include "platform/core/routine.h"

#include "platform/core/time.h"

namespace eng {

bool Routine::await_suspend(Handle outer) {
  // Takes ownership from the awaited Routine, whose destructor would otherwise destroy the frame.
  Handle child = Release();
  if (!child) return false;
  child.resume();
  if (child.done()) {
    // The error is copied out first because the promise dies with the frame; rethrown, it surfaces
    // at the outer routine's co_await.
    auto error = child.promise().error;
    child.destroy();
    if (error) std::rethrow_exception(error);
    return false;  // finished at once: the outer routine goes on without waiting
  }
  // From here the outer promise owns the child and destroys it in its destructor.
  outer.promise().child = child;
  outer.promise().wait = WaitKind::Child;
  return true;
}

void NextFrame::await_suspend(Routine::Handle h) const {
  h.promise().wait = WaitKind::NextFrame;
  h.promise().waitFrame = Time::frameCount();
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = WaitKind::GameSeconds;
  p.waitFrame = Time::frameCount();
  p.resumeAt = Time::preciseTime() + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wait = WaitKind::RealSeconds;
  p.waitFrame = Time::frameCount();
  p.resumeAt = Time::preciseRealtime() + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  p.wait = WaitKind::Until;
  p.waitFrame = Time::frameCount();
  p.until = std::move(condition);
}

}  // namespace eng
