#pragma once
// Automatic layout: vertical and horizontal layout groups place (and, when they control sizes,
// size) their active children one after the other with padding and spacing; a content-size fitter
// sizes its own rectangle to what its content prefers (a group's children, a text); a layout
// element overrides what an object reports. Layout runs at the start of every frame and after the
// routines and tweens, first for widths, then for heights (so wrapped texts know their width).
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/layout_mark.h"
#include "platform/ui/text.h"

namespace eng {

class RectTransform;

class LayoutElement : public ComponentOf<LayoutElement> {
 public:
  // Negative: not set (the object's own content decides).
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
  bool ignoreLayout = false;  // the parent group leaves this object alone

 private:
  LayoutMark _mark;
};

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public ComponentKind<LayoutGroup> {
 public:
  RectOffset padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  virtual bool vertical() const = 0;

 private:
  LayoutMark _mark;
};

class VerticalLayoutGroup : public ComponentKind<VerticalLayoutGroup, LayoutGroup> {
 public:
  bool vertical() const override { return true; }
  std::unique_ptr<Component> CloneComponent() const override { return std::make_unique<VerticalLayoutGroup>(*this); }
};

class HorizontalLayoutGroup : public ComponentKind<HorizontalLayoutGroup, LayoutGroup> {
 public:
  bool vertical() const override { return false; }
  std::unique_ptr<Component> CloneComponent() const override { return std::make_unique<HorizontalLayoutGroup>(*this); }
};

class ContentSizeFitter : public ComponentOf<ContentSizeFitter> {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

 private:
  LayoutMark _mark;
};

namespace layout {
// What an object reports to a layout on an axis (0 width, 1 height).
float MinSize(const GameObject& object, int axis);
float PreferredSize(const GameObject& object, int axis);
float FlexibleSize(const GameObject& object, int axis);
// Lays out the rectangles that RectTransform::SyncTree listed (parents first): widths, then
// heights.
void Run(const std::vector<RectTransform*>& nodes);
}  // namespace layout

}  // namespace eng
