#pragma once
// A slider: a value between minValue and maxValue shown by a fill rectangle (stretched from the
// start to the value) and a handle (placed at the value), set by pressing or dragging anywhere
// along the slider's track (the parent of the fill and handle rectangles).
#include <memory>

#include "platform/ui/selectable.h"
#include "platform/ui/ui_event.h"

namespace eng {

class RectTransform;

class Slider : public ComponentKind<Slider, Selectable>, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  RectTransform* fillRect = nullptr;
  RectTransform* handleRect = nullptr;
  Direction direction = Direction::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  UIEvent<float> onValueChanged;

  float value() const { return _value; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * n); }

  void OnPointerDown(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnEnable() override;
  void OnCloned(const CloneMap& map) override;

  std::unique_ptr<Component> CloneComponent() const override { return std::make_unique<Slider>(*this); }

 private:
  float Clamped(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& data);
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }

  float _value = 0;
  float _handleOffset = 0;  // where on the handle the press began, so the handle does not jump
};

}  // namespace eng
