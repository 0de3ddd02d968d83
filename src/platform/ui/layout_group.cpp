#include "platform/ui/layout_group.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace eng {
namespace {

float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

template <class T>
T* Enabled(const GameObject& o) {
  auto* c = o.GetComponent<T>();
  return c && c->enabled() ? c : nullptr;
}

// The group and the layout element of an object with a rectangle are remembered by it.
LayoutGroup* EnabledGroup(const GameObject& o, const RectTransform* rt) {
  LayoutGroup* g = rt ? rt->ownLayoutGroup() : o.GetComponent<LayoutGroup>();
  return g && g->enabled() ? g : nullptr;
}

LayoutElement* EnabledElement(const GameObject& o, const RectTransform* rt) {
  LayoutElement* le = rt ? rt->ownLayoutElement() : o.GetComponent<LayoutElement>();
  return le && le->enabled() ? le : nullptr;
}

struct Totals {
  float min = 0, preferred = 0, flexible = 0;
};

struct ChildSizes {
  float min, preferred, flexible;
};

// The lists one group's pass works with, one set for each level of groups nested in groups (a
// group's size asks its children's groups), kept between frames so that laying out takes nothing
// from the heap.
struct Scratch {
  std::vector<RectTransform*> kids;
  std::vector<ChildSizes> sizes;
};

class ScratchLevel {
 public:
  ScratchLevel() {
    if (levels.size() <= depth) levels.push_back(std::make_unique<Scratch>());
    _scratch = levels[depth++].get();
    _scratch->kids.clear();
    _scratch->sizes.clear();
  }
  ~ScratchLevel() { --depth; }
  ScratchLevel(const ScratchLevel&) = delete;
  ScratchLevel& operator=(const ScratchLevel&) = delete;
  Scratch& operator*() const { return *_scratch; }
  Scratch* operator->() const { return _scratch; }

 private:
  static inline std::vector<std::unique_ptr<Scratch>> levels;
  static inline std::size_t depth = 0;
  Scratch* _scratch;
};

void LayoutChildren(const GameObject& o, std::vector<RectTransform*>& kids) {
  for (GameObject* ch : o.children()) {
    if (!ch->activeInHierarchy()) continue;
    auto* rt = RectTransform::Of(*ch);
    if (!rt) continue;
    if (auto* le = EnabledElement(*ch, rt); le && le->ignoreLayout) continue;
    kids.push_back(rt);
  }
}

Totals GroupTotals(const LayoutGroup& g, int axis, Scratch& scratch);

// The size of the rectangle that the objects being asked sit in, measured once when a wrapped text
// among them first needs it, instead of up the tree again for every one of them.
class ParentSize {
 public:
  explicit ParentSize(const RectTransform* parent) : _parent(parent) {}
  Vector2 get() const {
    if (!_known) {
      _size = _parent ? _parent->size() : Vector2{};
      _known = true;
    }
    return _size;
  }

