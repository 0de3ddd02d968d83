#pragma once
// Pointer events and the interfaces of the components that take them. The event system delivers
// each event to the components of one object: for a press, the object under the pointer or the
// nearest parent that has a handler for it.
#include <vector>

#include "platform/core/math.h"

namespace eng {

class GameObject;

struct PointerEventData {
  int pointerId = -1;               // kMousePointerId or a touch's finger id
  Vector2 position;                 // screen pixels, origin bottom-left
  Vector2 delta;                    // movement since the previous frame
  Vector2 pressPosition;            // where the press began
  Vector2 scrollDelta;              // wheel steps this frame
  GameObject* pointerCurrentRaycast = nullptr;  // the topmost raycast target under the pointer
  GameObject* pointerEnter = nullptr;     // the object the pointer is over (null after a touch ends)
  GameObject* pointerPress = nullptr;     // the object that took the press (down or click handler)
  GameObject* rawPointerPress = nullptr;  // the object hit by the press
  GameObject* pointerDrag = nullptr;      // the object that takes the drag
  std::vector<GameObject*> hovered;       // pointerEnter and its parents that were entered
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;     // an initialize-drag handler may switch the threshold off
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};
// A press and release over the same object, not turned into a drag of another object.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};
// At the press, on the object that would take a drag (a scroll view stops its motion here).
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};
// On the object under the pointer when a drag ends there.
class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& data) = 0;
};
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEventData& data) = 0;
};

}  // namespace eng
