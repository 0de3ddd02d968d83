/*
 * Moves a UI rectangle's pivot without visible movement, and pins its anchors to fixed points or
 * spans of the parent. The pivot change derives a displacement from the old state before it writes
 * the new one; the presets only pass constants to SetAnchors.
 */
#include "util/rect_transform_extension.h"

#include <cmath>

#include "platform/ui/rect_transform.h"

namespace game {

void RectTransformExtension::SetPivot(eng::RectTransform& rectTransform, eng::Vector2 pivot) {
  // Read before SetPivot below, or the difference would be zero. With width 100, scale 1, no
  // rotation and pivot x going from 0 to 0.5, dx is -50 and the position moves by +50.
  const eng::Vector2 d = rectTransform.pivot() - pivot;
  const eng::Vector3 scale = rectTransform.transform().localScale();
  const float dx = d.x * rectTransform.sizeDelta().x * scale.x;
  const float dy = d.y * rectTransform.sizeDelta().y * scale.y;
  const float a = rectTransform.transform().rotationZ() * eng::kPi / 180.0f;
  // Turns the offset from the rectangle's own axes to its parent's.
  const eng::Vector2 offset{dx * std::cos(a) - dy * std::sin(a), dx * std::sin(a) + dy * std::cos(a)};
  rectTransform.SetPivot(pivot);
  rectTransform.SetAnchoredPosition(rectTransform.anchoredPosition() - offset);
}

// Equal minimum and maximum fix an axis at one point; 0 and 1 stretch it.
#define GAME_ANCHOR_PRESET(NAME, MINX, MINY, MAXX, MAXY) \
  void RectTransformExtension::NAME(eng::RectTransform& r) { r.SetAnchors({MINX, MINY}, {MAXX, MAXY}); }

GAME_ANCHOR_PRESET(SetTopLeftAnchor, 0, 1, 0, 1)
GAME_ANCHOR_PRESET(SetTopCenterAnchor, 0.5f, 1, 0.5f, 1)
GAME_ANCHOR_PRESET(SetTopRightAnchor, 1, 1, 1, 1)
GAME_ANCHOR_PRESET(SetTopStretchAnchor, 0, 1, 1, 1)
GAME_ANCHOR_PRESET(SetMiddleLeftAnchor, 0, 0.5f, 0, 0.5f)
GAME_ANCHOR_PRESET(SetMiddleCenterAnchor, 0.5f, 0.5f, 0.5f, 0.5f)
GAME_ANCHOR_PRESET(SetMiddleRightAnchor, 1, 0.5f, 1, 0.5f)
GAME_ANCHOR_PRESET(SetMiddleStretchAnchor, 0, 0.5f, 1, 0.5f)
GAME_ANCHOR_PRESET(SetBottomLeftAnchor, 0, 0, 0, 0)
GAME_ANCHOR_PRESET(SetBottomCenterAnchor, 0.5f, 0, 0.5f, 0)
GAME_ANCHOR_PRESET(SetBottomRightAnchor, 1, 0, 1, 0)
GAME_ANCHOR_PRESET(SetBottomStretchAnchor, 0, 0, 1, 0)
GAME_ANCHOR_PRESET(SetStretchLeftAnchor, 0, 0, 0, 1)
GAME_ANCHOR_PRESET(SetStretchCenterAnchor, 0.5f, 0, 0.5f, 1)
GAME_ANCHOR_PRESET(SetStretchRightAnchor, 1, 0, 1, 1)
GAME_ANCHOR_PRESET(SetStretchStretchAnchor, 0, 0, 1, 1)

#undef GAME_ANCHOR_PRESET

}  // namespace game
