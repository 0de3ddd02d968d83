/*
 * Moves a content rectangle behind a view by setting its anchored position. Drag and wheel
 * handlers move it directly, while OnAfterFrame glides or springs it when no drag is on, measures
 * the drag's velocity for the glide after release, and reports a changed normalized position.
 * Edges are judged in the view's space: ContentBounds measures the content and CalculateOffset
 * says how far it must shift to cover the view again. A drag counts only after OnBeginDrag has
 * recorded its starting points.
 */
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace eng {
namespace {

float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Pulling past an edge moves the content less and less the farther it goes.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  return (1 - 1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards target, as game engines' SmoothDamp.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
  // The floor keeps the division below finite when the time is zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  // Approximates e to the power -x. From 0 towards 10 at rest, with smoothTime 0.1 and dt 0.02, x
  // is 0.4 and exp about 0.67; the output is about 0.62 and the speed about 53.6.
  float exp = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  if ((target - current > 0) == (output > target)) {  // overshot
    output = target;
    speed = dt > 0 ? (output - target) / dt : 0;
  }
  return output;
}

}  // namespace

// Gives OnAfterFrame a starting point, so the first velocity it measures is not a jump from (0,
// 0).
void ScrollRect::OnCreate() {
  if (content) _prevPosition = content->anchoredPosition();
}

// Redirects the references through the map, so that a copy scrolls its own content and not the
// source's.
void ScrollRect::OnCloned(const CloneMap& map) {
  map.Remap(content);
  map.Remap(viewport);
  onValueChanged.Remap(map);
}

// A drag cut off here does not resume when the component is enabled again; OnDrag does nothing
// until the next OnBeginDrag.
void ScrollRect::OnDisable() {
  _dragging = false;
  _velocity = {};
}

RectTransform* ScrollRect::View() const { return viewport ? viewport : gameObject().GetComponent<RectTransform>(); }

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  RectTransform* view = View();
  if (!view) return {};
  Rect r = view->rect();
  return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
  RectTransform* view = View();
  if (!content || !view) return {};
  // Going through the world corners takes in the content's scale and rotation, and works wherever
  // the content sits in the tree.
  auto corners = content->GetWorldCorners();
  Vector2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
  for (auto& c : corners) {
    Vector3 p = view->transform().InverseTransformPoint(c);
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  // Content smaller than the view rests where its pivot puts it, as if it filled the view.
  Bounds view_ = ViewBounds();
  Vector2 size = mx - mn, centre = (mn + mx) * 0.5f;
  Vector2 excess = view_.size() - size;
  Vector2 pivot = content->pivot();
  for (int axis = 0; axis < 2; ++axis)
    if (Axis(excess, axis) > 0) {
      // In a view from 0 to 100, content from 0 to 60 with pivot 0 has centre 30 and excess 40;
      // the centre moves to 50 and the size becomes 100. The bounds then equal the view, so
      // content resting on its pivot's side has no offset to correct.
      Axis(centre, axis) -= Axis(excess, axis) * (Axis(pivot, axis) - 0.5f);
      Axis(size, axis) = Axis(view_.size(), axis);
    }
  return {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the shift that brings the content back over the view after it has moved by delta, or
// zero where no gap opens. With a view from 0 to 100 and content from 0 to 300, a delta of 20
// gives -20 and one of -220 gives 20. The small tolerance keeps rounding errors from counting as a
// gap.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted) return offset;
  Bounds view = ViewBounds(), c = ContentBounds();
  if (horizontal) {
    float minX = c.min.x + delta.x, maxX = c.max.x + delta.x;
    if (view.min.x - minX < -0.001f)
      offset.x = view.min.x - minX;
    else if (view.max.x - maxX > 0.001f)
      offset.x = view.max.x - maxX;
  }
  if (vertical) {
    float minY = c.min.y + delta.y, maxY = c.max.y + delta.y;
    if (view.max.y - maxY > 0.001f)
      offset.y = view.max.y - maxY;
    else if (view.min.y - minY < -0.001f)
      offset.y = view.min.y - minY;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  if (!content) return;
  Vector2 now = content->anchoredPosition();
  if (!horizontal) position.x = now.x;
  if (!vertical) position.y = now.y;
  if (position != now) content->SetAnchoredPosition(position);
}

// Leaves _dragging alone, so content past an elastic edge still springs back until a drag really
// begins.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { _velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
  RectTransform* view = View();
  if (!content || !view || !EventSystem::ScreenPointToLocal(*view, data.position, _pointerStartLocal)) return;
  // OnDrag works from these two starting points and not from the last event, so the rubber band's
  // resistance does not build up from one event to the next.
  _contentStartPosition = content->anchoredPosition();
  _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  RectTransform* view = View();
  Vector2 local;
  if (!_dragging || !content || !view || !EventSystem::ScreenPointToLocal(*view, data.position, local)) return;
  Vector2 position = _contentStartPosition + (local - _pointerStartLocal);
  // CalculateOffset measures the content where it is now, so it needs the move from there and not
  // from the drag's start.
  Vector2 offset = CalculateOffset(position - content->anchoredPosition());
  // First puts the content on the edge, then the elastic case lets part of the pull back in. In a
  // view of 100, a pull to 100 past the edge has offset -100, returns to 0 and ends at about 35.5.
  position += offset;
  if (movementType == MovementType::Elastic) {
    Bounds v = ViewBounds();
    for (int axis = 0; axis < 2; ++axis)
      if (Axis(offset, axis) != 0) Axis(position, axis) -= RubberDelta(Axis(offset, axis), Axis(v.size(), axis));
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::OnScroll(PointerEventData& data) {
  if (!content) return;
  Vector2 delta = data.scrollDelta;
  // One wheel scrolls whichever single direction the view has.
  if (vertical && !horizontal && std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
  if (horizontal && !vertical && std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
  delta.y = -delta.y;  // wheel up shows what is above
  Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
  // Only clamped content is held at the edge here; elastic content may be wheeled past it and is
  // brought back by OnAfterFrame.
  if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnAfterFrame() {
  if (!content) return;
  float dt = Time::unscaledDeltaTime();
  // A zero delta asks how far the content is past an edge right now.
  Vector2 offset = CalculateOffset({});
  if (!_dragging && dt > 0 && (offset != Vector2{} || _velocity != Vector2{})) {
    Vector2 position = content->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float& v = Axis(_velocity, axis);
      if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
        float& p = Axis(position, axis);
        // The spring starts with the velocity left from the drag or glide and updates it, so the
        // motion does not jerk at the edge.
        p = SmoothDamp(p, p + Axis(offset, axis), v, elasticity, dt);
        if (std::fabs(v) < 1) v = 0;
      } else if (inertia) {
        // Raising the rate to dt makes the decay independent of the frame rate: at 0.135, two
        // frames of half a second each keep about 0.367, together 0.135.
        v *= std::pow(decelerationRate, dt);
        if (std::fabs(v) < 1) v = 0;
        Axis(position, axis) += v * dt;
      } else {
        v = 0;
      }
    }
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (_dragging && inertia && dt > 0) {
    Vector2 newVelocity = (content->anchoredPosition() - _prevPosition) / dt;
    // Blends over several frames so that one uneven frame does not decide the throw. At dt 0.02
    // the weight is 0.2, so 10 units moved from rest measure 500 and give 100; from dt 0.1 up the
    // new value is taken whole.
    _velocity = Vector2::Lerp(_velocity, newVelocity, std::min(dt * 10, 1.0f));
  }
  if (!horizontal) _velocity.x = 0;
  if (!vertical) _velocity.y = 0;
  // Updated after the velocity is measured, since that needs the previous frame's position.
  _prevPosition = content->anchoredPosition();
  Vector2 normalized = normalizedPosition();
  if (normalized != _lastNormalized) {
    // The (-1, -1) start value means nothing has been recorded yet, so the first position is
    // stored without telling the listeners.
    bool first = _lastNormalized == Vector2{-1, -1};
    _lastNormalized = normalized;
    if (!first) onValueChanged.Invoke(normalized);
  }
}

// With a view from 0 to 100 and content from -50 to 250, 200 are hidden and the result is 50 / 200
// = 0.25. Content pulled past an edge gives values outside 0 to 1. With nothing hidden, there is
// no range to divide by and the answer is just 0 or 1.
float ScrollRect::NormalizedOnAxis(int axis) const {
  Bounds view = ViewBounds(), c = ContentBounds();
  float hidden = Axis(c.size(), axis) - Axis(view.size(), axis);
  if (hidden <= 0) return Axis(view.min, axis) > Axis(c.min, axis) ? 1.0f : 0.0f;
  return (Axis(view.min, axis) - Axis(c.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
  if (!content) return;
  Bounds view = ViewBounds(), c = ContentBounds();
  float hidden = Axis(c.size(), axis) - Axis(view.size(), axis);
  // The inverse of NormalizedOnAxis: for 0.25 with 200 hidden and the view starting at 0, the
  // content must start at -50. The value is not limited to 0 to 1.
  float wantedMin = Axis(view.min, axis) - value * hidden;
  float shift = wantedMin - Axis(c.min, axis);
  Vector2 p = content->anchoredPosition();
  if (std::fabs(shift) > 0.01f) {
    Axis(p, axis) += shift;
    // Set directly on the content, so this also moves an axis on which user scrolling is switched
    // off.
    content->SetAnchoredPosition(p);
  }
  // Stops both axes, or a running glide would carry the content away from the place just set.
  _velocity = {};
}

Vector2 ScrollRect::normalizedPosition() const { return {NormalizedOnAxis(0), NormalizedOnAxis(1)}; }

// The second call measures the bounds afresh, after the first has moved the content.
void ScrollRect::SetNormalizedPosition(Vector2 position) {
  SetNormalizedOnAxis(position.x, 0);
  SetNormalizedOnAxis(position.y, 1);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedOnAxis(x, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedOnAxis(y, 1); }

}  // namespace eng
