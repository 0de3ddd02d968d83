#pragma once
// A sprite: a rectangle of a texture with its pixels-per-unit and pivot. A cheap value (the
// texture is shared); an empty sprite draws as an untextured quad of its colour.
#include <string>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace eng {

struct Sprite {
  std::string name;
  TexturePtr texture;
  Rect rect;                    // pixels of texture level 0; x, y: top-left corner, y down
  float pixelsPerUnit = 100;    // texture pixels per world unit
  Vector2 pivot{0.5f, 0.5f};    // normalised, (0, 0) the bottom-left corner
  // Nine-slice borders in pixels: left, bottom, right, top (0: not sliced).
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;

  bool valid() const { return texture != nullptr; }
  explicit operator bool() const { return valid(); }
  bool hasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
  // Size in world units at scale 1.
  Vector2 worldSize() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }
  // Normalised texture coordinates of the rect (u right, v down as in the texture).
  float u0() const { return texture ? rect.x / static_cast<float>(texture->width()) : 0.0f; }
  float v0() const { return texture ? rect.y / static_cast<float>(texture->height()) : 0.0f; }
  float u1() const { return texture ? (rect.x + rect.width) / static_cast<float>(texture->width()) : 1.0f; }
  float v1() const { return texture ? (rect.y + rect.height) / static_cast<float>(texture->height()) : 1.0f; }

  bool operator==(const Sprite& o) const {
    return texture == o.texture && rect.x == o.rect.x && rect.y == o.rect.y && rect.width == o.rect.width &&
           rect.height == o.rect.height;
  }

  // A sprite covering a whole texture.
  static Sprite FromTexture(TexturePtr texture, float pixelsPerUnit = 100, Vector2 pivot = {0.5f, 0.5f});
};

inline Sprite Sprite::FromTexture(TexturePtr texture, float pixelsPerUnit, Vector2 pivot) {
  Sprite s;
  if (texture) {
    s.name = texture->name();
    s.rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  }
  s.texture = std::move(texture);
  s.pixelsPerUnit = pixelsPerUnit;
  s.pivot = pivot;
  return s;
}

}  // namespace eng
