#pragma once
// The UI rectangle of an object: anchors in the parent rectangle, a pivot, the pivot's offset from
// the anchors and the size beyond the anchors' span. The object's transform carries the result
// (its local position is the pivot in the parent's space) together with the scale and z rotation,
// so world positions of UI objects are read from the transform as for any object. On a screen
// canvas world units are screen pixels (origin bottom-left).
//
// The anchored position is kept when the parent rectangle changes size; moving the object through
// its transform moves the anchored position with it. Position UI objects through the setters here
// (or the transform), not by setting the local position before the rectangle is added.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/ui/layout_mark.h"

namespace eng {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask2D;

class RectTransform : public ComponentOf<RectTransform> {
 public:
  Vector2 anchorMin() const { return _anchorMin; }
  Vector2 anchorMax() const { return _anchorMax; }
  Vector2 pivot() const { return _pivot; }
  Vector2 sizeDelta() const { return _sizeDelta; }
  Vector2 anchoredPosition() const;

  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v);
  void SetAnchoredPosition(Vector2 v);
  // The same, for a caller that already knows the parent's rectangle (a layout group placing its
  // children), which spares measuring it again up the tree.
  Vector2 anchoredPositionIn(const Rect& parentRect) const;
  void SetAnchoredPositionIn(const Rect& parentRect, Vector2 v);
  // Edges relative to the anchors: offsetMin is the lower-left corner's offset from the lower-left
  // anchor, offsetMax the upper-right corner's from the upper-right anchor.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Stretches over the whole parent with the given insets (left, bottom) and (right, top).
  void Stretch(Vector2 insetMin = {}, Vector2 insetMax = {});

  // The rectangle in the object's own space; (0, 0) is the pivot.
  Rect rect() const;
  Vector2 size() const;
  // The size within a parent of the given size (size() measures the parent up the tree).
  Vector2 SizeIn(Vector2 parentSize) const;
  // World corners: lower-left, upper-left, upper-right, lower-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  // The world-space bounds of the corners (screen pixels on a screen canvas).
  Rect worldRect() const;
  Vector3 position() const;  // the pivot in the world
  void SetPosition(Vector3 world);
  bool ContainsWorldPoint(Vector2 world) const;

  // The object's rectangle, as GetComponent<RectTransform>() finds it; quick for the usual case of
  // a rectangle added first.
  static RectTransform* Of(const GameObject& object);
  RectTransform* parentRect() const;
  // The nearest canvas among this object and its parents, and the outermost one.
  Canvas* canvas() const;
  Canvas* rootCanvas() const;

  // Moves on whenever any rectangle's anchors, pivot or size delta change.
  static std::uint64_t layoutVersion() { return _layoutVersion; }

  // Brings this rectangle and every rectangle below it up to date with their parents' sizes, and
  // lists, parents first, the rectangles of active objects with an enabled layout group or size
  // fitter: what laying the tree out has to do. Returns whether there are any.
  //
  // Unless `everything` is set, a branch whose objects have not changed since it was last brought
  // up to date (its tree version is the same), under a parent whose rectangle is the same, and
  // with no layout work in it is passed over: its placements still hold, since changing a
  // rectangle brings the rectangles below it up to date at once. So a pooled label that comes or
  // goes under a canvas of hundreds costs a look at each sibling, not a walk of every one.
  bool SyncTree(std::vector<RectTransform*>& layoutNodes, bool everything = true);

  // The UI components on this object that the layout, drawing and the pointer raycast ask for
  // every frame (null when there is none), as GetComponent finds them; remembered until the
  // object's components change (see LayoutMark).
  Canvas* ownCanvas() const { return Found().canvas; }
  LayoutGroup* ownLayoutGroup() const { return Found().group; }
  ContentSizeFitter* ownFitter() const { return Found().fitter; }
  CanvasGroup* ownCanvasGroup() const { return Found().canvasGroup; }
  RectMask2D* ownMask() const { return Found().mask; }
  LayoutElement* ownLayoutElement() const { return Found().element; }
  // Calls f on each graphic of this object in component order until f returns true; returns
  // whether one did.
  template <class F>
  bool AnyOwnGraphic(F&& f) const {
    const LayoutComponents& found = Found();
    if (found.graphicCount <= kRememberedGraphics) {
      for (int i = 0; i < found.graphicCount; ++i)
        if (f(*found.graphics[static_cast<std::size_t>(i)])) return true;
      return false;
    }
    for (auto& c : gameObject().components())
      if (auto* g = GameObject::As<Graphic>(c.get()); g && f(*g)) return true;
    return false;
  }

  void OnCreate() override { Refresh(); }
  void OnCloned(const CloneMap& map) override;

 private:
  friend class Canvas;
  // An object rarely has more than one graphic; with more than this the components are walked.
  static constexpr int kRememberedGraphics = 2;
  struct LayoutComponents {
    unsigned generation = 0;  // of LayoutMark when looked up; 0: not yet
    std::uint64_t treeVersion = 0;  // of the object when looked up
    Canvas* canvas = nullptr;
    LayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
    CanvasGroup* canvasGroup = nullptr;
    RectMask2D* mask = nullptr;
    std::array<Graphic*, kRememberedGraphics> graphics{};
    int graphicCount = 0;  // beyond kRememberedGraphics: more than were remembered
    LayoutElement* element = nullptr;
    LayoutComponents() = default;
    // A copy belongs to another object and looks for itself.
    LayoutComponents(const LayoutComponents&) {}
    LayoutComponents& operator=(const LayoutComponents&) { return *this; }
  };

  // Inline: the layout and the drawing ask many times a frame, and it nearly always holds.
  const LayoutComponents& Found() const {
    if (_found.generation == LayoutMark::generation() && _found.treeVersion == gameObject().treeVersion()) return _found;
    return LookUp();
  }
  const LayoutComponents& LookUp() const;
  Vector2 AnchorReference() const;  // the pivot's position in the parent space at offset 0
  Vector2 AnchorReferenceIn(const Rect& parentRect) const;
  void Refresh() const;  // own position after a parent change
  void Place(Vector2 reference) const;
  void ChangeLayout(Vector2& field, Vector2 value);
  void SyncChildren();
  void SyncChildrenWithin(const Rect& own);
  // SyncTree below this rectangle, whose rectangle is `own` (`ownChanged`: not the one its
  // children were last brought up to date in). Returns whether any rectangle below has layout work.
  bool SyncBelow(const Rect& own, bool ownChanged, std::vector<RectTransform*>& layoutNodes);
  bool HasLayoutWork() const;

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _sizeDelta{100, 100};
  // The anchor reference the local position was last placed against, and for which parent.
  mutable Vector2 _lastReference;
  mutable const GameObject* _lastParent = nullptr;
  mutable bool _placed = false;
  mutable LayoutComponents _found;
  // What SyncTree last left this rectangle's branch at: its object's tree version, the rectangle
  // its children were placed in, and whether the branch has layout work.
  struct SyncedBranch {
    bool valid = false;
    bool layoutWork = false;
    std::uint64_t treeVersion = 0;
    Rect rect;
    SyncedBranch() = default;
    // A copy is another object's branch, not yet brought up to date.
    SyncedBranch(const SyncedBranch&) {}
    SyncedBranch& operator=(const SyncedBranch&) { return *this; }
  };
  SyncedBranch _synced;
  static inline std::uint64_t _layoutVersion = 0;
};

// Creates an active UI object with a rectangle under the parent.
RectTransform& CreateUIObject(std::string name, GameObject* parent);

}  // namespace eng
