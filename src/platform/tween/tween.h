#pragma once
// Handles to running tweens and sequences. A handle is cheap to copy and never dangles: once its
// tween is killed (or the engine is gone) every call on it does nothing and the queries say false.
// Settings return the handle, so they chain:
//   tween::Scale(t, 1.5f, 0.5f).SetEase(Ease::OutBack).SetId("Grow").OnComplete([] { ... });
// A tween inside a sequence is driven by it: kill, pause or complete the sequence instead.
#include <functional>
#include <memory>
#include <string>

#include "platform/tween/ease.h"
#include "platform/tween/tween_core.h"

namespace eng {

namespace detail {
class SequenceCore;
}

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

  Tween& SetEase(Ease ease, float overshoot = kBackOvershoot);
  // Waits this long before it starts; the start value is read when the wait is over.
  Tween& SetDelay(float seconds);
  // Plays `loops` times in all (-1: forever).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // A tag; several tweens may share it (tween::Kill(id) ends them all).
  Tween& SetId(std::string id);
  // What it animates, for tween::KillTarget; shortcuts set it to the transform they move.
  Tween& SetTarget(const void* target);
  // true: runs on real time, so it plays on while the game is paused (time scale 0).
  Tween& SetUpdate(bool independentOfTimeScale);
  // false: stays alive after completing, so it can be restarted.
  Tween& SetAutoKill(bool autoKill);
  // The end value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  // Plays from the given end value (an offset when relative) to the current value, which it jumps
  // to the start of at once.
  Tween& From(bool relative = false);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);  // after every step that moved it
  Tween& OnKill(std::function<void()> callback);    // when it goes away, completed or not

  // Ends it where it stands (or at its end, with complete).
  void Kill(bool complete = false);
  // Jumps to the end and fires OnComplete; an endless tween cannot complete.
  void Complete();
  void Pause();
  void Play();
  // Back to the start, delay included, and playing.
  void Restart();

  bool IsActive() const;    // alive: not killed (a completed tween that is not auto-killed is)
  bool IsPlaying() const;   // alive, not paused, not complete
  bool IsComplete() const;
  float Duration() const;   // one loop, seconds
  float Elapsed() const;    // seconds since the start, delay included
  explicit operator bool() const { return IsActive(); }

  // The shared state, for sequences and the manager.
  std::shared_ptr<detail::TweenCore> core() const;

 protected:
  std::shared_ptr<detail::TweenCore> Alive() const;  // null once killed
  std::weak_ptr<detail::TweenCore> _core;
};

class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::SequenceCore> core);

  // Steps are added before the sequence first plays (in the frame it is made).
  Sequence& Append(const Tween& tween);              // after everything so far
  Sequence& Join(const Tween& tween);                // together with the last appended or inserted
  Sequence& Insert(float atSeconds, const Tween& tween);
  Sequence& AppendInterval(float seconds);           // a pause at the end
  Sequence& PrependInterval(float seconds);          // a pause before everything
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

  Sequence& SetEase(Ease ease, float overshoot = kBackOvershoot) { Tween::SetEase(ease, overshoot); return *this; }
  Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
  Sequence& SetId(std::string id) { Tween::SetId(std::move(id)); return *this; }
  Sequence& SetTarget(const void* target) { Tween::SetTarget(target); return *this; }
  Sequence& SetUpdate(bool independentOfTimeScale) { Tween::SetUpdate(independentOfTimeScale); return *this; }
  Sequence& SetAutoKill(bool autoKill) { Tween::SetAutoKill(autoKill); return *this; }
  Sequence& OnComplete(std::function<void()> callback) { Tween::OnComplete(std::move(callback)); return *this; }
  Sequence& OnUpdate(std::function<void()> callback) { Tween::OnUpdate(std::move(callback)); return *this; }
  Sequence& OnKill(std::function<void()> callback) { Tween::OnKill(std::move(callback)); return *this; }

 private:
  std::shared_ptr<detail::SequenceCore> Editable() const;
};

}  // namespace eng
