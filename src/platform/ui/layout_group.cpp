#include "platform/ui/layout_group.h"

#include <algorithm>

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

// Calls f on each child rectangle that the group lays out (active, not ignoring the layout), in
// order; returns how many. Walked in place, as layouts run every frame.
template <class F>
int ForEachLayoutChild(const GameObject& o, F&& f) {
  int count = 0;
  for (GameObject* ch : o.children()) {
    if (!ch->activeInHierarchy()) continue;
    auto* rt = RectTransform::Of(*ch);
    if (!rt) continue;
    if (auto* le = Enabled<LayoutElement>(*ch); le && le->ignoreLayout) continue;
    f(*rt);
    ++count;
  }
  return count;
}

struct Totals {
  float min = 0, preferred = 0, flexible = 0;
};

struct ChildSizes {
  float min, preferred, flexible;
};

ChildSizes SizesOf(const RectTransform& child, int axis, bool control, bool expand) {
  if (!control) {
    float s = Axis(child.sizeDelta(), axis);
    return {s, s, expand ? 1.0f : 0.0f};
  }
  const GameObject& o = child.gameObject();
  float mn = layout::MinSize(o, axis);
  float pref = std::max(mn, layout::PreferredSize(o, axis));
  float flex = layout::FlexibleSize(o, axis);
  if (expand) flex = std::max(flex, 1.0f);
  return {mn, pref, flex};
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

Totals GroupTotals(const LayoutGroup& g, int axis) {
  float pad = PaddingOn(g, axis);
  Totals t{pad, pad, 0};
  bool across = g.vertical() != (axis == 1);  // the axis the children are not stacked along
  const int kids = ForEachLayoutChild(g.gameObject(), [&](RectTransform& c) {
    ChildSizes s = SizesOf(c, axis, ControlOn(g, axis), ExpandOn(g, axis));
    if (across) {
      t.min = std::max(s.min + pad, t.min);
      t.preferred = std::max(s.preferred + pad, t.preferred);
      t.flexible = std::max(s.flexible, t.flexible);
    } else {
      t.min += s.min + g.spacing;
      t.preferred += s.preferred + g.spacing;
      t.flexible += s.flexible;
    }
  });
  if (!across && kids > 0) {
    t.min -= g.spacing;
    t.preferred -= g.spacing;
  }
  t.preferred = std::max(t.min, t.preferred);
  return t;
}

// Places the child with its edge `pos` from the parent's left (axis 0) or top (axis 1) edge.
void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, bool setSize) {
  Vector2 amin = child.anchorMin(), amax = child.anchorMax();
  Axis(amin, axis) = Axis(amax, axis) = axis == 0 ? 0.0f : 1.0f;
  child.SetAnchors(amin, amax);
  Vector2 sd = child.sizeDelta();
  if (setSize) Axis(sd, axis) = size;
  child.SetSizeDelta(sd);
  float s = Axis(sd, axis);
  Vector2 ap = child.anchoredPosition();
  float pivot = Axis(child.pivot(), axis);
  Axis(ap, axis) = axis == 0 ? pos + s * pivot : -(pos + s * (1 - pivot));
  child.SetAnchoredPosition(ap);
}

