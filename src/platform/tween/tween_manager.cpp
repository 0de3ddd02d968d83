#include "platform/tween/tween_manager.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/time.h"

namespace eng {

TweenManager::~TweenManager() {
  // The engine is going away: the tweens go silently, their callbacks may point at anything.
  for (auto& t : _tweens) {
    t->indexed = false;
    t->byTarget = t->byId = {};
  }
  _tweens.clear();
  _byTarget.Clear();
  _byId.Clear();
  _sequences.clear();
}

Tween TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
  if (!tween) return {};
  if (tween->AppliesAtOnceWhenEmpty() && tween->duration <= 0 && tween->delay <= 0 && !tween->infinite()) {
    Guarded(nullptr, "tween update", [&] { tween->InstantApply(); });
  }
  tween->serial = _nextSerial++;
  tween->indexed = true;
  _byTarget.Link(*tween, detail::TweenLists::KeyOf(tween->target));
  _byId.Link(*tween, detail::TweenLists::KeyOf(tween->id));
  if (tween->DrivesOthers()) _sequences.push_back(tween.get());
  _tweens.push_back(tween);
  return Tween(std::move(tween));
}

void TweenManager::Unindex(detail::TweenCore& tween) {
  _byTarget.Unlink(tween);
  _byId.Unlink(tween);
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
  _byTarget.Link(tween, detail::TweenLists::KeyOf(target));
}

void TweenManager::Retag(detail::TweenCore& tween, std::string id) {
  if (!tween.indexed) {
    tween.id = std::move(id);
    return;
  }
  _byId.Unlink(tween);
  tween.id = std::move(id);
  _byId.Link(tween, detail::TweenLists::KeyOf(tween.id));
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
    // Gone from its lists at once, so that kills of a target or an id within one frame stay cheap.
    if (core->killed) {
      _byTarget.Unlink(*core);
      _byId.Unlink(*core);
    }
    ++affected;
  }
  return affected;
}

detail::TweenCore* TweenManager::FirstAfter(const detail::TweenLists& lists, std::uint64_t key, std::uint64_t after) {
  for (detail::TweenCore* t = lists.First(key); t; t = lists.Next(*t))
    if (t->serial > after) return t;
  return nullptr;
}

template <class Action>
int TweenManager::ForEachWithId(std::string_view id, Action&& action, bool (*extra)(const detail::TweenCore&)) {
  auto match = [id, extra](const detail::TweenCore& t) { return t.id == id && (!extra || extra(t)); };
  // Tweens without an id are in no list: a walk over every tween finds those.
  if (id.empty()) return ForEach(match, action);
  const std::uint64_t key = detail::TweenLists::KeyOf(id);
  auto next = [this, key](std::uint64_t after) { return FirstAfter(_byId, key, after); };
  return ForEachCandidate(next, match, action);
}

int TweenManager::Kill(std::string_view id, bool complete) {
  return ForEachWithId(id, [complete](Tween t) { t.Kill(complete); });
}

int TweenManager::KillTarget(const void* target, bool complete) {
  if (!target) return 0;
  const std::uint64_t key = detail::TweenLists::KeyOf(target);
  auto next = [this, key](std::uint64_t after) { return FirstAfter(_byTarget, key, after); };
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

bool TweenManager::IsActive(std::string_view id) const {
  auto active = [id](const detail::TweenCore& t) { return !t.killed && !t.nested && t.id == id; };
  if (id.empty()) return std::any_of(_tweens.begin(), _tweens.end(), [&](const auto& t) { return active(*t); });
  for (const detail::TweenCore* t = _byId.First(detail::TweenLists::KeyOf(id)); t; t = _byId.Next(*t))
    if (active(*t)) return true;
  return false;
}

bool TweenManager::IsPlaying(std::string_view id) const {
  auto playing = [id](const detail::TweenCore& t) {
    return !t.killed && !t.nested && !t.paused && !t.complete && t.id == id;
  };
  if (id.empty()) return std::any_of(_tweens.begin(), _tweens.end(), [&](const auto& t) { return playing(*t); });
  for (const detail::TweenCore* t = _byId.First(detail::TweenLists::KeyOf(id)); t; t = _byId.Next(*t))
    if (playing(*t)) return true;
  return false;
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
      if (detail::TweenCore* t = FirstAfter(_byTarget, detail::TweenLists::KeyOf(target), after)) consider(t);
    auto sequence = std::upper_bound(_sequences.begin(), _sequences.end(), after,
                                     [](std::uint64_t serial, const detail::TweenCore* s) { return serial < s->serial; });
    if (sequence != _sequences.end()) consider(*sequence);
    return first;
  };
  ForEachCandidate(next, [&targets](const detail::TweenCore& t) { return t.TargetsAny(targets); },
                   [](Tween t) { t.Kill(); });
}

}  // namespace eng
