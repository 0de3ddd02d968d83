// The direct triangle blitter against SDL's own software renderer: the same triangles, textures,
// tints and clips must give the same bytes, on the offscreen image's format and on a window's.
#include "platform/render/software_blit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

// One draw given to both renderers. Corners are taken three at a time in order, without indices.
struct Case {
  std::vector<SDL_Vertex> corners;  // three a triangle
  SDL_Rect clip{0, 0, 0, 0};        // w == 0: none
};

// Draws each case twice on one surface, once through SDL and once through the direct blitter, and
// compares the bytes. Both runs start from the same background, and the SDL texture must hold the
// same bytes as texels, which the direct blitter reads. The test parameter is the surface's pixel
// format.
class SoftwareTrianglesTest : public ::testing::TestWithParam<Uint32> {
 protected:
  static constexpr int kSize = 300, kTexW = 37, kTexH = 23;

  void SetUp() override {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, GetParam());
    ASSERT_NE(surface, nullptr);
    // This renderer draws straight into the surface's memory, so its results can be read from
    // surface->pixels and the surface must outlive it.
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, kTexW, kTexH);
    ASSERT_NE(texture, nullptr);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    texels.resize(kTexW * kTexH * 4);
    for (std::size_t i = 0; i < texels.size(); ++i) {
      // Some texels fully clear and some fully opaque, as in sprites with soft edges.
      const int roll = static_cast<int>(rng() % 8);
      // Every fourth byte is alpha. Roll 0 makes it 0 and roll 1 makes it 255, one texel in eight
      // each; other rolls, and the colour bytes, take a random value.
      texels[i] = static_cast<Uint8>(i % 4 == 3 && roll < 2 ? (roll == 0 ? 0 : 255) : rng() % 256);
    }
    SDL_UpdateTexture(texture, nullptr, texels.data(), kTexW * 4);
    // Sized by pitch, so it covers whole rows with their alpha or unused byte. Those bytes are
    // random too and are compared like the colours.
    background.resize(static_cast<std::size_t>(surface->pitch) * kSize);
    for (auto& b : background) b = static_cast<Uint8>(rng() % 256);
  }
  // Runs even when an assertion in SetUp failed, hence the null checks. The texture goes first
  // because destroying the renderer would free it as well, and the surface goes last because the
  // renderer draws into it.
  void TearDown() override {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }

  std::vector<Uint8> DrawWithSdl(const Case& c) {
    std::memcpy(surface->pixels, background.data(), background.size());
    // The clip stays on the renderer between calls, so it is set each time; null switches it off.
    SDL_RenderSetClipRect(renderer, c.clip.w > 0 ? &c.clip : nullptr);
    SDL_RenderGeometry(renderer, texture, c.corners.data(), static_cast<int>(c.corners.size()), nullptr, 0);
    // SDL queues render commands. Without the flush the surface could still show the bare
    // background when it is read.
    SDL_RenderFlush(renderer);
    const auto* p = static_cast<const Uint8*>(surface->pixels);
    // A copy is returned because the next draw overwrites the surface.
    return {p, p + background.size()};
  }
  // The direct counterpart of DrawWithSdl. The clip travels in the target description here, as the
  // blitter never sees the renderer's state.
  std::vector<Uint8> DrawDirectly(const Case& c) {
    std::memcpy(surface->pixels, background.data(), background.size());
    eng::software::Target target;
    // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(eng::software::DescribeTarget(surface, c.clip.w > 0 ? &c.clip : nullptr, target));
    const eng::software::Source source{texels.data(), kTexW * 4, kTexW, kTexH};
    // Steps through whole triangles: six corners give i = 0 and 3, and leftover corners are
    // ignored.
    for (std::size_t i = 0; i + 2 < c.corners.size(); i += 3)
      eng::software::BlitTriangle(source, target, c.corners[i], c.corners[i + 1], c.corners[i + 2]);
    const auto* p = static_cast<const Uint8*>(surface->pixels);
    return {p, p + background.size()};
  }
  // A failed assertion in here leaves only this helper, so the caller's loop goes on with its next
  // case.
  void ExpectSame(const Case& c, const char* what, int n) {
    const auto sdl = DrawWithSdl(c);
    const auto direct = DrawDirectly(c);
    ASSERT_EQ(sdl.size(), direct.size());
    std::size_t differing = 0, first = 0;
    // The count goes up at each mismatch, but first is set only while the count is still 0.
    for (std::size_t i = 0; i < sdl.size(); ++i)
      if (sdl[i] != direct[i] && differing++ == 0) first = i;
    // Turns the byte offset into a pixel: with a pitch of 1200, byte 2410 is row 2, and the
    // remaining 10 / 4 gives column 2.
    ASSERT_EQ(differing, 0u) << what << " #" << n << ": first differing byte at pixel (" << (first % surface->pitch) / 4
                             << ", " << first / surface->pitch << ")";
  }
  SDL_Vertex Vertex(float x, float y, float u, float v, SDL_Color color) { return {{x, y}, color, {u, v}}; }
  // A quarter of the tints are opaque white, a quarter are white with random alpha, and half are
  // random in all four channels.
  SDL_Color Tint() {
    switch (rng() % 4) {
      case 0: return {255, 255, 255, 255};
      case 1: return {255, 255, 255, static_cast<Uint8>(rng() % 256)};
      default:
        return {static_cast<Uint8>(rng() % 256), static_cast<Uint8>(rng() % 256), static_cast<Uint8>(rng() % 256),
                static_cast<Uint8>(rng() % 256)};
    }
  }

  // Each test gets a new fixture and so starts from the same seed. SetUp draws from it first: one
  // more draw there shifts all the values the tests use.
  std::mt19937 rng{12345};
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  std::vector<Uint8> texels, background;
};