 private:
  const RectTransform* _parent;
  mutable bool _known = false;
  mutable Vector2 _size;
};

// What an object reports to a layout on an axis: a layout element's values where it sets them,
// otherwise what its group, text or picture asks for; never less than the minimum.
// A caller that has just added up the object's own group passes its totals, and one that knows
// the size of the object's parent passes that.
ChildSizes Reported(const GameObject& o, int axis, const Totals* groupTotals = nullptr,
                    const ParentSize* parentSize = nullptr) {
  const RectTransform* rt = RectTransform::Of(o);
  const LayoutElement* le = EnabledElement(o, rt);
  const LayoutGroup* g = EnabledGroup(o, rt);
  Totals group;
  if (g && groupTotals) {
    group = *groupTotals;
  } else if (g) {
    ScratchLevel scratch;
    group = GroupTotals(*g, axis, *scratch);
  }
  const float leMin = le ? (axis == 0 ? le->minWidth : le->minHeight) : -1;
  const float lePreferred = le ? (axis == 0 ? le->preferredWidth : le->preferredHeight) : -1;
  const float leFlexible = le ? (axis == 0 ? le->flexibleWidth : le->flexibleHeight) : -1;
  const float min = leMin >= 0 ? leMin : (g ? group.min : 0.0f);
  float preferred = 0;
  if (lePreferred >= 0)
    preferred = lePreferred;
  else if (g)
    preferred = group.preferred;
  else if (auto* t = Enabled<Text>(o))
    preferred = axis == 0                 ? t->preferredWidth()
                : parentSize && rt && t->wrap ? t->preferredHeightIn(rt->SizeIn(parentSize->get()))
                                              : t->preferredHeight();
  else if (auto* img = Enabled<Image>(o); img && img->sprite.valid())
    preferred = Axis(img->NativeSize(), axis);
  const float flexible = leFlexible >= 0 ? leFlexible : (g ? group.flexible : 0.0f);
  return {min, std::max(preferred, min), flexible};
}

ChildSizes SizesOf(const RectTransform& child, int axis, bool control, bool expand, const ParentSize& parentSize) {
  if (!control) {
    float s = Axis(child.sizeDelta(), axis);
    return {s, s, expand ? 1.0f : 0.0f};
  }
  ChildSizes s = Reported(child.gameObject(), axis, nullptr, &parentSize);
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

float PaddingOn(const LayoutGroup& g, int axis) {
  return axis == 0 ? g.padding.left + g.padding.right : g.padding.top + g.padding.bottom;
}
bool ControlOn(const LayoutGroup& g, int axis) { return axis == 0 ? g.childControlWidth : g.childControlHeight; }
bool ExpandOn(const LayoutGroup& g, int axis) { return axis == 0 ? g.childForceExpandWidth : g.childForceExpandHeight; }

// 0 at the left / top, 1 at the right / bottom.
float AlignmentOn(const LayoutGroup& g, int axis) {
  int a = static_cast<int>(g.childAlignment);
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

// Lists the group's children and their sizes into the scratch lists, and adds them up.
Totals GroupTotals(const LayoutGroup& g, int axis, Scratch& scratch) {
  LayoutChildren(g.gameObject(), scratch.kids);
  float pad = PaddingOn(g, axis);
  Totals t{pad, pad, 0};
  bool across = g.vertical() != (axis == 1);  // the axis the children are not stacked along
  const ParentSize groupSize(RectTransform::Of(g.gameObject()));
  for (RectTransform* c : scratch.kids) {
    ChildSizes s = SizesOf(*c, axis, ControlOn(g, axis), ExpandOn(g, axis), groupSize);
    scratch.sizes.push_back(s);
    if (across) {
      t.min = std::max(s.min + pad, t.min);
      t.preferred = std::max(s.preferred + pad, t.preferred);
      t.flexible = std::max(s.flexible, t.flexible);
    } else {
      t.min += s.min + g.spacing;
      t.preferred += s.preferred + g.spacing;
      t.flexible += s.flexible;
    }
  }
  if (!across && !scratch.kids.empty()) {
    t.min -= g.spacing;
    t.preferred -= g.spacing;
  }
  t.preferred = std::max(t.min, t.preferred);
  return t;
}

// Places the child with its edge `pos` from the parent's left (axis 0) or top (axis 1) edge; the
// parent is the group, whose rectangle the caller passes.
void SetChildAlongAxis(RectTransform& child, const Rect& parentRect, int axis, float pos, float size, bool setSize) {
  Vector2 amin = child.anchorMin(), amax = child.anchorMax();
  Axis(amin, axis) = Axis(amax, axis) = axis == 0 ? 0.0f : 1.0f;
  child.SetAnchors(amin, amax);
  Vector2 sd = child.sizeDelta();
  if (setSize) Axis(sd, axis) = size;
  child.SetSizeDelta(sd);
  float s = Axis(sd, axis);
  Vector2 ap = child.anchoredPositionIn(parentRect);
  float pivot = Axis(child.pivot(), axis);
  Axis(ap, axis) = axis == 0 ? pos + s * pivot : -(pos + s * (1 - pivot));
  child.SetAnchoredPositionIn(parentRect, ap);
}

// The scratch lists hold the group's children and their sizes, as GroupTotals left them with t.
void ArrangeChildren(const LayoutGroup& g, RectTransform& self, int axis, const Totals& t, const Scratch& scratch) {
  const std::vector<RectTransform*>& kids = scratch.kids;
  if (kids.empty()) return;
  const Rect own = self.rect();
  float size = axis == 0 ? own.width : own.height;
  bool control = ControlOn(g, axis);
  float align = AlignmentOn(g, axis);
  float startPad = axis == 0 ? g.padding.left : g.padding.top;
  auto startOffset = [&](float required) { return startPad + (size - (required + PaddingOn(g, axis))) * align; };
  bool across = g.vertical() != (axis == 1);
  if (across) {
    float inner = size - PaddingOn(g, axis);
    for (std::size_t i = 0; i < kids.size(); ++i) {
      RectTransform* c = kids[i];
      const ChildSizes& s = scratch.sizes[i];
      float required = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
      float start = startOffset(required);
      if (control) {
        SetChildAlongAxis(*c, own, axis, start, required, true);
      } else {
        float inCell = (required - Axis(c->sizeDelta(), axis)) * align;
        SetChildAlongAxis(*c, own, axis, start + inCell, 0, false);
      }
    }
    return;
  }
  float pos = startPad;
  float flexMultiplier = 0;
  float surplus = size - t.preferred;
  if (surplus > 0) {
    if (t.flexible == 0)
      pos = startOffset(t.preferred - PaddingOn(g, axis));
    else
      flexMultiplier = surplus / t.flexible;
  }
  float minMaxLerp = t.min != t.preferred ? std::clamp((size - t.min) / (t.preferred - t.min), 0.0f, 1.0f) : 0.0f;
  for (std::size_t i = 0; i < kids.size(); ++i) {
    RectTransform* c = kids[i];
    const ChildSizes& s = scratch.sizes[i];
    float childSize = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * flexMultiplier;
    if (control) {
      SetChildAlongAxis(*c, own, axis, pos, childSize, true);
    } else {
      float inCell = (childSize - Axis(c->sizeDelta(), axis)) * align;
      SetChildAlongAxis(*c, own, axis, pos + inCell, 0, false);
    }
    pos += childSize + g.spacing;
  }
}

void FitSize(const ContentSizeFitter& f, RectTransform& self, int axis, const Totals* groupTotals) {
  auto mode = axis == 0 ? f.horizontalFit : f.verticalFit;
  if (mode == ContentSizeFitter::FitMode::Unconstrained) return;
  RectTransform* parent = self.parentRect();
  const ParentSize parentSizes(parent);
  const ChildSizes reported = Reported(self.gameObject(), axis, groupTotals, &parentSizes);
  float wanted = mode == ContentSizeFitter::FitMode::MinSize ? reported.min : reported.preferred;
  float parentSize = Axis(parentSizes.get(), axis);
  Vector2 sd = self.sizeDelta();
  Axis(sd, axis) = wanted - parentSize * (Axis(self.anchorMax(), axis) - Axis(self.anchorMin(), axis));
  self.SetSizeDelta(sd);
}

void RunAxis(RectTransform& rt, int axis) {
  if (!rt.gameObject().activeInHierarchy()) return;
  ContentSizeFitter* f = rt.ownFitter();
  LayoutGroup* g = rt.ownLayoutGroup();
  if (f && !f->enabled()) f = nullptr;
  if (g && !g->enabled()) g = nullptr;
  if (!f && !g) return;
  // Fitting the group's own rectangle along the axis changes none of its children's sizes along
  // it, so the fitter and the group share one count of them.
  ScratchLevel scratch;
  Totals totals;
  if (g) totals = GroupTotals(*g, axis, *scratch);
  if (f) FitSize(*f, rt, axis, g ? &totals : nullptr);
  if (g) ArrangeChildren(*g, rt, axis, totals, *scratch);
}

}  // namespace

namespace layout {

float MinSize(const GameObject& o, int axis) { return Reported(o, axis).min; }
float PreferredSize(const GameObject& o, int axis) { return Reported(o, axis).preferred; }
float FlexibleSize(const GameObject& o, int axis) { return Reported(o, axis).flexible; }

void Run(const std::vector<RectTransform*>& nodes) {
  for (int axis = 0; axis < 2; ++axis)
    for (RectTransform* rt : nodes) RunAxis(*rt, axis);
}

}  // namespace layout
}  // namespace eng
