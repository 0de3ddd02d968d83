#include "platform/tween/tween_manager.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace eng {

TweenManager::~TweenManager() {
  // The engine is going away: the tweens go silently, their callbacks may point at anything.
  for (auto& t : _tweens) {
    t->indexed = t->linkedByTarget = false;
    t->prevOfTarget = t->nextOfTarget = nullptr;
  }
  _tweens.clear();
  _byTarget.Clear();
  _tagged.clear();
  _sequences.clear();
}

Tween TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
  if (!tween) return {};
  if (tween->AppliesAtOnceWhenEmpty() && tween->duration <= 0 && tween->delay <= 0 && !tween->infinite()) {
    Guarded(nullptr, "tween update", [&] { tween->InstantApply(); });
  }
  tween->serial = _nextSerial++;
  tween->indexed = true;
  _byTarget.Link(*tween);
  if (!tween->id.empty()) _tagged.push_back(tween.get());  // the newest: last
  if (tween->DrivesOthers()) _sequences.push_back(tween.get());
  _tweens.push_back(tween);
  return Tween(std::move(tween));
}

void TweenManager::Unindex(detail::TweenCore& tween) {
  _byTarget.Unlink(tween);
  Untag(tween);
  tween.indexed = false;
  if (tween.DrivesOthers()) std::erase(_sequences, &tween);
}

void TweenManager::Retarget(detail::TweenCore& tween, const void* target) {
  if (!tween.indexed) {
    tween.target = target;
    return;
  }
  _byTarget.Unlink(tween);
  tween.target = target;
  _byTarget.Link(tween);
}

namespace {
bool MadeBefore(const detail::TweenCore* a, const detail::TweenCore* b) { return a->serial < b->serial; }
}  // namespace

void TweenManager::Untag(detail::TweenCore& tween) {
  if (tween.id.empty()) return;
  auto at = std::lower_bound(_tagged.begin(), _tagged.end(), &tween, MadeBefore);
  if (at != _tagged.end() && *at == &tween) _tagged.erase(at);
}

void TweenManager::Retag(detail::TweenCore& tween, std::string id) {
  if (!tween.indexed) {
    tween.id = std::move(id);
    return;
  }
  Untag(tween);
  tween.id = std::move(id);
  // Usually tagged as it is made, so it goes last.
  if (!tween.id.empty()) _tagged.insert(std::upper_bound(_tagged.begin(), _tagged.end(), &tween, MadeBefore), &tween);
}

void TweenManager::Step(detail::TweenCore& tween) {
  if (tween.pendingComplete) {
    tween.pendingComplete = false;
    detail::TweenCore::Fire(tween.onComplete);
  } else if (!tween.complete) {
    const double dt = tween.realTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    tween.Goto(tween.position + dt);
  }
  if (tween.complete && tween.autoKill && !tween.killed) tween.Kill();
}

void TweenManager::AfterRoutines() {
  // Tweens made during this pass (by callbacks) wait for the next frame.
  const std::size_t count = _tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Nothing leaves the list before the pass is over, so the list keeps it alive through its
    // callbacks (tweens they make may move the list, not free what it holds).
    detail::TweenCore* tween = _tweens[i].get();
    if (tween->killed || tween->nested || tween->paused) continue;
    try {
      Step(*tween);
    } catch (const std::exception& e) {
      Engine::ReportException(nullptr, "tween update", e.what());
      tween->Kill();
    } catch (...) {
      Engine::ReportException(nullptr, "tween update", "unknown exception");
      tween->Kill();
    }
  }
  std::erase_if(_tweens, [this](const auto& t) {
    if (!t->killed && !t->nested) return false;
    Unindex(*t);
    return true;
  });
}

template <class Match, class Action>
int TweenManager::ForEach(Match&& match, Action&& action) {
  int affected = 0;
  // Callbacks fired by the action may add tweens; those are not visited.
  const std::size_t count = _tweens.size();
  for (std::size_t i = 0; i < count; ++i) {
    const detail::TweenCore& core = *_tweens[i];
    if (core.killed || core.nested || !match(core)) continue;
    // Held here only once it matches: the action may add tweens and move the list.
    std::shared_ptr<detail::TweenCore> tween = _tweens[i];
    action(Tween(tween));
    ++affected;
  }
  return affected;
}

template <class Next, class Match, class Action>
int TweenManager::ForEachCandidate(Next&& next, Match&& match, Action&& action) {
  int affected = 0;
  const std::uint64_t made = _nextSerial;  // tweens made by the callbacks fired here are not visited
  for (detail::TweenCore* core = next(0); core && core->serial < made; core = next(core->serial)) {
    if (core->killed || core->nested || !match(*core)) continue;
    action(Tween(core->shared_from_this()));  // the list holds it through its callbacks
    // Gone from its target's list at once, so that kills of a target within one frame stay cheap.
    if (core->killed) _byTarget.Unlink(*core);
    ++affected;
  }
  return affected;
}