void ArrangeChildren(const LayoutGroup& g, RectTransform& self, int axis) {
  if (ForEachLayoutChild(g.gameObject(), [](RectTransform&) {}) == 0) return;
  float size = Axis(self.size(), axis);
  bool control = ControlOn(g, axis), expand = ExpandOn(g, axis);
  float align = AlignmentOn(g, axis);
  float startPad = axis == 0 ? g.padding.left : g.padding.top;
  auto startOffset = [&](float required) { return startPad + (size - (required + PaddingOn(g, axis))) * align; };
  bool across = g.vertical() != (axis == 1);
  if (across) {
    float inner = size - PaddingOn(g, axis);
    ForEachLayoutChild(g.gameObject(), [&](RectTransform& c) {
      ChildSizes s = SizesOf(c, axis, control, expand);
      float required = std::clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
      float start = startOffset(required);
      if (control) {
        SetChildAlongAxis(c, axis, start, required, true);
      } else {
        float inCell = (required - Axis(c.sizeDelta(), axis)) * align;
        SetChildAlongAxis(c, axis, start + inCell, 0, false);
      }
    });
    return;
  }
  Totals t = GroupTotals(g, axis);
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
  ForEachLayoutChild(g.gameObject(), [&](RectTransform& c) {
    ChildSizes s = SizesOf(c, axis, control, expand);
    float childSize = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * flexMultiplier;
    if (control) {
      SetChildAlongAxis(c, axis, pos, childSize, true);
    } else {
      float inCell = (childSize - Axis(c.sizeDelta(), axis)) * align;
      SetChildAlongAxis(c, axis, pos + inCell, 0, false);
    }
    pos += childSize + g.spacing;
  });
}

void FitSize(const ContentSizeFitter& f, RectTransform& self, int axis) {
  auto mode = axis == 0 ? f.horizontalFit : f.verticalFit;
  if (mode == ContentSizeFitter::FitMode::Unconstrained) return;
  const GameObject& o = self.gameObject();
  float wanted = mode == ContentSizeFitter::FitMode::MinSize ? layout::MinSize(o, axis) : layout::PreferredSize(o, axis);
  RectTransform* parent = self.parentRect();
  float parentSize = parent ? Axis(parent->size(), axis) : 0;
  Vector2 sd = self.sizeDelta();
  Axis(sd, axis) = wanted - parentSize * (Axis(self.anchorMax(), axis) - Axis(self.anchorMin(), axis));
  self.SetSizeDelta(sd);
}

void RunAxis(RectTransform& rt, int axis) {
  const GameObject& o = rt.gameObject();
  if (!o.activeInHierarchy()) return;
  if (auto* f = rt.ownFitter(); f && f->enabled()) FitSize(*f, rt, axis);
  if (auto* g = rt.ownLayoutGroup(); g && g->enabled()) ArrangeChildren(*g, rt, axis);
  for (GameObject* ch : o.children())
    if (auto* c = RectTransform::Of(*ch)) RunAxis(*c, axis);
}

}  // namespace

namespace layout {

float MinSize(const GameObject& o, int axis) {
  if (auto* le = Enabled<LayoutElement>(o)) {
    float v = axis == 0 ? le->minWidth : le->minHeight;
    if (v >= 0) return v;
  }
  if (auto* g = Enabled<LayoutGroup>(o)) return GroupTotals(*g, axis).min;
  return 0;
}

float PreferredSize(const GameObject& o, int axis) {
  if (auto* le = Enabled<LayoutElement>(o)) {
    float v = axis == 0 ? le->preferredWidth : le->preferredHeight;
    if (v >= 0) return std::max(v, MinSize(o, axis));
  }
  float p = 0;
  if (auto* g = Enabled<LayoutGroup>(o))
    p = GroupTotals(*g, axis).preferred;
  else if (auto* t = Enabled<Text>(o))
    p = axis == 0 ? t->preferredWidth() : t->preferredHeight();
  else if (auto* img = Enabled<Image>(o); img && img->sprite.valid())
    p = Axis(img->NativeSize(), axis);
  return std::max(p, MinSize(o, axis));
}

float FlexibleSize(const GameObject& o, int axis) {
  if (auto* le = Enabled<LayoutElement>(o)) {
    float v = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
    if (v >= 0) return v;
  }
  if (auto* g = Enabled<LayoutGroup>(o)) return GroupTotals(*g, axis).flexible;
  return 0;
}

void Run(RectTransform& root) {
  RunAxis(root, 0);
  RunAxis(root, 1);
}

}  // namespace layout
}  // namespace eng
