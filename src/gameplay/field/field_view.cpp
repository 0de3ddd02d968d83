/*
 * Registers itself with the render system while enabled and draws the field as flat untextured
 * quads. All of them share one far-back layer, and the order number stacks them from the outside
 * shade through floor and grid to the border.
 */
#include "gameplay/field/field_view.h"

#include "platform/core/engine.h"

namespace game {
namespace {
// Layers of the world: the field sits far below the circles.
constexpr int kFloorLayer = -100;

void Box(eng::DrawList& list, int order, float x0, float y0, float x1, float y1, eng::Color color) {
  const eng::Vector3 corners[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
  const eng::Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
  list.AddQuad({eng::DrawSpace::World, kFloorLayer, order}, nullptr, corners, uvs, color);
}
}  // namespace

void FieldView::OnEnable() { eng::Engine::Get().System<eng::RenderSystem>().AddDrawable(this); }
void FieldView::OnDisable() {
  // Looks the system up without insisting on it, since it may be absent when the view is disabled.
  if (auto* render = eng::Engine::Get().FindSystem<eng::RenderSystem>()) render->RemoveDrawable(this);
}

void FieldView::Draw(eng::DrawList& list) {
  const auto& b = _look.bounds;
  const float x0 = b.x, y0 = b.y, x1 = b.x + b.width, y1 = b.y + b.height, m = _look.outsideMargin;
  // Outside, in four bands around the field.
  Box(list, 0, x0 - m, y1, x1 + m, y1 + m, _look.outside);
  // The upper and lower bands include the corners, so the side bands span only the field's height.
  Box(list, 0, x0 - m, y0 - m, x1 + m, y0, _look.outside);
  Box(list, 0, x0 - m, y0, x0, y1, _look.outside);
  Box(list, 0, x1, y0, x1 + m, y1, _look.outside);
  Box(list, 1, x0, y0, x1, y1, _look.floor);
  // Lines start one spacing in and stop just short of the far edge, so none falls under the
  // border: the default bounds give x = -14 to 14. The spacing must be above 0 for the loops to
  // advance.
  const float half = _look.gridLineWidth * 0.5f;
  for (float x = x0 + _look.gridSpacing; x < x1 - 1e-3f; x += _look.gridSpacing) Box(list, 2, x - half, y0, x + half, y1, _look.grid);
  for (float y = y0 + _look.gridSpacing; y < y1 - 1e-3f; y += _look.gridSpacing) Box(list, 2, x0, y - half, x1, y + half, _look.grid);
  // The border lies wholly outside the bounds, over the outside bands, and takes no floor space.
  const float w = _look.borderWidth;
  Box(list, 3, x0 - w, y1, x1 + w, y1 + w, _look.border);
  Box(list, 3, x0 - w, y0 - w, x1 + w, y0, _look.border);
  Box(list, 3, x0 - w, y0, x0, y1, _look.border);
  Box(list, 3, x1, y0, x1 + w, y1, _look.border);
}

}  // namespace game
