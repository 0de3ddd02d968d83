/*
 * Slider and Toggle each pass value changes through a Set that stores the value, refreshes the
 * visuals and then calls listeners, if the value really changed. Slider turns a pointer position
 * into a fraction of the track and then a value, while UpdateVisuals goes the other way, from
 * value to anchors.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace eng {

// ---- Slider ---------------------------------------------------------------------------------

float Slider::Clamped(float v) const {
  // The limits may be given backwards, but std::clamp needs them in order; NaN and infinities
  // become the lower limit.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(std::isfinite(v) ? v : lo, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // Backward limits work too: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
  return std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::Set(float v, bool notify) {
  float c = Clamped(v);
  bool changed = c != _value;
  _value = c;
  // Runs even for an unchanged value, because the public limits or direction may have changed
  // since.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(_value);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Assigned directly, so bringing the value into range on enabling calls no listener.
  _value = Clamped(_value);
  UpdateVisuals();
}

void Slider::OnCloned(const CloneMap& map) {
  Selectable::OnCloned(map);
  map.Remap(fillRect);
  map.Remap(handleRect);
  onValueChanged.Remap(map);
}

void Slider::UpdateVisuals() {
  float n = normalizedValue();
  int a = axis();
  if (fillRect) {
    // At 0.25 the fill's anchors span 0 to 0.25, or 0.75 to 1 when reversed.
    Vector2 mn{0, 0}, mx{1, 1};
    if (reversed())
      (a == 0 ? mn.x : mn.y) = 1 - n;
    else
      (a == 0 ? mx.x : mx.y) = n;
    fillRect->SetAnchors(mn, mx);
  }
  if (handleRect) {
    Vector2 mn{0, 0}, mx{1, 1};
    float at = reversed() ? 1 - n : n;
    (a == 0 ? mn.x : mn.y) = at;
    (a == 0 ? mx.x : mx.y) = at;
    handleRect->SetAnchors(mn, mx);
  }
}

void Slider::UpdateDrag(const PointerEventData& data) {
  RectTransform* moving = handleRect ? handleRect : fillRect;
  RectTransform* track = moving ? moving->parentRect() : nullptr;
  Vector2 local;
  if (!track || !EventSystem::ScreenPointToLocal(*track, data.position, local)) return;
  Rect r = track->rect();
  int a = axis();
  float size = a == 0 ? r.width : r.height;
  if (size <= 0) return;
  // On a track 200 long, a pointer 150 from its start with an offset of 10 gives 0.7.
  float along = ((a == 0 ? local.x - r.x : local.y - r.y) - _handleOffset) / size;
  along = std::clamp(along, 0.0f, 1.0f);
  SetNormalizedValue(reversed() ? 1 - along : along);
}

void Slider::OnPointerDown(PointerEventData& data) {
  Selectable::OnPointerDown(data);
  if (!IsInteractable()) return;
  _handleOffset = 0;
  Vector2 local;
  // Pressing the handle itself keeps it under the finger; pressing the track jumps there.
  if (handleRect && handleRect->ContainsWorldPoint(data.position) &&
      EventSystem::ScreenPointToLocal(*handleRect, data.position, local)) {
    // The value stays as it is until a drag, which subtracts this offset.
    _handleOffset = axis() == 0 ? local.x : local.y;
    return;
  }
  UpdateDrag(data);
}

void Slider::OnDrag(PointerEventData& data) {
  if (!IsInteractable()) return;
  UpdateDrag(data);
}

void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

// ---- Toggle ---------------------------------------------------------------------------------

void Toggle::OnPointerClick(PointerEventData&) {
  // IsInteractable alone can be true for a control that is not live, hence the first test.
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  UpdateGraphic();
}

void Toggle::OnCloned(const CloneMap& map) {
  Selectable::OnCloned(map);
  map.Remap(graphic);
  onValueChanged.Remap(map);
}

void Toggle::Set(bool on, bool notify) {
  bool changed = on != _isOn;
  _isOn = on;
  UpdateGraphic();
  if (changed && notify) onValueChanged.Invoke(_isOn);
}

void Toggle::UpdateGraphic() {
  if (graphic) graphic->SetEnabled(_isOn);
}

}  // namespace eng
