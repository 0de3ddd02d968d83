/*
 * Handles pass settings and playback commands on to a TweenCore they do not own. Settings and
 * commands go through Alive, which turns away a missing or killed core and whose shared pointer
 * keeps the core in existence while callbacks run. Playback commands leave a nested tween alone,
 * because its sequence drives it. Sequence takes the same route and leaves the checks on new steps
 * to SequenceCore.
 */
#include "platform/tween/tween.h"

#include "platform/tween/recycled_blocks.h"
#include "platform/tween/sequence_core.h"
#include "platform/tween/tweens.h"

namespace eng {

std::shared_ptr<detail::TweenCore> Tween::core() const { return _core.lock(); }

std::shared_ptr<detail::TweenCore> Tween::Alive() const {
  auto c = _core.lock();
  return c && !c->killed ? c : nullptr;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
  if (auto c = Alive()) {
    c->ease = ease;
    c->overshoot = overshoot;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // An instant apply has set reached as well, so it is let through here; otherwise a zero-length
  // tween could not be delayed.
  if (auto c = Alive(); c && (!c->reached || c->instantApplied)) {
    c->delay = seconds > 0 ? seconds : 0;
    if (c->delay > 0) c->UndoInstantApply();
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto c = Alive()) {
    // Negative counts become -1 and 0 becomes 1, so -5 plays forever and 0 plays once.
    c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    c->loopType = type;
    if (c->infinite()) c->UndoInstantApply();  // an endless zero-length tween never ends
    // The last loop's number goes to Render, so a new count or type can change the end value.
    // After the undo above this does nothing.
    c->ReapplyIfInstant();
  }
  return *this;
}

Tween& Tween::SetId(std::string id) {
  if (auto c = Alive()) {
    // A tween in play is listed under its id; the manager moves it to the new one's list.
    if (TweenManager* manager = c->indexed ? tween::Manager() : nullptr)
      manager->Retag(*c, std::move(id));
    else
      c->id = std::move(id);
  }
  return *this;
}

// Writing the field of a linked tween directly would make TargetIndex::Unlink look under the wrong
// target.
Tween& Tween::SetTarget(const void* target) {
  if (auto c = Alive()) {
    // A tween in play is listed under its target; the manager moves it to the new one's list.
    if (TweenManager* manager = c->indexed ? tween::Manager() : nullptr)
      manager->Retarget(*c, target);
    else
      c->target = target;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool independentOfTimeScale) {
  if (auto c = Alive()) c->realTime = independentOfTimeScale;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (auto c = Alive()) c->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (auto c = Alive()) c->SetRelative(relative);
  return *this;
}

// SequenceCore does not override MakeFrom, so on a sequence this changes nothing.
Tween& Tween::From(bool relative) {
  if (auto c = Alive()) c->MakeFrom(relative);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (auto c = Alive()) c->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (auto c = Alive()) c->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (auto c = Alive()) c->onKill = std::move(callback);
  return *this;
}

void Tween::Kill(bool complete) {
  auto c = Alive();
  if (!c || c->nested) return;
  // An endless tween refuses to complete and is just killed; otherwise a completion callback still
  // due fires before onKill.
  if (complete) c->Complete();
  c->Kill();
}

void Tween::Complete() {
  auto c = Alive();
  if (!c || c->nested) return;
  // Complete returns false for an endless or already completed tween, which is then left as it is.
  if (c->Complete() && c->autoKill) c->Kill();
}

void Tween::Pause() {
  if (auto c = Alive(); c && !c->nested) c->paused = true;
}

void Tween::Play() {
  if (auto c = Alive(); c && !c->nested) c->paused = false;
}

void Tween::Restart() {
  auto c = Alive();
  if (!c || c->nested) return;
  if (c->instantApplied) {
    // Sets the end value again, and the completion callback is owed once more.
    c->ReapplyIfInstant();
  } else {
    c->Rewind();
  }
  c->paused = false;
}

bool Tween::IsActive() const { return Alive() != nullptr; }

bool Tween::IsPlaying() const {
  auto c = Alive();
  return c && !c->paused && !c->complete;
}

bool Tween::IsComplete() const {
  // Reads the core without Alive, so a killed tween still answers while something owns it.
  auto c = _core.lock();
  return c && c->complete;
}

float Tween::Duration() const {
  auto c = _core.lock();
  return c ? static_cast<float>(c->duration) : 0.0f;
}

float Tween::Elapsed() const {
  auto c = _core.lock();
  return c ? static_cast<float>(c->position) : 0.0f;
}

Sequence::Sequence(std::shared_ptr<detail::SequenceCore> core) : Tween(std::move(core)) {}

// Tests just that the sequence is alive; SequenceCore::editable decides whether steps may still be
// added.
std::shared_ptr<detail::SequenceCore> Sequence::Editable() const {
  auto c = Alive();
  return c ? std::static_pointer_cast<detail::SequenceCore>(c) : nullptr;
}

Sequence& Sequence::Append(const Tween& tween) {
  if (auto s = Editable()) s->Append(tween.core());
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto s = Editable()) s->Join(tween.core());
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
  if (auto s = Editable()) s->Insert(atSeconds, tween.core());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto s = Editable()) s->AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto s = Editable()) s->PrependInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto s = Editable()) {
    auto step = std::allocate_shared<detail::CallbackCore>(detail::RecyclingAllocator<detail::CallbackCore>{});
    step->onComplete = std::move(callback);
    // The step has no length, so it sits at the current end without moving it, and the next Join
    // starts together with it.
    s->Insert(s->duration, std::move(step));
  }
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  if (auto s = Editable()) {
    auto step = std::allocate_shared<detail::CallbackCore>(detail::RecyclingAllocator<detail::CallbackCore>{});
    // Stored as onComplete because a zero-length step completes the moment it is driven.
    step->onComplete = std::move(callback);
    s->Insert(atSeconds, std::move(step));
  }
  return *this;
}

}  // namespace eng
