#pragma once
// Tween shortcuts for the UI: colour and alpha of graphics (images, texts) and canvas groups, and a
// rectangle's anchored position and size. Each targets the component it animates, so it ends when
// that component's object is destroyed and tween::KillTarget(&component) stops it.
//
//   tween::Fade(group, 0, 0.3f).SetUpdate(true);
//   tween::AnchorPos(rect, {0, -200}, 0.5f).SetEase(Ease::OutBack);
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace eng::tween {

inline Tween ColorTo(Graphic& g, Color end, float seconds) {
  Graphic* p = &g;
  return To([p] { return p->color; }, [p](Color c) { p->color = c; }, end, seconds).SetTarget(p);
}

inline Tween Fade(Graphic& g, float alpha, float seconds) {
  Graphic* p = &g;
  return To([p] { return p->color.a; }, [p](float a) { p->color.a = a; }, alpha, seconds).SetTarget(p);
}

inline Tween Fade(CanvasGroup& group, float alpha, float seconds) {
  CanvasGroup* p = &group;
  return To([p] { return p->alpha; }, [p](float a) { p->alpha = a; }, alpha, seconds).SetTarget(p);
}

inline Tween AnchorPos(RectTransform& r, Vector2 end, float seconds) {
  RectTransform* p = &r;
  return To([p] { return p->anchoredPosition(); }, [p](Vector2 v) { p->SetAnchoredPosition(v); }, end, seconds)
      .SetTarget(p);
}

inline Tween AnchorPosX(RectTransform& r, float x, float seconds) {
  RectTransform* p = &r;
  return To([p] { return p->anchoredPosition().x; },
            [p](float v) { p->SetAnchoredPosition({v, p->anchoredPosition().y}); }, x, seconds)
      .SetTarget(p);
}

inline Tween AnchorPosY(RectTransform& r, float y, float seconds) {
  RectTransform* p = &r;
  return To([p] { return p->anchoredPosition().y; },
            [p](float v) { p->SetAnchoredPosition({p->anchoredPosition().x, v}); }, y, seconds)
      .SetTarget(p);
}

inline Tween SizeDelta(RectTransform& r, Vector2 end, float seconds) {
  RectTransform* p = &r;
  return To([p] { return p->sizeDelta(); }, [p](Vector2 v) { p->SetSizeDelta(v); }, end, seconds).SetTarget(p);
}

}  // namespace eng::tween
