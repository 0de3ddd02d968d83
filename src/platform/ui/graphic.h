#pragma once
// Base of everything a canvas draws (images, texts). A graphic fills its object's rectangle; with
// raycastTarget it also catches pointers there, even where it is transparent.
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/ui/layout_mark.h"

namespace eng {

class RectTransform;
class DrawList;
struct UIDrawContext;

class Graphic : public ComponentKind<Graphic> {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  // The tint a control's transition multiplies in (white when none).
  Color tint() const { return _tint; }
  void SetTint(Color tint) { _tint = tint; }
  // The colour drawn: colour x tint, alpha also x the canvas groups' alpha.
  Color DrawColor() const;

  bool RaycastHit(Vector2 worldPoint) const;

  // Adds the graphic's quads or glyphs to the frame's draw list.
  virtual void Draw(DrawList& list, const UIDrawContext& context) const = 0;

 private:
  Color _tint = Color::White();
  LayoutMark _mark;  // rectangles remember their graphics for drawing and the raycast
};

}  // namespace eng
