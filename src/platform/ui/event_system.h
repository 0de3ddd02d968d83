#pragma once
// The UI's pointer handling: every frame, right after input, each pointer is hit-tested against the
// canvases (the topmost raycast target wins: later canvases over earlier ones, children over their
// parent and over earlier siblings) and the enter/exit, down/up/click and drag events are delivered
// to handler components (event_handlers.h).
//
// A click needs the release over the same object that took the press. A drag starts once the
// pointer has moved pixelDragThreshold pixels from the press; when the dragged object is not the
// pressed one, the press ends there and no click follows.
#include <functional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/event_handlers.h"

namespace eng {

class Canvas;
class RectTransform;
struct PointerState;

class EventSystem : public EngineSystem {
 public:
  static EventSystem& Get() { return Engine::Get().System<EventSystem>(); }

  int Order() const override { return -80; }  // after input and the UI layout
  void BeginFrame() override;
  void OnObjectDestroyed(GameObject& object) override;
  void OnSceneUnloaded() override { _pointers.clear(); }

  // "The pointer is over a UI control": the pointer exists this frame and a raycast target of a
  // canvas is under it.
  static bool IsPointerOverUI(int pointerId);
  // Any pointer of this frame is over a UI control.
  static bool IsPointerOverUI();

  // A screen point in a rectangle's own space (through the world mapping on world canvases).
  static bool ScreenPointToLocal(const RectTransform& rect, Vector2 screen, Vector2& local);

  // A press and release of the control from the keyboard or a gamepad: its pointer down, up and
  // click handlers run as a tap in its centre would run them.
  static void Submit(GameObject& control);
  // The pointer id such a press carries.
  static constexpr int kSubmitPointerId = -10;

  // The topmost raycast target at a screen point, or null.
  GameObject* Raycast(Vector2 screenPoint) const;
  // The pointer's state as the handlers saw it this frame (null when the pointer is not there).
  const PointerEventData* FindPointerData(int pointerId) const;

  float pixelDragThreshold = 10;
  // Maps a screen point to the world for world canvases; when unset, the main camera does it at
  // the canvas's depth (no camera: world canvases take no pointers).
  std::function<bool(Vector2 screen, Vector2& world)> screenToWorld;

 private:
  void ProcessPointer(const PointerState& p, PointerEventData& data);
  void ProcessPress(PointerEventData& data, GameObject* hit);
  void ProcessDrag(PointerEventData& data);
  void ProcessRelease(PointerEventData& data, GameObject* hit, bool canceled);
  void HandleEnterExit(PointerEventData& data, GameObject* newEnter);
  void ReleaseAndForget(PointerEventData& data);
  bool WorldPoint(const Canvas& canvas, Vector2 screen, Vector2& world) const;

  static constexpr int kNoPointer = -1000000;  // the id of a slot kept for the next pointer
  static constexpr std::size_t kPointersInPlace = 12;  // ten fingers, the mouse, a spare
  static constexpr std::size_t kHoverDepth = 16;      // levels of objects a pointer is over
  std::vector<PointerEventData> _pointers;            // in the order they first came
  // The hovered chains HandleEnterExit works with; swapped with the pointers' own.
  std::vector<GameObject*> _chain, _oldChain;
};

}  // namespace eng
