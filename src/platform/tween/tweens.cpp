/*
 * Builds the objects behind the public tween functions and hands each to the running engine's
 * manager, which puts it in play. The transform shortcuts capture a raw pointer in a getter and a
 * setter, and the target set to that same pointer is what lets the manager kill the tween when the
 * object is destroyed. Punch and Shake describe their motion as a list of offsets for a path
 * tween, while the other value tweens run towards an end value. The calls by id or target at the
 * bottom only forward to the manager.
 */
#include "platform/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/random.h"
#include "platform/tween/sequence_core.h"

namespace eng::tween {
namespace {

// fmod keeps the sign of its input, so negatives need one more turn: 725 gives 5, and -90 stays
// -90 and then becomes 270.
float WrapDegrees(float a) {
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

// Rewrites the ends of one axis in place. Shortest moves the end next to the start, so 350 to 10
// becomes 350 to 370 and the setter can receive angles past 360. FullTurns wraps only the start
// and keeps the end as given: -90 to 720 becomes 270 to 720, a travel of 450 degrees.
void AdjustAngle(float& start, float& end, bool relative, RotateMode mode) {
  if (relative) return;  // a relative rotation travels exactly the given angle
  if (mode == RotateMode::Shortest) {
    end = start + mathf::DeltaAngle(start, end);
  } else {
    start = WrapDegrees(start);
  }
}

Tween WithTarget(Tween t, const void* target) { return t.SetTarget(target); }

// The maker is passed on without being run here, so it has to own what it uses; Punch and Shake
// capture by value for that reason.
Tween MakePath(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
               detail::PathTween::PathMaker maker, float seconds) {
  TweenManager* manager = Manager();
  if (!manager || !getter || !setter) return {};
  return manager->Add(std::make_shared<detail::PathTween>(std::move(getter), std::move(setter), std::move(maker), seconds));
}

}  // namespace

// Looked up afresh on each call, so no pointer to the manager is kept past the life of its engine.
TweenManager* Manager() { return Engine::Exists() ? &Engine::Get().System<TweenManager>() : nullptr; }

Tween Rotate(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endDegrees, float seconds,
             RotateMode mode) {
  TweenManager* manager = Manager();
  if (!manager || !getter || !setter) return {};
  auto core = std::allocate_shared<detail::ValueTween<Vector3>>(detail::RecyclingAllocator<detail::ValueTween<Vector3>>{},
                                                                std::move(getter), std::move(setter), endDegrees, seconds);
  // Set before Add, which can apply a zero-length tween on the spot and would then use unadjusted
  // angles. Each axis is adjusted on its own.
  core->adjust = [mode](Vector3& start, Vector3& end, bool relative) {
    AdjustAngle(start.x, end.x, relative, mode);
    AdjustAngle(start.y, end.y, relative, mode);
    AdjustAngle(start.z, end.z, relative, mode);
  };
  return manager->Add(std::move(core));
}

Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch, float seconds,
            int vibrato, float elasticity) {
  const int swings = std::max(vibrato, 1);
  const float back = mathf::Clamp01(elasticity);
  auto maker = [punch, swings, back] {
    std::vector<Vector3> offsets{Vector3{}};
    for (int k = 1; k <= swings; ++k) {
      const float size = static_cast<float>(swings - k + 1) / static_cast<float>(swings);
      offsets.push_back(punch * (k % 2 == 1 ? size : -size * back));
    }
    offsets.push_back(Vector3{});
    return offsets;
  };
  return MakePath(std::move(getter), std::move(setter), std::move(maker), seconds);
}

Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float seconds, Vector3 strength,
            int vibrato, float randomness, bool fadeOut) {
  const int jumps = std::max(vibrato, 1);
  const float spread = std::clamp(randomness, 0.0f, 180.0f);
  auto maker = [strength, jumps, spread, fadeOut] {
    std::vector<Vector3> offsets{Vector3{}};
    // The first jump may point anywhere; each later one starts from the opposite direction and
    // strays by at most the spread. A spread of 0 thus shakes back and forth along one line.
    float angle = Random::Range(0.0f, 360.0f);
    for (int k = 1; k <= jumps; ++k) {
      if (k > 1) angle += 180.0f + Random::Range(-spread, spread);
      // With fadeOut and 10 jumps the sizes run 1.0, 0.9 and so on down to 0.1; the closing zero
      // offset brings the value home.
      const float size = fadeOut ? static_cast<float>(jumps - k + 1) / static_cast<float>(jumps) : 1.0f;
      const float a = angle * kDeg2Rad;
      // Differing x and y strengths stretch the circle into an ellipse; strength.z is not used.
      offsets.push_back({std::cos(a) * strength.x * size, std::sin(a) * strength.y * size, 0.0f});
    }
    offsets.push_back(Vector3{});
    return offsets;
  };
  return MakePath(std::move(getter), std::move(setter), std::move(maker), seconds);
}

