#pragma once
// CanvasGroup fades, disables and lets clicks pass through a whole subtree at once; RectMask2D
// clips its subtree (drawing and hit tests) to its own rectangle.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/layout_mark.h"

namespace eng {

class CanvasGroup : public ComponentOf<CanvasGroup> {
 public:
  float alpha = 1;            // multiplies the alpha of everything below
  bool interactable = true;   // controls below take no input when false
  bool blocksRaycasts = true; // when false, pointers pass through everything below
  bool ignoreParentGroups = false;

  // The combined alpha / interactable state of the groups on the object and its parents.
  static float GroupAlpha(const GameObject& object);
  static bool GroupsAllowInteraction(const GameObject& object);
  // The group on the object (through its rectangle's memory when it has one).
  static CanvasGroup* On(const GameObject& object);

 private:
  LayoutMark _mark;
};

class RectMask2D : public ComponentOf<RectMask2D> {
 private:
  LayoutMark _mark;
};

}  // namespace eng