TEST_P(SoftwareTrianglesTest, RandomTrianglesMatchSdlByteForByte) {
  // Corners reach 60 pixels past each edge of the surface, so many triangles need cutting.
  std::uniform_real_distribution<float> pos(-60, kSize + 60), uv(0, 1);
  for (int n = 0; n < 300; ++n) {
    Case c;
    const SDL_Color tint = Tint();
    for (int k = 0; k < 3; ++k) c.corners.push_back(Vertex(pos(rng), pos(rng), uv(rng), uv(rng), tint));
    // Every third triangle is clipped. The 1 + keeps the width from being 0, which would mean no
    // clip, and the rectangle may reach past the surface's edge.
    if (n % 3 == 0) c.clip = {static_cast<int>(rng() % 150), static_cast<int>(rng() % 150), 1 + static_cast<int>(rng() % 200),
                              1 + static_cast<int>(rng() % 200)};
    ExpectSame(c, "triangle", n);
  }
}

TEST_P(SoftwareTrianglesTest, NineSlicePatchesStretchedAndShrunkMatchSdl) {
  // The patches of a nine-slice panel: two triangles over an upright rectangle, split along the
  // diagonal SDL does not take for a rectangle copy, with uvs up to the texture's edges.
  for (int n = 0; n < 200; ++n) {
    // Left edges fall on quarter pixels and top edges on whole ones, some of them off the surface.
    const float x0 = static_cast<float>(rng() % 200) - 20 + (rng() % 4) * 0.25f, y0 = static_cast<float>(rng() % 200) - 20;
    // The right edge is half a pixel off the left one's fraction: x0 = 10.25 and a roll of 20 give
    // 31.75. Width and height stay above zero.
    const float x1 = x0 + 1 + static_cast<float>(rng() % 180) + 0.5f, y1 = y0 + 1 + static_cast<float>(rng() % 180);
    // The remainder of n / 4 picks the span of u: 0 runs from a random texel edge to 1, 1 from 0
    // to 1, 2 from a random edge over at most 0.3, and 3 from 0 to 0.3.
    const float u0 = (n % 2) ? 0.0f : static_cast<float>(rng() % kTexW) / kTexW, u1 = (n % 4 < 2) ? 1.0f : std::min(1.0f, u0 + 0.3f);
    const float v0 = static_cast<float>(rng() % kTexH) / kTexH, v1 = 1.0f;
    const SDL_Color tint = Tint();
    // With y pointing down these are bottom-left, bottom-right, top-right and top-left. Both
    // triangles share the diagonal from a to c.
    const SDL_Vertex a = Vertex(x0, y1, u0, v1, tint), b = Vertex(x1, y1, u1, v1, tint), c = Vertex(x1, y0, u1, v0, tint),
                     d = Vertex(x0, y0, u0, v0, tint);
    Case patch;
    patch.corners = {a, b, c, a, c, d};
    if (n % 4 == 3) patch.clip = {40, 30, 120, 90};
    ExpectSame(patch, "patch", n);
  }
}

