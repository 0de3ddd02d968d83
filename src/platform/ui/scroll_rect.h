#pragma once
// A scroll view: dragging moves the content rectangle inside the viewport (its own rectangle when
// no viewport is set); on release the content keeps moving with decaying velocity (inertia) and,
// when it was pulled past an edge, springs back (elastic) or never goes past it (clamped). The
// mouse wheel scrolls too. Runs on real time, so lists scroll while the game is paused.
// Switching the component off stops scrolling (no drags reach it).
#include <memory>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/ui_event.h"

namespace eng {

class RectTransform;

class ScrollRect : public ComponentOf<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;  // null: this object's rectangle
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;         // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f; // velocity kept after one second
  float scrollSensitivity = 50;    // canvas units per wheel step
  UIEvent<Vector2> onValueChanged; // the normalised position, after it changed

  Vector2 velocity() const { return _velocity; }
  void SetVelocity(Vector2 v) { _velocity = v; }
  void StopMovement() { _velocity = {}; }
  bool dragging() const { return _dragging; }

  // 0..1 per axis: (0, 0) shows the content's lower-left end, (1, 1) its upper-right end.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float x);
  void SetVerticalNormalizedPosition(float y);

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnScroll(PointerEventData& data) override;

  void OnCreate() override;
  void OnDisable() override;
  void OnAfterFrame() override;
  void OnCloned(const CloneMap& map) override;

 private:
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
  };
  RectTransform* View() const;
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;  // in the viewport's space, at least as large as the view
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  float NormalizedOnAxis(int axis) const;
  void SetNormalizedOnAxis(float value, int axis);

  Vector2 _velocity;
  bool _dragging = false;
  Vector2 _pointerStartLocal;
  Vector2 _contentStartPosition;
  Vector2 _prevPosition;
  Vector2 _lastNormalized{-1, -1};
};

}  // namespace eng
