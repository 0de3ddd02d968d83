/*
 * Finds the point to tap for a UI object: a rectangle starting at x 100 and 40 wide gives 120, and
 * without one the position's z is dropped.
 */
#include "platform/ui/ui_script.h"

#include "platform/input/input_script.h"
#include "platform/ui/rect_transform.h"

namespace eng {

Vector2 ScreenCentreOf(const GameObject& uiObject) {
  if (const RectTransform* rect = RectTransform::Of(uiObject)) {
    Rect r = rect->worldRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }
  Vector3 p = uiObject.transform().position();
  return {p.x, p.y};
}

std::string TapLine(long frame, const GameObject& uiObject) { return TapLine(frame, ScreenCentreOf(uiObject)); }

}  // namespace eng
