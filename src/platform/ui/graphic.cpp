/*
 * Works out a graphic's drawn colour, faded by its canvas groups, and tests pointers against the
 * rectangle of its object; without a rectangle nothing is hit.
 */
#include "platform/ui/graphic.h"

#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace eng {

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

Color Graphic::DrawColor() const {
  Color c = color * _tint;
  c.a *= CanvasGroup::GroupAlpha(gameObject());
  return c;
}

bool Graphic::RaycastHit(Vector2 worldPoint) const {
  const RectTransform* rt = rectTransform();
  return raycastTarget && rt && rt->ContainsWorldPoint(worldPoint);
}

}  // namespace eng