detail::TweenCore* TweenManager::FirstOfTargetAfter(const void* target, std::uint64_t after) const {
  for (detail::TweenCore* t = _byTarget.First(target); t; t = t->nextOfTarget)
    if (t->serial > after) return t;
  return nullptr;
}

template <class Action>
int TweenManager::ForEachWithId(std::string_view id, Action&& action, bool (*extra)(const detail::TweenCore&)) {
  auto match = [id, extra](const detail::TweenCore& t) { return t.id == id && (!extra || extra(t)); };
  // Tweens without an id are not in the tagged list: a walk over every tween finds those.
  if (id.empty()) return ForEach(match, action);
  auto next = [this](std::uint64_t after) -> detail::TweenCore* {
    auto t = std::upper_bound(_tagged.begin(), _tagged.end(), after,
                              [](std::uint64_t serial, const detail::TweenCore* c) { return serial < c->serial; });
    return t == _tagged.end() ? nullptr : *t;
  };
  return ForEachCandidate(next, match, action);
}

int TweenManager::Kill(std::string_view id, bool complete) {
  return ForEachWithId(id, [complete](Tween t) { t.Kill(complete); });
}

int TweenManager::KillTarget(const void* target, bool complete) {
  if (!target) return 0;
  auto next = [this, target](std::uint64_t after) { return FirstOfTargetAfter(target, after); };
  return ForEachCandidate(next, [target](const detail::TweenCore& t) { return t.target == target; },
                          [complete](Tween t) { t.Kill(complete); });
}

int TweenManager::KillAll(bool complete) {
  return ForEach([](const detail::TweenCore&) { return true; }, [complete](Tween t) { t.Kill(complete); });
}

int TweenManager::Complete(std::string_view id) {
  return ForEachWithId(id, [](Tween t) { t.Complete(); }, [](const detail::TweenCore& t) { return !t.infinite(); });
}

int TweenManager::Pause(std::string_view id) {
  return ForEachWithId(id, [](Tween t) { t.Pause(); });
}

int TweenManager::Play(std::string_view id) {
  return ForEachWithId(id, [](Tween t) { t.Play(); });
}

int TweenManager::Restart(std::string_view id) {
  return ForEachWithId(id, [](Tween t) { t.Restart(); });
}

template <class Match>
bool TweenManager::AnyWithId(std::string_view id, Match&& match) const {
  auto live = [&](const detail::TweenCore& t) { return !t.killed && !t.nested && t.id == id && match(t); };
  // Tweens without an id are not in the tagged list.
  if (id.empty()) return std::any_of(_tweens.begin(), _tweens.end(), [&](const auto& t) { return live(*t); });
  return std::any_of(_tagged.begin(), _tagged.end(), [&](const detail::TweenCore* t) { return live(*t); });
}

bool TweenManager::IsActive(std::string_view id) const {
  return AnyWithId(id, [](const detail::TweenCore&) { return true; });
}

bool TweenManager::IsPlaying(std::string_view id) const {
  return AnyWithId(id, [](const detail::TweenCore& t) { return !t.paused && !t.complete; });
}

int TweenManager::ActiveCount() const {
  return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(),
                                        [](const auto& t) { return !t->killed && !t->nested; }));
}

void TweenManager::OnObjectDestroyed(GameObject& object) {
  if (_tweens.empty()) return;
  std::vector<const void*> targets{&object, &object.transform()};
  for (const auto& c : object.components()) targets.push_back(c.get());
  // The candidates: the tweens of each of these targets, and every sequence (its steps may act on
  // them), the earliest made first.
  auto next = [this, &targets](std::uint64_t after) -> detail::TweenCore* {
    detail::TweenCore* first = nullptr;
    auto consider = [&first](detail::TweenCore* t) {
      if (!first || t->serial < first->serial) first = t;
    };
    for (const void* target : targets)
      if (detail::TweenCore* t = FirstOfTargetAfter(target, after)) consider(t);
    auto sequence = std::upper_bound(_sequences.begin(), _sequences.end(), after,
                                     [](std::uint64_t serial, const detail::TweenCore* s) { return serial < s->serial; });
    if (sequence != _sequences.end()) consider(*sequence);
    return first;
  };
  ForEachCandidate(next, [&targets](const detail::TweenCore& t) { return t.TargetsAny(targets); },
                   [](Tween t) { t.Kill(); });
}

}  // namespace eng
