#pragma once
// The engine system that plays every tween. It advances them after the routines of each frame
// (see engine.h), each on game time (scaled, frozen while the time scale is 0) or, when set with
// SetUpdate(true), on real time.
//
// Safety: a tween whose target is a GameObject, its Transform or one of its components is killed
// when that object is destroyed, and so is a sequence that drives such a tween. Tweens made from
// getters and setters over anything else must be killed by their owner: a component that tweens
// its own fields should pass SetTarget(this) (then its object's destruction ends them) or call
// tween::KillTarget(this) in OnDestroy.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/engine.h"
#include "platform/tween/target_index.h"
#include "platform/tween/tween.h"

namespace eng {

class TweenManager : public EngineSystem {
 public:
  ~TweenManager() override;

  void AfterRoutines() override;
  void OnObjectDestroyed(GameObject& object) override;

  // Takes a new tween into play; a zero-length tween applies its end value now.
  Tween Add(std::shared_ptr<detail::TweenCore> tween);

  // Every call below sees the tweens at the top level only (not the steps inside sequences) and
  // returns how many tweens it affected.
  int Kill(std::string_view id, bool complete = false);
  int KillTarget(const void* target, bool complete = false);
  int KillAll(bool complete = false);
  int Complete(std::string_view id);
  int Pause(std::string_view id);
  int Play(std::string_view id);
  int Restart(std::string_view id);
  bool IsActive(std::string_view id) const;   // some live tween has this id
  bool IsPlaying(std::string_view id) const;  // ... and is neither paused nor complete
  int ActiveCount() const;

  // Gives a tween a new target (Tween::SetTarget) or id (Tween::SetId), keeping the lists by
  // target and by id up to date.
  void Retarget(detail::TweenCore& tween, const void* target);
  void Retag(detail::TweenCore& tween, std::string id);

 private:
  template <class Match, class Action>
  int ForEach(Match&& match, Action&& action);
  // Visits, in the order they were made, the live top-level tweens among those `next` hands out:
  // next(after) gives the first candidate made after serial `after`, or null. What the actions
  // change (kills, new targets) is seen at each visit, as a walk over every tween would see it.
  template <class Next, class Match, class Action>
  int ForEachCandidate(Next&& next, Match&& match, Action&& action);
  // The same over the tweens with this id (every tween when it is empty, as a walk would match).
  template <class Action>
  int ForEachWithId(std::string_view id, Action&& action, bool (*extra)(const detail::TweenCore&) = nullptr);
  // Whether a live top-level tween with this id also matches.
  template <class Match>
  bool AnyWithId(std::string_view id, Match&& match) const;
  // The first tween of the target's list made after serial `after`.
  detail::TweenCore* FirstOfTargetAfter(const void* target, std::uint64_t after) const;
  void Untag(detail::TweenCore& tween);
  void Step(detail::TweenCore& tween);
  void Unindex(detail::TweenCore& tween);

  std::vector<std::shared_ptr<detail::TweenCore>> _tweens;  // in the order they were made
  std::uint64_t _nextSerial = 1;
  detail::TargetIndex _byTarget;                 // the tweens of _tweens that have a target
  // The tweens of _tweens that have an id, in order: few tweens are tagged, so a lookup by id
  // looks through these rather than through every tween.
  std::vector<detail::TweenCore*> _tagged;
  std::vector<detail::TweenCore*> _sequences;    // the sequences of _tweens, in order
};

}  // namespace eng
