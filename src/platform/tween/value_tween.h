#pragma once
// Tweens of one value through a getter and a setter: float, Vector2, Vector3 and Color, and the
// punch and shake paths, which swing a Vector3 around its start value and come back to it.
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/tween/tween_core.h"

namespace eng::detail {

// The arithmetic a tweened value needs.
inline float Add(float a, float b) { return a + b; }
inline float Sub(float a, float b) { return a - b; }
inline float Mul(float a, float s) { return a * s; }
inline Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
inline Vector2 Sub(Vector2 a, Vector2 b) { return a - b; }
inline Vector2 Mul(Vector2 a, float s) { return a * s; }
inline Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
inline Vector3 Sub(Vector3 a, Vector3 b) { return a - b; }
inline Vector3 Mul(Vector3 a, float s) { return a * s; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color Mul(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

template <class T>
class ValueTween final : public TweenCore {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;
  // Adjusts the captured start and end, e.g. so that a rotation takes the shortest way.
  using Adjust = std::function<void(T& start, T& end, bool relative)>;

  ValueTween(Getter getter, Setter setter, T end, double seconds)
      : _setter(std::move(setter)), _endArg(end), _getter(std::move(getter)) {
    duration = seconds > 0 ? seconds : 0;
  }
  void SetRelative(bool relative) override {
    if (started && !instantApplied) return;  // too late: it is running
    _relative = relative;
    ReapplyIfInstant();
  }
  void MakeFrom(bool relative) override {
    if (started && !instantApplied) return;
    UndoInstantApply();
    T current = _getter();
    _start = relative ? Add(current, _endArg) : _endArg;
    _end = current;
    _fromSet = true;
    _setter(_start);
    if (duration <= 0 && delay <= 0) InstantApply();
  }

 protected:
  void Capture() override {
    if (!_fromSet) {
      _start = _getter();
      _end = _relative ? Add(_start, _endArg) : _endArg;
    }
    if (adjust) adjust(_start, _end, _relative);
  }
  void Render(int loop, double t) override {
    const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    const float progress = EaseValue(ease, static_cast<float>(backwards ? 1.0 - t : t), overshoot);
    T from = _start;
    T change = Sub(_end, _start);
    if (loopType == LoopType::Incremental) from = Add(from, Mul(change, static_cast<float>(loop)));
    _setter(Add(from, Mul(change, progress)));
  }
  void RestoreStart() override {
    if (started) _setter(_start);
  }

 private:
  // What each step reads, first (see TweenCore).
  Setter _setter;
  T _start{}, _end{};
  bool _relative = false;
  bool _fromSet = false;
  T _endArg;  // the end value as given (an offset when relative)
  Getter _getter;

 public:
  Adjust adjust;
};

// Swings around the start value through offsets that a maker draws when the tween starts; the
// first and last offsets are zero, so the value ends where it began.
class PathTween final : public TweenCore {
 public:
  using Getter = std::function<Vector3()>;
  using Setter = std::function<void(Vector3)>;
  using PathMaker = std::function<std::vector<Vector3>()>;

  PathTween(Getter getter, Setter setter, PathMaker maker, double seconds)
      : _getter(std::move(getter)), _setter(std::move(setter)), _maker(std::move(maker)) {
    duration = seconds > 0 ? seconds : 0;
  }

 protected:
  void Capture() override {
    _start = _getter();
    _offsets = _maker ? _maker() : std::vector<Vector3>{};
  }
  void Render(int loop, double t) override {
    const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    const float progress = EaseValue(ease, static_cast<float>(backwards ? 1.0 - t : t), overshoot);
    _setter(_start + OffsetAt(progress));
  }
  void RestoreStart() override {
    if (started) _setter(_start);
  }

 private:
  Vector3 OffsetAt(float progress) const {
    if (_offsets.size() < 2 || progress <= 0 || progress >= 1) return {};
    const float along = progress * static_cast<float>(_offsets.size() - 1);
    const auto i = static_cast<std::size_t>(along);
    if (i + 1 >= _offsets.size()) return _offsets.back();
    return Vector3::Lerp(_offsets[i], _offsets[i + 1], along - static_cast<float>(i));
  }

  Getter _getter;
  Setter _setter;
  PathMaker _maker;
  Vector3 _start{};
  std::vector<Vector3> _offsets;
};

}  // namespace eng::detail
