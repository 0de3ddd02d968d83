#pragma once
// CanvasGroup fades, disables and lets clicks pass through a whole subtree at once; RectMask2D
// clips its subtree (drawing and hit tests) to its own rectangle.
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/layout_mark.h"

namespace eng {

class CanvasGroup : public ComponentOf<CanvasGroup> {
 public:
  float alpha = 1;            // multiplies the alpha of everything below
  bool blocksRaycasts = true; // when false, pointers pass through everything below

  // Controls below take no input when false.
  bool interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  // The groups above this one have no say below it.
  bool ignoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool ignore);

  // The combined alpha / interactable state of the groups on the object and its parents.
  static float GroupAlpha(const GameObject& object);
  static bool GroupsAllowInteraction(const GameObject& object);
  // The group on the object (through its rectangle's memory when it has one).
  static CanvasGroup* On(const GameObject& object);

  // Moves on whenever a group's say over interaction may have changed: a group's interactable or
  // ignoreParentGroups changed, or a group came, went or was switched on or off on an active
  // object. Together with GameObject::parentingVersion (a control moved under other groups) it
  // tells a control when to ask its groups again instead of asking every frame.
  static std::uint64_t interactionVersion() { return _interactionVersion; }

  void OnEnable() override { ++_interactionVersion; }
  void OnDisable() override { ++_interactionVersion; }

 private:
  bool _interactable = true;
  bool _ignoreParentGroups = false;
  LayoutMark _mark;
  static inline std::uint64_t _interactionVersion = 0;
};

class RectMask2D : public ComponentOf<RectMask2D> {
 private:
  LayoutMark _mark;
};

}  // namespace eng
