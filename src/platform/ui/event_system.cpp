/*
 * Turns the frame's pointer states into calls on UI handler components. BeginFrame matches each
 * pointer to a slot in _pointers, and ProcessPointer raycasts the canvases from the top, updates
 * the hover chain, runs press, drag and release, and sends scroll last. A press stores the objects
 * that took it in the slot, and the later drag and release steps deliver to those even when the
 * pointer has moved off them. The slots hold plain object pointers, so OnObjectDestroyed has to
 * clear them when an object goes.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_node.h"
#include "platform/ui/ui_system.h"

namespace eng {
namespace {

// A component takes an event simply by deriving from its handler interface, which dynamic_cast
// finds at run time; a disabled component does not count.
template <class H>
bool HasHandler(const GameObject* o) {
  for (auto& c : o->components())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

// The object itself or the nearest parent with an enabled handler of this kind.
template <class H>
GameObject* GetEventHandler(GameObject* o) {
  // A null start falls through and gives null, so a raycast that hit nothing can be passed
  // straight in.
  for (; o; o = o->parent())
    if (HasHandler<H>(o)) return o;
  return nullptr;
}

// Calls every enabled handler of this kind on the object; a handler that throws is reported and the
// others still run.
// The handlers are taken before any runs (a handler may add or remove components); an object
// has a few, held in place, and only an object with more than kInPlace takes a list from the heap.
template <class H, class F>
bool Execute(GameObject* o, const char* hook, F&& call) {
  if (!o) return false;
  constexpr std::size_t kInPlace = 8;
  Component* inPlace[kInPlace];
  std::vector<Component*> more;
  std::size_t count = 0;
  for (auto& c : o->components())
    if (c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) {
      if (count < kInPlace) inPlace[count] = c.get();
      else more.push_back(c.get());
      ++count;
    }
  for (std::size_t i = 0; i < count; ++i) {
    // With ten handlers, indices 0 to 7 are read from inPlace, and 8 and 9 from more[0] and
    // more[1].
    Component* c = i < kInPlace ? inPlace[i] : more[i - kInPlace];
    if (!c->isActiveAndEnabled()) continue;  // switched off by an earlier handler
    H* h = dynamic_cast<H*>(c);
    Guarded(c, hook, [&] { call(*h); });
  }
  // True means that a handler was found, even if an earlier one switched it off before its turn.
  return count > 0;
}

// Bubbles to the nearest object with such a handler and stops there; parents further up do not get
// the event. The object is returned so that ProcessPress can remember who took the press.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* o, const char* hook, F&& call) {
  GameObject* target = GetEventHandler<H>(o);
  if (target) Execute<H>(target, hook, call);
  return target;
}

// Topmost first: children in reverse order, then the object itself.
GameObject* RaycastTree(GameObject* o, Vector2 point, bool blocking) {
  if (!o->activeInHierarchy()) return nullptr;
  const UINode node(*o);
  // A disabled canvas takes its whole subtree out of the hit test, as an inactive object does
  // above.
  if (node.canvas && !node.canvas->enabled()) return nullptr;
  // An enabled group can turn blocking off for what lies beneath it, but can turn it back on only
  // with ignoreParentGroups. Under a parent that blocks nothing, a group with blocksRaycasts set
  // stays unhittable unless it ignores its parents.
  if (CanvasGroup* g = node.group; g && g->enabled())
    blocking = g->ignoreParentGroups() ? g->blocksRaycasts : blocking && g->blocksRaycasts;
  // Outside the mask's rectangle the children are cut off too, so the test has to come before the
  // walk into them.
  if (node.mask && node.mask->enabled() && node.rect && !node.rect->ContainsWorldPoint(point)) return nullptr;
  const auto& kids = o->children();
  for (std::size_t i = kids.size(); i-- > 0;)
    if (GameObject* hit = RaycastTree(kids[i], point, blocking)) return hit;
  // Checked after the children, because a group further down that ignores its parents may still be
  // hit.
  if (!blocking) return nullptr;
  const bool hit =
      node.AnyGraphic([&](const Graphic& graphic) { return graphic.isActiveAndEnabled() && graphic.RaycastHit(point); });
  return hit ? o : nullptr;
}

// Lists the object first and its root last; a null object gives an empty chain.
void ChainOf(GameObject* o, std::vector<GameObject*>& chain) {
  chain.clear();
  for (; o; o = o->parent()) chain.push_back(o);
}

bool Contains(const std::vector<GameObject*>& v, const GameObject* o) { return std::find(v.begin(), v.end(), o) != v.end(); }

}  // namespace

// The event data is local and never enters _pointers, so a submit leaves the hover and press state
// of real pointers alone. Each of the three events looks for its own nearest handler from the
// control upward.
void EventSystem::Submit(GameObject& control) {
  PointerEventData data;
  data.pointerId = kSubmitPointerId;
  if (const RectTransform* rect = RectTransform::Of(control)) data.position = data.pressPosition = rect->worldRect().Center();
  data.pointerCurrentRaycast = data.rawPointerPress = &control;
  data.pointerPress = GetEventHandler<IPointerClickHandler>(&control);
  data.eligibleForClick = true;
  ExecuteHierarchy<IPointerDownHandler>(&control, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  ExecuteHierarchy<IPointerUpHandler>(&control, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  ExecuteHierarchy<IPointerClickHandler>(&control, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

// Walks the canvases against their draw order, so the one drawn last is asked first and the first
// hit wins.
GameObject* EventSystem::Raycast(Vector2 screenPoint) const {
  auto* ui = Engine::Get().FindSystem<UISystem>();
  if (!ui) return nullptr;
  const auto& canvases = ui->RootCanvasesInDrawOrder();
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* c = *it;
    Vector2 point = screenPoint;
    // Other render modes use the screen point as it is. A world canvas whose point cannot be
    // mapped is passed over, and the canvases beneath it still get their turn.
    if (c->renderMode() == Canvas::RenderMode::WorldSpace && !WorldPoint(*c, screenPoint, point)) continue;
    if (GameObject* hit = RaycastTree(&c->gameObject(), point, true)) return hit;
  }
  return nullptr;
}

bool EventSystem::WorldPoint(const Canvas& canvas, Vector2 screen, Vector2& world) const {
  // A custom mapping replaces the camera entirely: when it returns false, the camera is not tried.
  if (screenToWorld) return screenToWorld(screen, world);
  Camera* camera = Camera::main();
  if (!camera) return false;
  // The distance is taken along z: a camera at z -10 and a canvas at z 0 give a depth of 10.
  float depth = canvas.transform().position().z - camera->transform().position().z;
  if (depth <= 0) return false;  // behind the camera
  Vector3 w = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
  world = {w.x, w.y};
  return true;
}

// When it returns false, local has not been written.
bool EventSystem::ScreenPointToLocal(const RectTransform& rect, Vector2 screen, Vector2& local) {
  Canvas* root = rect.rootCanvas();
  Vector2 world = screen;
  if (root && root->renderMode() == Canvas::RenderMode::WorldSpace) {
    if (!Engine::Exists()) return false;
    if (!Get().WorldPoint(*root, screen, world)) return false;
  }
  Vector3 scale = rect.transform().lossyScale();
  // A scale of nearly zero on either axis has no usable inverse, so the point is refused before
  // the inverse transform.
  if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) return false;
  Vector3 p = rect.transform().InverseTransformPoint({world.x, world.y, rect.transform().position().z});
  local = {p.x, p.y};
  return true;
}

bool EventSystem::IsPointerOverUI(int pointerId) {
  if (!Engine::Exists()) return false;
  auto* es = Engine::Get().FindSystem<EventSystem>();
  const PointerEventData* data = es ? es->FindPointerData(pointerId) : nullptr;
  return data && data->pointerCurrentRaycast;
}

bool EventSystem::IsPointerOverUI() {
  if (!Engine::Exists()) return false;
  auto* es = Engine::Get().FindSystem<EventSystem>();
  if (!es) return false;
  return std::any_of(es->_pointers.begin(), es->_pointers.end(),
                     [](const PointerEventData& data) { return data.pointerCurrentRaycast != nullptr; });
}

// The result points into _pointers, so it must not be kept across a change to that list.
const PointerEventData* EventSystem::FindPointerData(int pointerId) const {
  for (const PointerEventData& data : _pointers)
    if (data.pointerId == pointerId) return &data;
  return nullptr;
}

void EventSystem::BeginFrame() {
  Input& input = Input::Get();
  // Room for every finger and the mouse, so that a new press takes nothing from the heap.
  if (_pointers.capacity() < kPointersInPlace) {
    _pointers.reserve(kPointersInPlace);
    _chain.reserve(kHoverDepth);
    _oldChain.reserve(kHoverDepth);
  }
  for (const PointerState& p : input.pointers()) {
    // Dropping const is allowed here because the data belongs to this object's own non-const list.
    auto* data = const_cast<PointerEventData*>(FindPointerData(p.id));
    if (!data) data = const_cast<PointerEventData*>(FindPointerData(kNoPointer));  // a slot left by a lifted finger
    if (!data) {
      data = &_pointers.emplace_back();
      data->hovered.reserve(kHoverDepth);
    }
    data->pointerId = p.id;
    ProcessPointer(p, *data);
  }
  // Pointers that went away without a release (the mouse once touches start) let go of everything.
  for (std::size_t i = 0; i < _pointers.size();) {
    if (input.FindPointer(_pointers[i].pointerId)) {
      ++i;
      continue;
    }
    // An idle slot has already been released; without this check it would be released again every
    // frame.
    if (_pointers[i].pointerId == kNoPointer) {
      ++i;
      continue;
    }
    // Runs while the slot still has its old id, so the handlers see which pointer went away.
    ReleaseAndForget(_pointers[i]);
    // The slot stays for the next press, with the room of its hovered list.
    PointerEventData fresh;
    // Swapping moves the list's buffer into the fresh data, and clear drops the entries but keeps
    // the capacity.
    fresh.hovered.swap(_pointers[i].hovered);
    fresh.hovered.clear();
    fresh.pointerId = kNoPointer;
    _pointers[i] = std::move(fresh);
    ++i;
  }
}

void EventSystem::ProcessPointer(const PointerState& p, PointerEventData& data) {
  data.position = p.position;
  data.delta = p.delta;
  data.scrollDelta = p.id == kMousePointerId ? Input::Get().mouseScrollDelta() : Vector2{};
  GameObject* hit = Raycast(p.position);
  data.pointerCurrentRaycast = hit;

  // Hover comes before the press, so a finger that has just landed sends its enter events before
  // its down event.
  HandleEnterExit(data, hit);
  if (p.pressed) ProcessPress(data, hit);
  // The frame of the press never drags, but the frame of the release does, so the last movement
  // reaches the drag handlers before the drag ends.
  if (!p.pressed && (p.held || p.released)) ProcessDrag(data);
  if (p.released) {
    ProcessRelease(data, hit, p.canceled);
    if (p.id != kMousePointerId) HandleEnterExit(data, nullptr);  // a lifted finger hovers nothing
  }
  if (data.scrollDelta != Vector2{})
    ExecuteHierarchy<IScrollHandler>(hit, "OnScroll", [&](IScrollHandler& h) { h.OnScroll(data); });
}

// Only the difference between the two chains gets events. Moving from button A to its sibling B
// under panel P sends exit to A and enter to B, while P, being in both chains, hears nothing.
void EventSystem::HandleEnterExit(PointerEventData& data, GameObject* newEnter) {
  // The hovered check matters when the hovered object was destroyed: pointerEnter is then null, as
  // a miss would be, yet its parents may still be listed and need their exit events.
  if (newEnter == data.pointerEnter && Contains(data.hovered, newEnter)) return;
  // The new chain is built in a kept list and swapped with the old one, so both keep their room.
  std::vector<GameObject*>& chain = _chain;
  ChainOf(newEnter, chain);
  std::vector<GameObject*>& old = _oldChain;
  old.swap(data.hovered);
  for (GameObject* o : old)
    if (!Contains(chain, o))
      Execute<IPointerExitHandler>(o, "OnPointerExit", [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  // Set between the two loops: exit handlers still see the old object here, enter handlers the new
  // one.
  data.pointerEnter = newEnter;
  for (GameObject* o : chain)
    if (!Contains(old, o))
      Execute<IPointerEnterHandler>(o, "OnPointerEnter", [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
  data.hovered.swap(chain);
  // Emptied so that the next swap hands the pointer an empty list.
  old.clear();
}

void EventSystem::ProcessPress(PointerEventData& data, GameObject* hit) {
  data.eligibleForClick = true;
  data.dragging = false;
  data.useDragThreshold = true;
  data.pressPosition = data.position;
  GameObject* pressed =
      ExecuteHierarchy<IPointerDownHandler>(hit, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // With no down handler, the object that would take the click counts as pressed, so
  // ProcessRelease can still match it.
  if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hit);
  data.pointerPress = pressed;
  data.rawPointerPress = hit;
  // Fixed at the press: the drag stays with this object wherever the pointer goes.
  data.pointerDrag = GetEventHandler<IDragHandler>(hit);
  if (data.pointerDrag)
    Execute<IInitializePotentialDragHandler>(data.pointerDrag, "OnInitializePotentialDrag",
                                             [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::ProcessDrag(PointerEventData& data) {
  if (!data.pointerDrag) return;
  bool moving = data.delta != Vector2{};
  if (!data.dragging && moving) {
    // Measured straight from the press point, not along the path. With a threshold of 10, a press
    // at (100, 100) starts dragging at (106, 108), where the distance is exactly 10.
    float moved = (data.position - data.pressPosition).Length();
    if (!data.useDragThreshold || moved >= pixelDragThreshold) {
      // The begin handlers run before dragging is set, so they still see it as false.
      Execute<IBeginDragHandler>(data.pointerDrag, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
      data.dragging = true;
    }
  }
  if (!data.dragging) return;
  if (data.pointerPress != data.pointerDrag) {
    // Dragging something else (a list under a button) ends the press without a click.
    Execute<IPointerUpHandler>(data.pointerPress, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // On later frames of the same drag this block runs again, but pointerPress is null by then and
    // Execute does nothing.
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
  }
  // Tested again because a handler above may have destroyed the dragged object, which clears
  // pointerDrag.
  if (moving && data.pointerDrag)
    Execute<IDragHandler>(data.pointerDrag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
}

// Sends up first, then a click or a drop but not both, then the end of the drag. A canceled
// release gets neither click nor drop, but up and end drag still arrive.
void EventSystem::ProcessRelease(PointerEventData& data, GameObject* hit, bool canceled) {
  Execute<IPointerUpHandler>(data.pointerPress, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(hit);
  // The click target is looked up afresh under the pointer, so sliding off a button and back
  // before letting go still clicks it, unless a drag of another object ended the press.
  if (!canceled && data.pointerPress && data.pointerPress == clickTarget && data.eligibleForClick)
    Execute<IPointerClickHandler>(data.pointerPress, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  else if (!canceled && data.pointerDrag && data.dragging)
    ExecuteHierarchy<IDropHandler>(hit, "OnDrop", [&](IDropHandler& h) { h.OnDrop(data); });
  if (data.pointerDrag && data.dragging)
    Execute<IEndDragHandler>(data.pointerDrag, "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  // Cleared after the handlers, which may read these fields during the release.
  data.eligibleForClick = false;
  data.pointerPress = nullptr;
  data.rawPointerPress = nullptr;
  data.pointerDrag = nullptr;
  data.dragging = false;
}

void EventSystem::ReleaseAndForget(PointerEventData& data) {
  // The null hit and the canceled flag give the pressed and dragged objects their closing events
  // without a click or a drop.
  if (data.pointerPress || data.pointerDrag) ProcessRelease(data, nullptr, true);
  HandleEnterExit(data, nullptr);
}

// A destroyed object gets no further up, exit or end drag event, since each field that would lead
// to it is cleared.
void EventSystem::OnObjectDestroyed(GameObject& object) {
  for (PointerEventData& data : _pointers) {
    if (data.pointerCurrentRaycast == &object) data.pointerCurrentRaycast = nullptr;
    if (data.pointerEnter == &object) data.pointerEnter = nullptr;
    if (data.pointerPress == &object) data.pointerPress = nullptr;
    if (data.rawPointerPress == &object) data.rawPointerPress = nullptr;
    if (data.pointerDrag == &object) {
      data.pointerDrag = nullptr;
      data.dragging = false;
    }
    std::erase(data.hovered, &object);
  }
}

}  // namespace eng