TEST_P(SoftwareTrianglesTest, TintedImagesBlendAsSdlBlitsThem) {
  // A stretch kept by the stretch cache, blitted with a tint, some of it off the edges or clipped.
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormatFrom(texels.data(), kTexW, kTexH, 32, kTexW * 4, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(image, nullptr);
  SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_BLEND);
  for (int n = 0; n < 200; ++n) {
    SDL_Color tint = Tint();
    // Opaque white is no tint at all, so it is nudged to alpha 254 to keep every case a tinted
    // one.
    if (tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255) tint.a = 254;
    // Positions run from -20 to 319: some images hang off an edge, and those from 300 on miss the
    // surface entirely.
    const SDL_Rect at{static_cast<int>(rng() % (kSize + 40)) - 20, static_cast<int>(rng() % (kSize + 40)) - 20, kTexW, kTexH};
    const SDL_Rect clip{static_cast<int>(rng() % 200), static_cast<int>(rng() % 200), 30 + static_cast<int>(rng() % 150), 30 + static_cast<int>(rng() % 150)};
    const bool clipped = n % 2 == 0;
    std::memcpy(surface->pixels, background.data(), background.size());
    SDL_SetSurfaceColorMod(image, tint.r, tint.g, tint.b);
    SDL_SetSurfaceAlphaMod(image, tint.a);
    SDL_SetClipRect(surface, clipped ? &clip : nullptr);
    // SDL_BlitSurface writes the clipped rectangle back into its last argument, so it gets a copy
    // and the direct call below still sees the full position.
    SDL_Rect where = at;
    SDL_BlitSurface(image, nullptr, surface, &where);
    const std::vector<Uint8> sdl(static_cast<Uint8*>(surface->pixels), static_cast<Uint8*>(surface->pixels) + background.size());
    std::memcpy(surface->pixels, background.data(), background.size());
    eng::software::Target target;
    ASSERT_TRUE(eng::software::DescribeTarget(surface, clipped ? &clip : nullptr, target));
    ASSERT_TRUE(eng::software::BlendTintedImage(target, at, {texels.data(), kTexW * 4, kTexW, kTexH}, tint));
    ASSERT_EQ(0, std::memcmp(sdl.data(), surface->pixels, background.size())) << "image #" << n;
  }
  SDL_SetClipRect(surface, nullptr);
  // Frees the surface alone; its pixels belong to texels.
  SDL_FreeSurface(image);
}

