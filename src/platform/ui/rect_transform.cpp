/*
 * Turns anchors, pivot and size delta into a local position on the object's transform, and keeps
 * that position right as parents resize. Place does the bookkeeping: it compares the anchor
 * reference with the one last used and moves the transform by the difference, so the anchored
 * position stays the same. Getters and setters go through it first, by way of Refresh or with a
 * parent rectangle handed in, so even const reads may move the transform. Changes to anchors,
 * pivot or size then run down through the rectangles below, while SyncTree does the same for a
 * whole tree and collects the layout work on the way.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_group.h"

namespace eng {

RectTransform& CreateUIObject(std::string name, GameObject* parent) {
  GameObject* o = GameObject::Create(std::move(name), parent);
  return o->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Of(const GameObject& object) {
  const auto& components = object.components();
  // Components waiting to be destroyed are only ever seen while the frame's destroyed objects are
  // freed.
  if (!components.empty())
    if (Component* first = components.front().get(); first->IsComponentOfType(ComponentTypeIdOf<RectTransform>()))
      return static_cast<RectTransform*>(first);
  return object.GetComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
  GameObject* p = gameObject().parent();
  return p ? Of(*p) : nullptr;
}

const RectTransform::LayoutComponents& RectTransform::LookUp() const {
  const GameObject& o = gameObject();
  _found.canvas = o.GetComponent<Canvas>();
  _found.group = o.GetComponent<LayoutGroup>();
  _found.fitter = o.GetComponent<ContentSizeFitter>();
  _found.canvasGroup = o.GetComponent<CanvasGroup>();
  _found.mask = o.GetComponent<RectMask2D>();
  // Every graphic, pending destruction or not, as the draw and the raycast have always seen them.
  _found.graphicCount = 0;
  // The count goes on past the array's end on purpose: with three graphics two are stored and the
  // count is 3, which tells AnyOwnGraphic to walk the components instead.
  for (auto& c : o.components())
    if (auto* g = GameObject::As<Graphic>(c.get())) {
      if (_found.graphicCount < kRememberedGraphics) _found.graphics[static_cast<std::size_t>(_found.graphicCount)] = g;
      ++_found.graphicCount;
    }
  _found.element = o.GetComponent<LayoutElement>();
  // These two values are what Found compares; both must still match for the remembered pointers to
  // be used.
  _found.generation = LayoutMark::generation();
  _found.treeVersion = o.treeVersion();
  return _found;
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  // Does not stop at the first canvas, so the last one found on the way up is the outermost.
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

// With stretched anchors 0 to 1, a parent width of 200 and a size delta of -30 the width is 170;
// with equal anchors the parent's size drops out and the size delta is the size. A canvas that
// drives its own rectangle ignores both.
Vector2 RectTransform::SizeIn(Vector2 parentSize) const {
  if (Canvas* c = ownCanvas(); c && c->drivesOwnRect()) return c->screenCanvasSize();
  return Vector2::Scale(parentSize, _anchorMax - _anchorMin) + _sizeDelta;
}

// Recurses up the tree until a canvas that drives its own rectangle or an object whose parent has
// no rectangle; the latter counts as a parent of size zero. Walks that go downwards use SizeIn to
// avoid repeating this climb.
Vector2 RectTransform::size() const {
  if (Canvas* c = ownCanvas(); c && c->drivesOwnRect()) return c->screenCanvasSize();
  RectTransform* p = parentRect();
  return SizeIn(p ? p->size() : Vector2{});
}

Rect RectTransform::rect() const {
  Vector2 s = size();
  return {-_pivot.x * s.x, -_pivot.y * s.y, s.x, s.y};
}

// The pivot picks a point between the two anchors, which is then mapped into the parent's
// rectangle. Anchors 0.25 to 0.75 with pivot 0 give 0.25; in a parent from x -100 with width 200
// that is -50.
Vector2 RectTransform::AnchorReferenceIn(const Rect& pr) const {
  Vector2 a = _anchorMin + Vector2::Scale(_anchorMax - _anchorMin, _pivot);
  return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vector2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  return p ? AnchorReferenceIn(p->rect()) : Vector2{};
}

void RectTransform::Refresh() const { Place(AnchorReference()); }

// Brings the local position in line with a new anchor reference. It is const because only mutable
// bookkeeping and the transform change. The z coordinate is left alone throughout.
void RectTransform::Place(Vector2 ref) const {
  Transform& t = transform();
  const GameObject* parent = gameObject().parent();
  if (!_placed) {
    // A new rectangle starts at anchored position (0, 0).
    _lastReference = ref;
    t.SetLocalPosition({_lastReference.x, _lastReference.y, t.localPosition().z});
    _lastParent = parent;
    _placed = true;
  } else if (_lastParent != parent) {
    // Re-parented: the transform kept what it was asked to keep; measure from the new anchors.
    _lastReference = ref;
    _lastParent = parent;
  } else {
    // Shifting by the difference keeps the anchored position: when the reference goes from 0 to
    // 50, a local x of 10 becomes 60 and is still 10 from the anchors. Movement made through the
    // transform since the last call is kept too.
    if (ref != _lastReference) {
      const Vector3& p = t.localPosition();
      t.SetLocalPosition({p.x + (ref.x - _lastReference.x), p.y + (ref.y - _lastReference.y), p.z});
      _lastReference = ref;
    }
  }
}

void RectTransform::SyncChildren() { SyncChildrenWithin(rect()); }

bool RectTransform::HasLayoutWork() const {
  if (!gameObject().activeInHierarchy()) return false;
  const LayoutComponents& found = Found();
  return (found.fitter && found.fitter->enabled()) || (found.group && found.group->enabled());
}

// Top down, handing each level its parent's rectangle instead of measuring up the tree again.
void RectTransform::SyncChildrenWithin(const Rect& own) {
  const Vector2 ownSize{own.width, own.height};
  // A child without a rectangle ends the walk on its branch, so rectangles farther below it are
  // not reached.
  for (GameObject* ch : gameObject().children()) {
    auto* r = Of(*ch);
    if (!r) continue;
    r->Place(r->AnchorReferenceIn(own));
    const Vector2 s = r->SizeIn(ownSize);
    r->SyncChildrenWithin({-r->_pivot.x * s.x, -r->_pivot.y * s.y, s.x, s.y});
  }
}

bool RectTransform::SyncBelow(const Rect& own, bool ownChanged, std::vector<RectTransform*>& layoutNodes) {
  const Vector2 ownSize{own.width, own.height};
  bool work = false;
  for (GameObject* ch : gameObject().children()) {
    auto* r = Of(*ch);
    if (!r) continue;
    SyncedBranch& synced = r->_synced;
    // Read before the branch is visited: if the visit itself moves the version on, the stored one
    // is already old and the branch is visited again next time.
    const std::uint64_t version = ch->treeVersion();
    // A branch with layout work is never passed over, since its nodes must be listed again on each
    // call.
    if (!ownChanged && synced.valid && !synced.layoutWork && synced.treeVersion == version) continue;
    r->Place(r->AnchorReferenceIn(own));
    const Vector2 s = r->SizeIn(ownSize);
    const Rect rect{-r->_pivot.x * s.x, -r->_pivot.y * s.y, s.x, s.y};
    const bool self = r->HasLayoutWork();
    if (self) layoutNodes.push_back(r);
    // A change above is handed on even if this rectangle comes out the same, which is how a full
    // sync reaches the whole tree.
    const bool rectChanged = ownChanged || !synced.valid || synced.rect.x != rect.x || synced.rect.y != rect.y ||
                             synced.rect.width != rect.width || synced.rect.height != rect.height;
    // Kept as a separate call: folded into an "or" after self, it would be skipped for a node with
    // layout work and leave the rectangles below unplaced.
    const bool below = r->SyncBelow(rect, rectChanged, layoutNodes);
    synced.valid = true;
    synced.layoutWork = self || below;
    synced.treeVersion = version;
    synced.rect = rect;
    work = work || self || below;
  }
  return work;
}

// This rectangle is listed before those below it, which gives the parents-first order. Its own
// rectangle is not compared with an earlier one; only `everything` tells the children that it may
// have changed.
bool RectTransform::SyncTree(std::vector<RectTransform*>& layoutNodes, bool everything) {
  layoutNodes.clear();
  Refresh();
  if (HasLayoutWork()) layoutNodes.push_back(this);
  SyncBelow(rect(), everything, layoutNodes);
  return !layoutNodes.empty();
}

// Without this, Place would take the copy for a re-parented object and leave its local position
// alone. With the parent already noted, it shifts the copy by the difference between the old and
// new references.
void RectTransform::OnCloned(const CloneMap&) {
  // A copy keeps its anchored position under whatever parent it was copied to.
  _lastParent = gameObject().parent();
}

Vector2 RectTransform::anchoredPosition() const {
  Refresh();
  const Vector3& p = transform().localPosition();
  return Vector2{p.x, p.y} - _lastReference;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  Refresh();
  Transform& t = transform();
  t.SetLocalPosition({_lastReference.x + v.x, _lastReference.y + v.y, t.localPosition().z});
}

// The rectangle given must be the parent's current one: Place takes it as the new reference and
// moves the transform to suit.
Vector2 RectTransform::anchoredPositionIn(const Rect& parentRect) const {
  Place(AnchorReferenceIn(parentRect));
  const Vector3& p = transform().localPosition();
  return Vector2{p.x, p.y} - _lastReference;
}

void RectTransform::SetAnchoredPositionIn(const Rect& parentRect, Vector2 v) {
  Place(AnchorReferenceIn(parentRect));
  Transform& t = transform();
  t.SetLocalPosition({_lastReference.x + v.x, _lastReference.y + v.y, t.localPosition().z});
}

// Keeps the anchored position, not the place on screen. With a parent from -100 to 100, moving
// both anchors from 0.5 to 0 takes the reference from 0 to -100, so an anchored x of 10 goes from
// local 10 to -90. The children are synced at once, which SyncBelow relies on when it passes over
// unchanged branches.
void RectTransform::ChangeLayout(Vector2& field, Vector2 value) {
  if (field == value) return;
  ++_layoutVersion;
  Vector2 anchored = anchoredPosition();
  field = value;
  _lastReference = AnchorReference();
  SetAnchoredPosition(anchored);
  SyncChildren();
}

void RectTransform::SetAnchorMin(Vector2 v) { ChangeLayout(_anchorMin, v); }
void RectTransform::SetAnchorMax(Vector2 v) { ChangeLayout(_anchorMax, v); }
void RectTransform::SetPivot(Vector2 v) { ChangeLayout(_pivot, v); }
void RectTransform::SetSizeDelta(Vector2 v) { ChangeLayout(_sizeDelta, v); }

// Sets both anchors in one step, so the children are placed once and never against a half-changed
// pair.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (min == _anchorMin && max == _anchorMax) return;
  ++_layoutVersion;
  Vector2 anchored = anchoredPosition();
  _anchorMin = min;
  _anchorMax = max;
  _lastReference = AnchorReference();
  SetAnchoredPosition(anchored);
  SyncChildren();
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(_sizeDelta, _pivot); }

Vector2 RectTransform::offsetMax() const {
  return anchoredPosition() + Vector2::Scale(_sizeDelta, Vector2{1, 1} - _pivot);
}

// Moves the lower-left corner and leaves the upper-right one. With size 100, pivot 0.5 and
// anchored 0, going from -50 to -30 gives size 80 and anchored 10, so the edges are -30 and 50.
// The position is set last because SetSizeDelta keeps the old one.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  Vector2 anchored = anchoredPosition();
  SetSizeDelta(_sizeDelta - offset);
  SetAnchoredPosition(anchored + Vector2::Scale(offset, Vector2{1, 1} - _pivot));
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  Vector2 anchored = anchoredPosition();
  SetSizeDelta(_sizeDelta + offset);
  SetAnchoredPosition(anchored + Vector2::Scale(offset, _pivot));
}

// Insets count inwards, so the upper-right one is negated. In a parent 200 wide, insets of 10 and
// 20 give a size delta of -30 and a width of 170.
void RectTransform::Stretch(Vector2 insetMin, Vector2 insetMax) {
  SetAnchors({0, 0}, {1, 1});
  SetOffsetMin(insetMin);
  SetOffsetMax(-insetMax);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  Refresh();
  Rect r = rect();
  const Transform& t = transform();
  return {t.TransformPoint({r.x, r.y, 0}), t.TransformPoint({r.x, r.y + r.height, 0}),
          t.TransformPoint({r.x + r.width, r.y + r.height, 0}), t.TransformPoint({r.x + r.width, r.y, 0})};
}

// For a rotated rectangle this is the box around it: a square of side 100 turned by 45 degrees
// gives about 141 by 141.
Rect RectTransform::worldRect() const {
  auto c = GetWorldCorners();
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (const auto& p : c) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

Vector3 RectTransform::position() const {
  Refresh();
  return transform().position();
}

// Refreshes first so that a pending change of the parent's size is used up; otherwise the next
// Place would add it on top of the position asked for.
void RectTransform::SetPosition(Vector3 world) {
  Refresh();
  transform().SetPosition(world);
}

bool RectTransform::ContainsWorldPoint(Vector2 world) const {
  Refresh();
  Vector3 scale = transform().lossyScale();
  if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) return false;  // shrunk to nothing
  // Tested in the rectangle's own space, so a rotated one is hit by its real shape and not by its
  // worldRect. The point borrows the pivot's z, as the caller gives only x and y.
  Vector3 local = transform().InverseTransformPoint({world.x, world.y, transform().position().z});
  Rect r = rect();
  // A degenerate (zero-size or flattened) rectangle contains nothing.
  if (r.width <= 0 || r.height <= 0) return false;
  return r.Contains({local.x, local.y});
}

}  // namespace eng
