#pragma once
// Anchor presets and a pivot change that keeps a UI rectangle where it is on screen.
#include "platform/core/math.h"

namespace eng {
class RectTransform;
}

namespace game {

struct RectTransformExtension {
  // Moves the pivot and shifts the rectangle back so that it stays where it was.
  static void SetPivot(eng::RectTransform& rectTransform, eng::Vector2 pivot);

  static void SetTopLeftAnchor(eng::RectTransform& r);
  static void SetTopCenterAnchor(eng::RectTransform& r);
  static void SetTopRightAnchor(eng::RectTransform& r);
  static void SetTopStretchAnchor(eng::RectTransform& r);
  static void SetMiddleLeftAnchor(eng::RectTransform& r);
  static void SetMiddleCenterAnchor(eng::RectTransform& r);
  static void SetMiddleRightAnchor(eng::RectTransform& r);
  static void SetMiddleStretchAnchor(eng::RectTransform& r);
  static void SetBottomLeftAnchor(eng::RectTransform& r);
  static void SetBottomCenterAnchor(eng::RectTransform& r);
  static void SetBottomRightAnchor(eng::RectTransform& r);
  static void SetBottomStretchAnchor(eng::RectTransform& r);
  static void SetStretchLeftAnchor(eng::RectTransform& r);
  static void SetStretchCenterAnchor(eng::RectTransform& r);
  static void SetStretchRightAnchor(eng::RectTransform& r);
  static void SetStretchStretchAnchor(eng::RectTransform& r);
};

}  // namespace game