TEST_P(SoftwareTrianglesTest, PlainStretchedSpritesBlendAsSdlCopiesThem) {
  // A texture of one texel value drawn as an upright quad SDL takes for a rectangle copy.
  const Uint8 texel[4] = {255, 255, 255, 255};
  // The same colour as texel, repeated: SDL samples a whole texture while the direct call gets the
  // single value.
  std::vector<Uint8> plain(kTexW * kTexH * 4, 255);
  SDL_UpdateTexture(texture, nullptr, plain.data(), kTexW * 4);
  for (int n = 0; n < 200; ++n) {
    SDL_Color tint = Tint();
    // Corners lie on whole pixels, so the casts to an SDL_Rect below lose nothing.
    const float x0 = static_cast<float>(static_cast<int>(rng() % (kSize + 40)) - 20), y0 = static_cast<float>(static_cast<int>(rng() % (kSize + 40)) - 20);
    const float x1 = x0 + 1 + static_cast<float>(rng() % 200), y1 = y0 + 1 + static_cast<float>(rng() % 200);
    const SDL_Vertex v[4] = {Vertex(x0, y0, 0, 0, tint), Vertex(x1, y0, 1, 0, tint), Vertex(x1, y1, 1, 1, tint), Vertex(x0, y1, 0, 1, tint)};
    // Both triangles share the top-left to bottom-right diagonal, the split that SDL turns into a
    // rectangle copy.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    std::memcpy(surface->pixels, background.data(), background.size());
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_RenderGeometry(renderer, texture, v, 4, idx, 6);
    SDL_RenderFlush(renderer);
    const std::vector<Uint8> sdl(static_cast<Uint8*>(surface->pixels), static_cast<Uint8*>(surface->pixels) + background.size());
    std::memcpy(surface->pixels, background.data(), background.size());
    eng::software::Target target;
    ASSERT_TRUE(eng::software::DescribeTarget(surface, nullptr, target));
    const SDL_Rect rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1) - static_cast<int>(x0),
                        static_cast<int>(y1) - static_cast<int>(y0)};
    const bool untinted = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    // False means the call declined the quad, so there is nothing to compare. That is accepted
    // only for opaque white on a target without alpha; an untinted quad that is drawn is compared
    // like the rest.
    if (!eng::software::BlendUniformRect(target, rect, texel, tint)) {
      EXPECT_TRUE(untinted && !target.hasAlpha) << "only an untinted copy onto a window is left to SDL";
      continue;
    }
    std::size_t first = 0;
    while (first < sdl.size() && sdl[first] == static_cast<Uint8*>(surface->pixels)[first]) ++first;
    // The message is built only on failure, so first is a valid index whenever these bytes are
    // read.
    ASSERT_EQ(first, sdl.size()) << "quad #" << n << " tint " << int(tint.r) << "," << int(tint.g) << "," << int(tint.b) << ","
                                 << int(tint.a) << " byte " << first % 4 << " sdl " << int(sdl[first]) << " ours "
                                 << int(static_cast<Uint8*>(surface->pixels)[first]) << " background " << int(background[first]);
  }
  // Puts the random texels back, so that the texture and texels agree again.
  SDL_UpdateTexture(texture, nullptr, texels.data(), kTexW * 4);
}

// Runs each of the four parameterised tests once per format, twelve in all.
INSTANTIATE_TEST_SUITE_P(Formats, SoftwareTrianglesTest,
                         ::testing::Values(SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888),
                         [](const auto& format) {
                           // These names become part of the test names, so they must be unique and
                           // free of spaces and punctuation.
                           return format.param == SDL_PIXELFORMAT_RGBA32   ? std::string("Offscreen")
                                  : format.param == SDL_PIXELFORMAT_RGB888 ? std::string("WindowXrgb")
                                                                         : std::string("WindowArgb");
                         });

// Pins down which triangle pairs count as a rectangle copy: the arguments are the first triangle's
// indices, then the second's three.
TEST(SoftwareTriangles, SdlTakesOnlyUprightRectanglePairsForCopies) {
  const SDL_Color white{255, 255, 255, 255};
  auto v = [&](float x, float y) { return SDL_Vertex{{x, y}, white, {0, 0}}; };
  // Corners in screen pixels (y down): top-left, top-right, bottom-right, bottom-left.
  const SDL_Vertex quad[4] = {v(0, 0), v(10, 0), v(10, 10), v(0, 10)};
  const int alongMainDiagonal[3] = {0, 1, 2};  // then (0, 2, 3): shares the top-left to bottom-right diagonal
  EXPECT_TRUE(eng::software::SdlTakesPairAsRectangle(quad, alongMainDiagonal, 0, 2, 3));
  const int otherDiagonal[3] = {3, 2, 1};  // bottom-left, bottom-right, top-right; then (3, 1, 0)
  EXPECT_FALSE(eng::software::SdlTakesPairAsRectangle(quad, otherDiagonal, 3, 1, 0));
  // No earlier triangle to pair with. The indices of -1 must be turned down, not used to look up a
  // corner.
  const int none[3] = {-1, -1, -1};
  EXPECT_FALSE(eng::software::SdlTakesPairAsRectangle(quad, none, 0, 2, 3));
  // Same corners and same split, but one alpha differs: a pair without one common colour is no
  // plain copy.
  SDL_Vertex tinted[4] = {quad[0], quad[1], quad[2], quad[3]};
  tinted[3].color.a = 100;
  EXPECT_FALSE(eng::software::SdlTakesPairAsRectangle(tinted, alongMainDiagonal, 0, 2, 3));
}

}  // namespace
