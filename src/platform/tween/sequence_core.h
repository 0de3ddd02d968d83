#pragma once
// A sequence: tweens and callbacks placed on one timeline and driven by it. The sequence's own
// ease warps its whole timeline (Linear by default, so each tween keeps its own ease).
#include <memory>
#include <vector>

#include "platform/tween/tween_core.h"

namespace eng::detail {

// A zero-length step that only calls back; also what DelayedCall makes.
class CallbackCore final : public TweenCore {
 protected:
  void Render(int, double) override {}
};

class SequenceCore final : public TweenCore {
 public:
  SequenceCore();
  ~SequenceCore() override;

  // Places a child at `at` seconds; the child must be a fresh, free tween.
  bool Insert(double at, std::shared_ptr<TweenCore> child);
  bool Append(std::shared_ptr<TweenCore> child) { return Insert(duration, std::move(child)); }
  // Starts with the last appended or inserted child.
  bool Join(std::shared_ptr<TweenCore> child) { return Insert(_lastStart, std::move(child)); }
  void AppendInterval(double seconds);
  void PrependInterval(double seconds);

  // Steps can only be added before the sequence first plays.
  bool AppliesAtOnceWhenEmpty() const override { return false; }
  bool editable() const { return !reached && !nested && !killed; }

  void Rewind() override;
  bool TargetsAny(std::span<const void* const> targets) const override;
  bool DrivesOthers() const override { return true; }
  void KillChildren() override;

 protected:
  void Render(int loop, double t) override;

 private:
  struct Step {
    double start;
    std::shared_ptr<TweenCore> tween;
  };
  void Drive(double time);  // moves every step to the sequence time
  void RewindSteps();

  std::vector<Step> _steps;  // by start time, then in the order they were added; a kept list
  double _lastStart = 0;
  double _time = 0;  // sequence time of the last drive
  int _loop = 0;
};

}  // namespace eng::detail
