#pragma once
// Making tweens. Every function starts the tween in the running engine's TweenManager and returns
// its handle; settings chain on the handle (tween.h). Tweens start from the value they find when
// they begin (after any delay) and ease with OutQuad unless told otherwise. A zero-length tween
// sets its end value at once, inside the call, and completes on the next tween update.
//
// Lifetime: tweens on a transform, and any tween given SetTarget(object, transform or component),
// end when that object is destroyed. A getter/setter tween over anything else must be ended by its
// owner: components tweening their own fields pass SetTarget(this), or call KillTarget(this) in
// OnDestroy.
//
//   tween::Move(t, {0, 5, 0}, 0.5f).SetEase(Ease::OutBack);
//   tween::Scale(t, 2.0f, 0.5f).SetId("Grow");          tween::Kill("Grow");
//   tween::To(getter, setter, Color::Clear(), 0.3f).SetUpdate(true);
//   auto s = tween::NewSequence();
//   s.Append(tween::MoveZ(t, t.position().z, 0.15f)).Append(tween::MoveZ(t, -12, 0.55f)).SetId("Pan");
#include <functional>
#include <string_view>
#include <type_traits>

#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/tween/recycled_blocks.h"
#include "platform/tween/tween.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/value_tween.h"

namespace eng {

// How a rotation travels to its end angles.
enum class RotateMode {
  Shortest,       // the shortest way, never more than 180 degrees per axis
  FullTurns,      // the whole difference from the current angle (read in [0, 360)), beyond 360
};

namespace tween {

// The running engine's tween system; null when there is no engine.
TweenManager* Manager();

// A tween of a value through a getter and a setter. Lambdas pick the overload by their types:
//   tween::To([&] { return _alpha; }, [&](float a) { _alpha = a; }, 0.0f, 0.3f);
template <class T>
Tween ToValue(std::function<T()> getter, std::function<void(T)> setter, std::type_identity_t<T> end, float seconds) {
  static_assert(std::is_same_v<T, float> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
                    std::is_same_v<T, Color>,
                "tweens animate float, Vector2, Vector3 or Color");
  TweenManager* manager = Manager();
  if (!manager || !getter || !setter) return {};
  return manager->Add(std::allocate_shared<detail::ValueTween<T>>(detail::RecyclingAllocator<detail::ValueTween<T>>{},
                                                                  std::move(getter), std::move(setter), end, seconds));
}
inline Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float seconds) {
  return ToValue<float>(std::move(getter), std::move(setter), end, seconds);
}
inline Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float seconds) {
  return ToValue<Vector2>(std::move(getter), std::move(setter), end, seconds);
}
inline Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float seconds) {
  return ToValue<Vector3>(std::move(getter), std::move(setter), end, seconds);
}
inline Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float seconds) {
  return ToValue<Color>(std::move(getter), std::move(setter), end, seconds);
}

// Euler angles (degrees) through a getter and a setter, per axis the shortest way or in full turns.
Tween Rotate(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endDegrees, float seconds,
             RotateMode mode = RotateMode::Shortest);

// A punch: the value swings out by `punch` and back, `vibrato` swings in all, each smaller, and
// ends where it began. elasticity (0..1) is how far each swing goes back past the start.
Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch, float seconds,
            int vibrato = 10, float elasticity = 1.0f);
// A shake in the x-y plane: `vibrato` jumps in all, up to `strength` from the start, each turning
// from the last by 180 degrees give or take `randomness` degrees (0..180), drawn from eng::Random;
// with fadeOut the jumps shrink towards the end. Ends where it began.
Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float seconds, Vector3 strength,
            int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

// Transform shortcuts; each targets the transform.
Tween Move(Transform& t, Vector3 worldEnd, float seconds);
Tween MoveX(Transform& t, float worldX, float seconds);
Tween MoveY(Transform& t, float worldY, float seconds);
Tween MoveZ(Transform& t, float worldZ, float seconds);
Tween LocalMove(Transform& t, Vector3 localEnd, float seconds);
Tween Scale(Transform& t, Vector3 localEnd, float seconds);
Tween Scale(Transform& t, float uniform, float seconds);  // all three axes
Tween PunchScale(Transform& t, Vector3 punch, float seconds, int vibrato = 10, float elasticity = 1.0f);
// The world z rotation, degrees.
Tween RotateZ(Transform& t, float worldDegrees, float seconds, RotateMode mode = RotateMode::Shortest);
// The local Euler angles, degrees.
Tween LocalRotate(Transform& t, Vector3 localDegrees, float seconds, RotateMode mode = RotateMode::Shortest);
Tween ShakePosition(Transform& t, float seconds, float strength = 1.0f, int vibrato = 10, float randomness = 90.0f,
                    bool fadeOut = true);

// An empty sequence to fill with Append, Join, Insert and the rest (tween.h).
Sequence NewSequence();
// Calls back after the delay (game time, or real time with SetUpdate(true) on the result).
Tween DelayedCall(float seconds, std::function<void()> callback);

// By id (a tag shared by any number of tweens) or by target; top-level tweens only. Each returns
// how many tweens it affected. Without an engine they do nothing.
int Kill(std::string_view id, bool complete = false);
int KillTarget(const void* target, bool complete = false);
int KillAll(bool complete = false);
int Complete(std::string_view id);
int Pause(std::string_view id);
int Play(std::string_view id);
int Restart(std::string_view id);
bool IsActive(std::string_view id);
bool IsPlaying(std::string_view id);

}  // namespace tween
}  // namespace eng
