/*
 * Keeps a sprite among the render system's drawables while its component is enabled, and turns its
 * transform, pivot and tint into one world-space quad when asked to draw.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace eng {

void SpriteRenderer::OnEnable() { Engine::Get().System<RenderSystem>().AddDrawable(this); }

void SpriteRenderer::OnDisable() {
  // The engine or its render system may be gone first at shutdown, so each is checked before use.
  if (Engine::Exists())
    if (auto* rs = Engine::Get().FindSystem<RenderSystem>()) rs->RemoveDrawable(this);
}

Vector2 SpriteRenderer::worldSize() const {
  Vector3 s = transform().lossyScale();
  Vector2 size = sprite.valid() ? sprite.worldSize() : Vector2{1, 1};
  return {size.x * std::fabs(s.x), size.y * std::fabs(s.y)};
}

void SpriteRenderer::Draw(DrawList& list) {
  if (color.a <= 0) return;
  const Transform& t = transform();
  Vector3 scale = t.lossyScale();
  if (scale.x == 0 || scale.y == 0) return;
  Vector2 size = sprite.valid() ? sprite.worldSize() : Vector2{1, 1};
  Vector2 pivot = sprite.valid() ? sprite.pivot : Vector2{0.5f, 0.5f};
  Vector3 pos = t.position();
  Affine2D m = Affine2D::TRS({pos.x, pos.y}, t.rotationZ(), {scale.x, scale.y});
  // Corners are laid out around the pivot before scaling: a 2x1 sprite with pivot (0.5, 0.5) spans
  // x -1 to 1, y -0.5 to 0.5.
  float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y, x1 = x0 + size.x, y1 = y0 + size.y;
  auto at = [&](float x, float y) {
    Vector2 p = m.Apply({x, y});
    return Vector3{p.x, p.y, pos.z};
  };
  const Vector3 corners[4] = {at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)};
  list.AddSpriteQuad({DrawSpace::World, sortingLayer, sortingOrder}, sprite, corners, color, flipX, flipY);
}

}  // namespace eng