Tween Move(Transform& t, Vector3 worldEnd, float seconds) {
  Transform* p = &t;
  return WithTarget(To([p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, worldEnd, seconds), p);
}

namespace {
// A tween of one world axis of the transform's position: 0 x, 1 y, 2 z.
Tween MoveAxis(Transform& t, int axis, float end, float seconds) {
  Transform* p = &t;
  // Returns a reference into the vector passed in, so the getter can read the axis and the setter
  // can write it through the same lambda.
  auto component = [axis](Vector3& v) -> float& { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
  return WithTarget(To([p, component] {
                         Vector3 w = p->position();
                         return component(w);
                       },
                       [p, component](float value) {
                         // The position is read again at each write so that the other two axes
                         // keep their current values; MoveX and MoveY can therefore run together
                         // on one transform.
                         Vector3 w = p->position();
                         component(w) = value;
                         p->SetPosition(w);
                       },
                       end, seconds),
                    p);
}
}  // namespace

Tween MoveX(Transform& t, float worldX, float seconds) { return MoveAxis(t, 0, worldX, seconds); }
Tween MoveY(Transform& t, float worldY, float seconds) { return MoveAxis(t, 1, worldY, seconds); }
Tween MoveZ(Transform& t, float worldZ, float seconds) { return MoveAxis(t, 2, worldZ, seconds); }

Tween LocalMove(Transform& t, Vector3 localEnd, float seconds) {
  Transform* p = &t;
  return WithTarget(To([p] { return p->localPosition(); }, [p](Vector3 v) { p->SetLocalPosition(v); }, localEnd, seconds), p);
}

Tween Scale(Transform& t, Vector3 localEnd, float seconds) {
  Transform* p = &t;
  return WithTarget(To([p] { return p->localScale(); }, [p](Vector3 v) { p->SetLocalScale(v); }, localEnd, seconds), p);
}

Tween Scale(Transform& t, float uniform, float seconds) { return Scale(t, Vector3{uniform, uniform, uniform}, seconds); }

Tween PunchScale(Transform& t, Vector3 punch, float seconds, int vibrato, float elasticity) {
  Transform* p = &t;
  return WithTarget(
      Punch([p] { return p->localScale(); }, [p](Vector3 v) { p->SetLocalScale(v); }, punch, seconds, vibrato, elasticity), p);
}

Tween RotateZ(Transform& t, float worldDegrees, float seconds, RotateMode mode) {
  TweenManager* manager = Manager();
  if (!manager) return {};
  Transform* p = &t;
  auto core = std::allocate_shared<detail::ValueTween<float>>(detail::RecyclingAllocator<detail::ValueTween<float>>{},
                                                              [p] { return p->rotationZ(); },
                                                              [p](float z) { p->SetRotationZ(z); }, worldDegrees, seconds);
  core->adjust = [mode](float& start, float& end, bool relative) { AdjustAngle(start, end, relative, mode); };
  // Set directly on the core before Add, which then links it under its target straight away, with
  // no later Retarget needed.
  core->target = p;
  return manager->Add(std::move(core));
}

Tween LocalRotate(Transform& t, Vector3 localDegrees, float seconds, RotateMode mode) {
  Transform* p = &t;
  return WithTarget(Rotate([p] { return p->localEulerAngles(); }, [p](Vector3 v) { p->SetLocalEulerAngles(v); },
                           localDegrees, seconds, mode),
                    p);
}

Tween ShakePosition(Transform& t, float seconds, float strength, int vibrato, float randomness, bool fadeOut) {
  Transform* p = &t;
  return WithTarget(Shake([p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, seconds,
                          Vector3{strength, strength, strength}, vibrato, randomness, fadeOut),
                    p);
}

Sequence NewSequence() {
  TweenManager* manager = Manager();
  if (!manager) return {};
  auto core = std::allocate_shared<detail::SequenceCore>(detail::RecyclingAllocator<detail::SequenceCore>{});
  // Add gets a copy of the pointer because the returned handle needs the core too. The sequence
  // enters play empty, but the manager steps it only in AfterRoutines, which leaves the caller
  // time to append its steps.
  manager->Add(core);
  return Sequence(std::move(core));
}

Tween DelayedCall(float seconds, std::function<void()> callback) {
  TweenManager* manager = Manager();
  if (!manager) return {};
  auto core = std::allocate_shared<detail::CallbackCore>(detail::RecyclingAllocator<detail::CallbackCore>{});
  // The whole wait is the delay, and the callback runs as the completion. Negative or NaN seconds
  // become 0, and this is set before Add because Add reads the delay.
  core->delay = seconds > 0 ? seconds : 0;
  core->onComplete = std::move(callback);
  core->ease = Ease::Linear;
  return manager->Add(std::move(core));
}

// An empty id is not a wildcard: it matches the top-level tweens that have no id. Without an
// engine the counts are 0 and the two queries below are false.
int Kill(std::string_view id, bool complete) { return Manager() ? Manager()->Kill(id, complete) : 0; }
int KillTarget(const void* target, bool complete) { return Manager() ? Manager()->KillTarget(target, complete) : 0; }
int KillAll(bool complete) { return Manager() ? Manager()->KillAll(complete) : 0; }
int Complete(std::string_view id) { return Manager() ? Manager()->Complete(id) : 0; }
int Pause(std::string_view id) { return Manager() ? Manager()->Pause(id) : 0; }
int Play(std::string_view id) { return Manager() ? Manager()->Play(id) : 0; }
int Restart(std::string_view id) { return Manager() ? Manager()->Restart(id) : 0; }
bool IsActive(std::string_view id) { return Manager() && Manager()->IsActive(id); }
bool IsPlaying(std::string_view id) { return Manager() && Manager()->IsPlaying(id); }

}  // namespace eng::tween
