/*
 * Compares the box with its parent on every frame and writes the local scale only when the result
 * differs from the last one.
 */
#include "ui/layout/ui_fit_in_parent.h"

#include <algorithm>

#include "platform/ui/rect_transform.h"

namespace game {

void UIFitInParent::OnFrame() {
  const eng::RectTransform* own = eng::RectTransform::Of(gameObject());
  const eng::RectTransform* parent = own ? own->parentRect() : nullptr;
  if (!own || !parent) return;
  const eng::Vector2 size = own->size(), room = parent->size();
  if (size.x <= 0 || size.y <= 0) return;
  // A box 400 high in a parent 294 high with margin 8 gets (294 - 16) / 400 = 0.695.
  const float fit = std::min({1.0f, (room.x - 2 * _margin) / size.x, (room.y - 2 * _margin) / size.y});
  const float scale = std::max(fit, 0.1f);
  if (scale == _scale) return;
  _scale = scale;
  transform().SetLocalScale({scale, scale, 1});
}

}  // namespace game
