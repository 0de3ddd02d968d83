/*
 * Turns an image's fields into one draw-list entry. Draw leaves early when nothing would show,
 * then hands over the sprite, placement, colour and Style. Sizes and borders are both scaled
 * against 100 pixels per unit, which also stands in when the sprite's own value is not positive.
 */
#include "platform/ui/image.h"

#include <algorithm>

#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_draw.h"

namespace eng {
namespace {
constexpr float kReferencePixelsPerUnit = 100;
}

Affine2D LocalToWorldAffine(const Transform& t) {
  Vector3 o = t.TransformPoint({0, 0, 0});
  // Subtracting the transformed origin leaves the axis without the translation: at x = 5 with
  // scale 2, 7 - 5 gives 2.
  Vector3 x = t.TransformPoint({1, 0, 0}) - o;
  Vector3 y = t.TransformPoint({0, 1, 0}) - o;
  return {x.x, x.y, y.x, y.y, o.x, o.y};
}

Vector2 Image::NativeSize() const {
  if (!sprite.valid()) return {100, 100};
  float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : kReferencePixelsPerUnit;
  // A sprite 200 pixels wide at 50 pixels per unit gives 100 / 50 = 2, so 400 canvas units.
  float unitsPerPixel = kReferencePixelsPerUnit / ppu;
  return {sprite.rect.width * unitsPerPixel, sprite.rect.height * unitsPerPixel};
}

void Image::SetNativeSize() {
  auto* rt = rectTransform();
  if (!rt) return;
  // With both anchors at one point the size delta is the whole size, not an addition to the
  // parent's span.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(NativeSize());
}

ImageStyle Image::Style() const {
  ImageStyle s;
  s.type = type;
  s.fillMethod = fillMethod;
  s.fillOrigin = fillOrigin;
  s.fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
  s.fillClockwise = fillClockwise;
  float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : kReferencePixelsPerUnit;
  float multiplier = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
  s.borderScale = kReferencePixelsPerUnit / ppu / multiplier;
  s.preserveAspect = preserveAspect;
  return s;
}

void Image::Draw(DrawList& list, const UIDrawContext& context) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  Color c = DrawColor();
  if (c.a <= 0) return;
  if (type == ImageType::Filled && fillAmount <= 0) return;
  Rect r = rt->rect();
  if (r.width <= 0 || r.height <= 0) return;
  list.AddImage(context.key, sprite, LocalToWorldAffine(transform()), r, c, Style(), transform().position().z);
}

}  // namespace eng
