#pragma once
// Textured triangles drawn straight onto a surface, pixel for pixel as SDL's software renderer
// draws them through SDL_RenderGeometry (blending with the texture's alpha, tinted by one vertex
// colour), only without what makes its rasteriser slow: two 64-bit divisions per pixel to find
// the texel, and a test of every pixel of the bounding box. Here each row's covered span is solved
// once and the texel is stepped along it. The corners are taken to whole pixels and texels as SDL
// takes them, coverage follows its rule (pixel centres, top-left edges) and the blend its integer
// arithmetic, so the picture is the very same (tests compare the two on random triangles).
//
// The render system uses it for large sprites and nine-slice panels (a card, its shadow, a button)
// on the software renderer, where SDL's own path cost tens of milliseconds a frame.
#include <SDL.h>

namespace eng::software {

// A 32-bit surface with 8-bit channels: the offscreen image (RGBA32) or a window's XRGB8888 or
// ARGB8888. Pitch in pixels. `clip` is where drawing may land (already inside the surface).
struct Target {
  Uint32* pixels = nullptr;
  int pitch = 0;
  SDL_Rect clip{};
  int rShift = 0, gShift = 0, bShift = 0, aShift = 0;
  bool hasAlpha = false;
};

// Texture pixels as bytes R, G, B, A (SDL_PIXELFORMAT_RGBA32). Pitch in bytes.
struct Source {
  const Uint8* pixels = nullptr;
  int pitch = 0;
  int width = 0, height = 0;
};

// Describes `surface` as a target with drawing restricted to `clip` (null: the whole surface).
// False for a surface this code cannot draw on exactly as SDL would (other pixel formats).
bool DescribeTarget(SDL_Surface* surface, const SDL_Rect* clip, Target& out);

// One triangle with the corners, normalised uvs and colour given to SDL_RenderGeometry (the same
// colour at every corner), blended onto the target as SDL's software renderer blends it.
void BlitTriangle(const Source& src, const Target& dst, const SDL_Vertex& a, const SDL_Vertex& b,
                  const SDL_Vertex& c);

// A rectangle (target pixels) of a copy of a texture whose texels are all `texel` (R, G, B, A),
// tinted by `tint`, blended as SDL's software renderer blits it: stretched or not, its blitters
// then blend every pixel as the triangles above. False, with nothing drawn, for a texel that is
// not opaque under a white opaque tint, which SDL blends with other arithmetic, and for any
// untinted one on a target without alpha.
bool BlendUniformRect(const Target& dst, const SDL_Rect& rect, const Uint8 texel[4], SDL_Color tint);

// An image of the texture's format (a stretch kept by the stretch cache) blended 1:1 with its
// top-left corner at `at.x, at.y`, tinted, as SDL blits a tinted surface. False, with nothing drawn,
// without a tint (SDL then takes blitters with other arithmetic).
bool BlendTintedImage(const Target& dst, const SDL_Rect& at, const Source& image, SDL_Color tint);

// Whether SDL's software renderer would draw the triangle (k0, k1, k2), coming after (p0, p1, p2)
// in the same call, together with it as one rectangle copy instead of as two triangles: it does so
// for two triangles that share two corners and together look like an upright rectangle. Such
// pairs must be left to SDL for the picture to stay the same.
bool SdlTakesPairAsRectangle(const SDL_Vertex* vertices, const int prev[3], int k0, int k1, int k2);

}  // namespace eng::software
