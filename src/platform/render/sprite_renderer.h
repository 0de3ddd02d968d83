#pragma once
// Draws a sprite on its object in the world: sized by the sprite (pixels / pixels-per-unit) and
// the transform's world position, z rotation and scale, tinted by `color`, optionally flipped.
// Sorted by sortingLayer, then sortingOrder (higher draws on top).
#include "platform/core/component.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite.h"

namespace eng {

class SpriteRenderer : public ComponentOf<SpriteRenderer>, public Drawable {
 public:
  Sprite sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  int sortingLayer = 0;
  int sortingOrder = 0;

  // The drawn rectangle's size in world units (sprite size times the world scale).
  Vector2 worldSize() const;

  void OnEnable() override;
  void OnDisable() override;
  void Draw(DrawList& list) override;
};

}  // namespace eng
