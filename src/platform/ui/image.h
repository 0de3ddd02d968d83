#pragma once
// A UI image: a sprite (or, without one, a plain quad of its colour) filling the rectangle.
//   Simple  the sprite stretched over the rectangle (or fitted inside it with preserveAspect)
//   Sliced  nine-slice by the sprite's borders: corners keep their size, edges and centre stretch
//   Filled  a part of the sprite: horizontal, vertical or radial 360 by fillAmount (0..1)
#include <memory>

#include "platform/render/draw_list.h"
#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace eng {

class Image : public ComponentKind<Image, Graphic> {
 public:
  using Type = ImageType;

  Sprite sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  bool fillClockwise = true;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool preserveAspect = false;
  // Sliced: larger values make the borders thinner (sprite pixels per canvas unit, over 100 ppu).
  float pixelsPerUnitMultiplier = 1;

  void SetFillAmount(float amount) { fillAmount = amount < 0 ? 0 : amount > 1 ? 1 : amount; }
  // The sprite's own size in canvas units (100 sprite pixels per unit at 100 pixels per unit).
  Vector2 NativeSize() const;
  void SetNativeSize();

  ImageStyle Style() const;
  void Draw(DrawList& list, const UIDrawContext& context) const override;
  std::unique_ptr<Component> CloneComponent() const override { return std::make_unique<Image>(*this); }
};

}  // namespace eng
