#pragma once
// What drawing and the pointer raycast ask of every UI object each frame: its rectangle, a nested
// canvas, a canvas group, a clipping mask and its graphics. Objects with a rectangle answer from
// the rectangle's memory (see RectTransform::ownCanvas), so walking the canvases costs no
// component searches; an object without one is searched as before.
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace eng {

struct UINode {
  const GameObject& object;
  RectTransform* rect = nullptr;
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  RectMask2D* mask = nullptr;

  explicit UINode(const GameObject& o) : object(o), rect(RectTransform::Of(o)) {
    if (rect) {
      canvas = rect->ownCanvas();
      group = rect->ownCanvasGroup();
      mask = rect->ownMask();
    } else {
      canvas = o.GetComponent<Canvas>();
      group = o.GetComponent<CanvasGroup>();
      mask = o.GetComponent<RectMask2D>();
    }
  }

  // Calls f on the object's graphics in component order until it returns true.
  template <class F>
  bool AnyGraphic(F&& f) const {
    if (rect) return rect->AnyOwnGraphic(f);
    for (auto& c : object.components())
      if (auto* g = GameObject::As<Graphic>(c.get()); g && f(*g)) return true;
    return false;
  }
};

}  // namespace eng
