/*
 * Collects draw submissions into shared vertex and index arrays, with one item per accepted mesh
 * saying which ranges of them it owns. Sprites, images and text are turned into corners or
 * triangles with uvs, and all of them end in AddMesh, the one place that appends geometry. Clip
 * rectangles are kept in a growing list while a stack of indices into it tracks the current one. A
 * clip must therefore be pushed before the items it restricts, and Clear empties everything
 * together because the items refer to the other arrays by position.
 */
#include "platform/render/draw_list.h"

#include <array>

#include "platform/text/text_layout.h"

namespace eng {

// (a, b) is where the local x axis lands and (c, d) the y axis. With 90 degrees and scale (2, 3),
// the point (1, 0) maps to (0, 2) before the translation.
Affine2D Affine2D::TRS(Vector2 t, float degrees, Vector2 s) {
  float r = degrees * kDeg2Rad, co = std::cos(r), si = std::sin(r);
  return {co * s.x, si * s.x, -si * s.y, co * s.y, t.x, t.y};
}

float Affine2D::ScaleFactor() const {
  // The lengths of the two mapped axes, so a mirrored scale still counts as positive: scale (2,
  // -4) gives 3.
  float sx = std::sqrt(a * a + b * b), sy = std::sqrt(c * c + d * d);
  return 0.5f * (sx + sy);
}

void DrawList::Clear() {
  _items.clear();
  _vertices.clear();
  _indices.clear();
  _clips.clear();
  _clipStack.clear();
}

void DrawList::PushClip(Rect r) {
  if (!_clipStack.empty()) {
    // The enclosing clip was itself cut by its parents when pushed, so intersecting with the top
    // one is enough.
    const Rect& p = _clips[static_cast<std::size_t>(_clipStack.back())];
    float x0 = std::max(r.x, p.x), y0 = std::max(r.y, p.y);
    float x1 = std::min(r.x + r.width, p.x + p.width), y1 = std::min(r.y + r.height, p.y + p.height);
    // Clips that don't overlap end with zero width or height, never a negative size.
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  _clips.push_back(r);
  _clipStack.push_back(static_cast<int>(_clips.size()) - 1);
}

void DrawList::PopClip() {
  // Only the stack shrinks. The rectangle stays in _clips because submitted items may hold its
  // index. A pop without a matching push does nothing.
  if (!_clipStack.empty()) _clipStack.pop_back();
}

void DrawList::AddMesh(const DrawKey& key, Texture* texture, std::span<const DrawVertex> vertices,
                       std::span<const int> indices) {
  if (vertices.empty() || indices.size() < 3) return;
  // The first vertex and index are the array sizes before this mesh is appended, so the item must
  // be built ahead of the inserts below. World items get clip -1 even while a clip is pushed.
  Item item{key,
            texture,
            static_cast<std::uint32_t>(_vertices.size()),
            static_cast<std::uint32_t>(vertices.size()),
            static_cast<std::uint32_t>(_indices.size()),
            static_cast<std::uint32_t>(indices.size()),
            static_cast<std::uint32_t>(_items.size()),
            key.space == DrawSpace::Screen && !_clipStack.empty() ? _clipStack.back() : -1,
            texture ? texture->width() : 0,
            texture ? texture->height() : 0};
  _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
  // Indices stay relative to the item's own first vertex. One outside the given vertices becomes
  // 0, which keeps the stored value within the item's range at the cost of a distorted triangle.
  for (int i : indices) _indices.push_back(i >= 0 && static_cast<std::size_t>(i) < vertices.size() ? i : 0);
  _items.push_back(item);
}

void DrawList::AddQuad(const DrawKey& key, Texture* texture, const Vector3 (&corners)[4], const Vector2 (&uvs)[4],
                       Color color) {
  static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
  DrawVertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {corners[i], uvs[i], color};
  AddMesh(key, texture, v, kQuad);
}

void DrawList::AddSpriteQuad(const DrawKey& key, const Sprite& sprite, const Vector3 (&corners)[4], Color color,
                             bool flipX, bool flipY) {
  // Flipping swaps uvs and leaves the corners alone, so the sprite mirrors in place.
  float u0 = sprite.u0(), u1 = sprite.u1(), vTop = sprite.v0(), vBottom = sprite.v1();
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(vTop, vBottom);
  const Vector2 uvs[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
  AddQuad(key, sprite.texture.get(), corners, uvs, color);
}

void DrawList::AddImage(const DrawKey& key, const Sprite& sprite, const Affine2D& toSpace, Rect rect, Color color,
                        const ImageStyle& style, float z) {
  if (rect.width <= 0 || rect.height <= 0 || color.a <= 0) return;
  if (style.preserveAspect && sprite.valid() && sprite.rect.width > 0 && sprite.rect.height > 0) {
    float aspect = sprite.rect.width / sprite.rect.height;
    // The rect is wider than the sprite, so its width is cut and centred. A 100 x 50 sprite in a
    // 300 x 100 rect becomes 200 wide, moved right by 50.
    if (rect.width / rect.height > aspect) {
      float w = rect.height * aspect;
      rect.x += (rect.width - w) * 0.5f;
      rect.width = w;
    } else {
      float h = rect.width / aspect;
      rect.y += (rect.height - h) * 0.5f;
      rect.height = h;
    }
  }
  // This comes after the aspect fit, so slices and fills work on the reduced rect. A sliced image
  // without borders falls through to the plain quad.
  if (style.type == ImageType::Sliced && sprite.hasBorder()) return AddSliced(key, sprite, toSpace, rect, color, style, z);
  if (style.type == ImageType::Filled) return AddFilled(key, sprite, toSpace, rect, color, style, z);
  auto at = [&](float x, float y) {
    Vector2 p = toSpace.Apply({x, y});
    return Vector3{p.x, p.y, z};
  };
  const Vector3 corners[4] = {at(rect.x, rect.y), at(rect.x + rect.width, rect.y),
                              at(rect.x + rect.width, rect.y + rect.height), at(rect.x, rect.y + rect.height)};
  AddSpriteQuad(key, sprite, corners, color);
}

void DrawList::AddSliced(const DrawKey& key, const Sprite& sprite, const Affine2D& toSpace, Rect rect, Color color,
                         const ImageStyle& style, float z) {
  float l = sprite.borderLeft * style.borderScale, r = sprite.borderRight * style.borderScale;
  float b = sprite.borderBottom * style.borderScale, t = sprite.borderTop * style.borderScale;
  // A rectangle smaller than its borders shrinks them evenly rather than folding over.
  if (l + r > rect.width && l + r > 0) {
    // Borders of 10 and 10 in a width of 15 give k = 0.75, so each becomes 7.5 and the middle
    // column vanishes.
    float k = rect.width / (l + r);
    l *= k;
    r *= k;
  }
  if (b + t > rect.height && b + t > 0) {
    float k = rect.height / (b + t);
    b *= k;
    t *= k;
  }
  const float xs[4] = {rect.x, rect.x + l, rect.x + rect.width - r, rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + b, rect.y + rect.height - t, rect.y + rect.height};
  const float tw = static_cast<float>(sprite.texture->width()), th = static_cast<float>(sprite.texture->height());
  // The uvs use the unscaled borders: borderScale and the shrinking above change the size on the
  // target, not which pixels are sampled.
  const float us[4] = {sprite.rect.x / tw, (sprite.rect.x + sprite.borderLeft) / tw,
                       (sprite.rect.x + sprite.rect.width - sprite.borderRight) / tw,
                       (sprite.rect.x + sprite.rect.width) / tw};
  // v grows downwards: the bottom row of the image is the end of the sprite rect.
  const float vs[4] = {(sprite.rect.y + sprite.rect.height) / th,
                       (sprite.rect.y + sprite.rect.height - sprite.borderBottom) / th,
                       (sprite.rect.y + sprite.borderTop) / th, sprite.rect.y / th};
  // A 4 x 4 grid of points, bottom row first, shared by the nine cells.
  DrawVertex v[16];
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      Vector2 p = toSpace.Apply({xs[i], ys[j]});
      v[j * 4 + i] = {{p.x, p.y, z}, {us[i], vs[j]}, color};
    }
  int idx[54];
  int n = 0;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Cells without area, such as those of a missing border, add no triangles.
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      // In a row-major grid of four, +1 is the point to the right, +4 the one above and +5 the one
      // diagonally opposite. Nine cells of six indices fill idx exactly.
      int a = j * 4 + i, bb = a + 1, c = a + 5, d = a + 4;
      for (int k : {a, bb, c, a, c, d}) idx[n++] = k;
    }
  AddMesh(key, sprite.texture.get(), v, std::span<const int>(idx, static_cast<std::size_t>(n)));
}

void DrawList::AddFilled(const DrawKey& key, const Sprite& sprite, const Affine2D& toSpace, Rect rect, Color color,
                         const ImageStyle& style, float z) {
  const float amount = mathf::Clamp01(style.fillAmount);
  if (amount <= 0) return;
  const float u0 = sprite.u0(), u1 = sprite.u1(), vTop = sprite.v0(), vBottom = sprite.v1();
  // Normalised point of the rect (0..1 both ways, y up) to a vertex.
  auto vertex = [&](float nx, float ny) {
    // Position and uv come from the same normalised point, so a partial fill crops the image
    // instead of squeezing it.
    Vector2 p = toSpace.Apply({rect.x + nx * rect.width, rect.y + ny * rect.height});
    return DrawVertex{{p.x, p.y, z}, {u0 + (u1 - u0) * nx, vBottom + (vTop - vBottom) * ny}, color};
  };
  if (style.fillMethod != FillMethod::Radial360) {
    float x0 = 0, x1 = 1, y0 = 0, y1 = 1;
    if (style.fillMethod == FillMethod::Horizontal) {
      // With amount 0.25, origin 1 keeps x from 0.75 to 1 and any other origin keeps 0 to 0.25.
      if (style.fillOrigin == 1) x0 = 1 - amount; else x1 = amount;
    } else {
      if (style.fillOrigin == 1) y0 = 1 - amount; else y1 = amount;
    }
    DrawVertex v[4] = {vertex(x0, y0), vertex(x1, y0), vertex(x1, y1), vertex(x0, y1)};
    static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
    AddMesh(key, sprite.texture.get(), v, kQuad);
    return;
  }
  // Radial: a fan from the centre, sweeping from the origin side, through the square's corners.
  static constexpr float kStart[4] = {-90, 0, 90, 180};
  // Start angles run counter-clockwise from the right; the clamp keeps an out-of-range origin
  // inside the table.
  const float start = kStart[std::clamp(style.fillOrigin, 0, 3)];
  const float dir = style.fillClockwise ? -1.0f : 1.0f;
  const float sweep = 360.0f * amount;
  auto boundary = [&](float degrees) {
    float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    // Stretches the direction until its longer component is 1, which puts the point on the
    // square's edge: 45 degrees lands on (1, 1). Angles belong to the normalised square, so
    // corners stay at 45 degrees even in an oblong rect.
    float k = 1.0f / std::max(std::fabs(c), std::fabs(s));
    return vertex(0.5f + 0.5f * c * k, 0.5f + 0.5f * s * k);
  };
  std::vector<DrawVertex> v{vertex(0.5f, 0.5f), boundary(start)};
  // Corners sit at 45 + 90k degrees; add every one the sweep passes.
  for (float swept = 0; swept < sweep;) {
    float angle = start + dir * swept;
    // How far the angle lies past the last corner, counter-clockwise, brought into 0 to 90 because
    // fmod keeps the sign of a negative angle.
    float rel = std::fmod(angle - 45.0f, 90.0f);
    if (rel < 0) rel += 90.0f;
    // Standing on a corner counts as a full 90 to the next one; a step near zero would stall the
    // loop. From the bottom, clockwise, with amount 0.5, swept goes 45, 135, 180: two corners,
    // then the top.
    float toCorner = dir < 0 ? (rel <= 1e-4f ? 90.0f : rel) : (90.0f - rel < 1e-4f ? 90.0f : 90.0f - rel);
    swept = std::min(sweep, swept + toCorner);
    v.push_back(boundary(start + dir * swept));
  }
  std::vector<int> idx;
  // Every triangle starts at the centre, vertex 0, and joins two neighbouring boundary points.
  for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
  AddMesh(key, sprite.texture.get(), v, idx);
}

void DrawList::AddText(const DrawKey& key, const TextLayout& layout, const Affine2D& toSpace, Color tint, float z) {
  for (const GlyphQuad& g : layout.glyphs) {
    if (!g.atlas) continue;
    g.atlas->MarkUsed();
    // The uvs are divided by the atlas size of this moment, the same size AddMesh stores in the
    // item.
    const float aw = static_cast<float>(g.atlas->width()), ah = static_cast<float>(g.atlas->height());
    if (aw <= 0 || ah <= 0) continue;
    auto at = [&](float x, float y) {
      Vector2 p = toSpace.Apply({x, y});
      return Vector3{p.x, p.y, z};
    };
    const Rect& r = g.rect;
    const Vector3 corners[4] = {at(r.x, r.y), at(r.x + r.width, r.y), at(r.x + r.width, r.y + r.height),
                                at(r.x, r.y + r.height)};
    const float u0 = g.atlasRect.x / aw, u1 = (g.atlasRect.x + g.atlasRect.width) / aw;
    const float v0 = g.atlasRect.y / ah, v1 = (g.atlasRect.y + g.atlasRect.height) / ah;
    // atlasRect.y is the glyph's top edge in the texture, so the lower corners take v1.
    const Vector2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    AddQuad(key, g.atlas, corners, uvs, g.color * tint);
  }
}

}  // namespace eng
