#pragma once
// The draw list: everything drawn in a frame is submitted here, then sorted and drawn in batches.
//
// How to draw
//   Register a drawable (RenderSystem::AddDrawable, usually from a component's OnEnable, removed in
//   OnDisable); every frame the render system calls Draw(DrawList&) on each one, ordered by
//   drawOrder() and then by registration. Anything else may also submit through
//   RenderSystem::drawList() before the render phase of the frame.
//
// Spaces
//   DrawSpace::World   x, y, z world units, projected through the main camera (perspective,
//                      looking along +z). Drawn first.
//   DrawSpace::Screen  drawable pixels of the render target, (0, 0) the BOTTOM-left corner, y up
//                      (the UI convention). Drawn after the whole world. z is ignored.
//
// Order
//   Items are sorted by space (world, then screen), then DrawKey::layer, then DrawKey::order, then
//   (world only) farther from the camera first and grouped by texture, then submission order.
//   Consecutive items with the same texture and clip are drawn with a single SDL_RenderGeometry
//   call. In screen space submission order decides among equal keys.
//
// Submitting
//   AddMesh     triangles (vertices + indices), the primitive everything else ends in
//   AddQuad     four corners (bottom-left, bottom-right, top-right, top-left) with their uvs
//   AddImage    a sprite inside a rectangle of a local plane mapped by an Affine2D: simple, nine-slice
//               (the sprite's borders) or filled (horizontal, vertical, radial 360) - the UI image
//   AddText     a laid-out text (text/text_layout.h) through an Affine2D; see LayoutText
//   PushClip / PopClip  restrict screen-space items to a rectangle of screen pixels (scroll views)
//
// Pointers to textures must stay valid until the frame's render has run (sprite textures and
// glyph atlases live as long as their libraries). A texture may grow between submission and
// drawing if it keeps its pixels at their positions (glyph atlases grow downwards): the uvs given
// are for its size at submission.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"

namespace eng {

struct TextLayout;

enum class DrawSpace : std::uint8_t { World = 0, Screen = 1 };

struct DrawKey {
  DrawSpace space = DrawSpace::Screen;
  int layer = 0;
  int order = 0;
};

struct DrawVertex {
  Vector3 position;  // in the item's space
  Vector2 uv;        // normalised; v grows downwards in the texture
  Color color;
};

// p' = (a x + c y + tx, b x + d y + ty): maps a local plane (e.g. a UI rectangle's own units)
// into world x, y or screen pixels.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this ∘ o: first o, then this.
  constexpr Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  static constexpr Affine2D Identity() { return {}; }
  static constexpr Affine2D Translation(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static constexpr Affine2D Scaling(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  // Scale, then rotate by degrees counter-clockwise, then translate.
  static Affine2D TRS(Vector2 translation, float degrees, Vector2 scale);
  // Average length the map gives a unit (for choosing a text raster size).
  float ScaleFactor() const;
};

enum class ImageType : std::uint8_t { Simple, Sliced, Filled };
enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial360 };

struct ImageStyle {
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the
  // top. Radial360: 0 starts at the bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  // Nine-slice: local units per sprite border pixel (1 = borders as many units as pixels).
  float borderScale = 1;
  bool preserveAspect = false;
};

struct RenderStats {
  int items = 0;          // items submitted
  int drawnItems = 0;     // items that reached the target (not culled)
  int geometryCalls = 0;  // SDL_RenderGeometry calls
  int vertices = 0;
  int textureSwitches = 0;
};

class DrawList {
 public:
  // Triangles; indices refer to `vertices`.
  void AddMesh(const DrawKey& key, Texture* texture, std::span<const DrawVertex> vertices,
               std::span<const int> indices);
  // Corners counter-clockwise from the bottom-left; uv of each corner.
  void AddQuad(const DrawKey& key, Texture* texture, const Vector3 (&corners)[4], const Vector2 (&uvs)[4],
               Color color);
  // A whole sprite as a quad with the sprite's uvs.
  void AddSpriteQuad(const DrawKey& key, const Sprite& sprite, const Vector3 (&corners)[4], Color color,
                     bool flipX = false, bool flipY = false);
  // An image: `rect` (lower-left corner, size) in the local plane mapped by `toSpace`; z for world.
  void AddImage(const DrawKey& key, const Sprite& sprite, const Affine2D& toSpace, Rect rect, Color color,
                const ImageStyle& style = {}, float z = 0);
  // A laid-out text whose box has its lower-left corner at the local origin.
  void AddText(const DrawKey& key, const TextLayout& layout, const Affine2D& toSpace, Color tint = Color::White(),
               float z = 0);

  // Screen-space clipping in drawable pixels (lower-left corner and size). Nested clips intersect.
  void PushClip(Rect screenRect);
  void PopClip();

  void Clear();
  std::size_t itemCount() const { return _items.size(); }

  struct Item {
    DrawKey key;
    Texture* texture;
    std::uint32_t firstVertex, vertexCount;
    std::uint32_t firstIndex, indexCount;
    std::uint32_t sequence;
    int clip;  // index into clips(), -1 for none
    // The texture's size when the item was submitted: a glyph atlas may grow later in the same
    // frame (keeping its pixels where they were), and the uvs are rescaled to its size at drawing.
    int textureWidth = 0, textureHeight = 0;
  };
  const std::vector<Item>& items() const { return _items; }
  const std::vector<DrawVertex>& vertices() const { return _vertices; }
  const std::vector<int>& indices() const { return _indices; }
  const std::vector<Rect>& clips() const { return _clips; }

 private:
  void AddFilled(const DrawKey& key, const Sprite& sprite, const Affine2D& toSpace, Rect rect, Color color,
                 const ImageStyle& style, float z);
  void AddSliced(const DrawKey& key, const Sprite& sprite, const Affine2D& toSpace, Rect rect, Color color,
                 const ImageStyle& style, float z);

  std::vector<Item> _items;
  std::vector<DrawVertex> _vertices;
  std::vector<int> _indices;
  std::vector<Rect> _clips;
  std::vector<int> _clipStack;
};

}  // namespace eng
