#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/text/font_library.h"
#include "platform/text/text_layout.h"

namespace {

struct LambdaDrawable : eng::Drawable {
  std::function<void(eng::DrawList&)> fn;
  int order = 0;
  explicit LambdaDrawable(std::function<void(eng::DrawList&)> f, int o = 0) : fn(std::move(f)), order(o) {}
  void Draw(eng::DrawList& list) override { fn(list); }
  int drawOrder() const override { return order; }
};

// A small offscreen scene: a camera at z = -10 over a black background, 100 x 200 pixels.
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    render = &eng::CreateOffscreenRenderer(100, 200, 1);
    ASSERT_TRUE(render->hasTarget());
    auto* o = eng::GameObject::Create("Main Camera");
    o->tag = "MainCamera";
    o->transform().SetLocalPosition({0, 0, -10});
    camera = &o->AddComponent<eng::Camera>();
    camera->backgroundColor = eng::Color::Black();
  }
  eng::SpriteRenderer& AddSprite(const char* sprite, eng::Vector3 at, eng::Color color, int order = 0) {
    auto* o = eng::GameObject::Create(sprite);
    o->transform().SetLocalPosition(at);
    auto& sr = o->AddComponent<eng::SpriteRenderer>();
    sr.sprite = eng::SpriteLibrary::Get(sprite);
    sr.color = color;
    sr.sortingOrder = order;
    return sr;
  }
  eng::Rgba8 PixelAtWorld(const eng::PixelBuffer& px, eng::Vector3 world) {
    eng::Vector3 s = camera->WorldToScreenPoint(world);
    return px.at(static_cast<int>(s.x), px.height - 1 - static_cast<int>(s.y));
  }
  eng::Engine engine;
  eng::RenderSystem* render = nullptr;
  eng::Camera* camera = nullptr;
};

// Batching, as a GPU renderer gets it: the software renderer's own blitters (which draw each
// stretched sprite by itself, as SDL would inside one call) are switched off here.
TEST_F(RenderTest, SameTextureSpritesShareOneGeometryCall) {
  render->SetSoftwareShortcuts(false);
  for (int i = 0; i < 40; ++i) AddSprite("Circle", {-2 + 0.1f * i, 0, 0}, eng::Color::White());
  engine.RunFrames(1);
  EXPECT_EQ(render->stats().drawnItems, 40);
  EXPECT_EQ(render->stats().geometryCalls, 1);

  // Textures alternating in draw order cannot merge: ring, circle, ring over the circles.
  AddSprite("Ring", {0, 1, 0}, eng::Color::White(), 1);
  AddSprite("Circle", {0, 1, 0}, eng::Color::White(), 2);
  AddSprite("Ring", {0, 1, 0}, eng::Color::White(), 3);
  engine.RunFrames(1);
  EXPECT_EQ(render->stats().drawnItems, 43);
  EXPECT_EQ(render->stats().geometryCalls, 4);
}

TEST_F(RenderTest, EqualWorldSpritesGroupByTextureButTheScreenKeepsItsOrder) {
  render->SetSoftwareShortcuts(false);
  for (int i = 0; i < 10; ++i) AddSprite(i % 2 ? "Coin" : "Circle", {-2 + 0.4f * i, 0, 0}, eng::Color::White());
  engine.RunFrames(1);
  EXPECT_EQ(render->stats().geometryCalls, 2);

  eng::Sprite circle = eng::SpriteLibrary::Get("Circle"), coin = eng::SpriteLibrary::Get("Coin");
  LambdaDrawable ui([&](eng::DrawList& list) {
    for (int i = 0; i < 6; ++i)
      list.AddImage({eng::DrawSpace::Screen, 0, 0}, i % 2 ? coin : circle, {}, {10.0f * i, 10, 20, 20}, eng::Color::White());
  });
  render->AddDrawable(&ui);
  engine.RunFrames(1);
  render->RemoveDrawable(&ui);
  EXPECT_EQ(render->stats().geometryCalls, 2 + 6);
}

TEST_F(RenderTest, OffscreenFrameShowsTheSpritesInOrder) {
  AddSprite("Circle", {0, 0, 0}, {1, 0, 0, 1}, 0);
  AddSprite("Circle", {0.3f, 0, 0}, {0, 0, 1, 1}, 5);    // drawn over the red one
  AddSprite("Square", {-2, 3, 0}, {0, 1, 0, 1}, 0);
  engine.RunFrames(1);
  eng::PixelBuffer px = render->ReadPixels();
  ASSERT_EQ(px.width, 100);
  ASSERT_EQ(px.height, 200);
  EXPECT_EQ(PixelAtWorld(px, {-0.35f, 0, 0}), (eng::Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(PixelAtWorld(px, {0.1f, 0, 0}), (eng::Rgba8{0, 0, 255, 255}));
  EXPECT_EQ(PixelAtWorld(px, {-2, 3, 0}), (eng::Rgba8{0, 255, 0, 255}));
  EXPECT_EQ(px.at(99, 199), (eng::Rgba8{0, 0, 0, 255}));  // background
  // The circle's rim blends with the background.
  bool blended = false;
  for (int x = 0; x < 100; ++x) {
    auto p = px.at(x, 100 - 5);
    if (p.r > 0 && p.r < 255 && p.b == 0) blended = true;
  }
  EXPECT_TRUE(blended);

  // The PNG holds the same image.
  auto path = std::filesystem::path(::testing::TempDir()) / "render_order.png";
  ASSERT_TRUE(render->SaveScreenshot(path.string()));
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  EXPECT_EQ(rgba->w, 100);
  EXPECT_EQ(0, std::memcmp(rgba->pixels, px.pixels.data(), px.pixels.size() * 4));
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
  EXPECT_FALSE(render->SaveScreenshot("/no/such/folder/x.png"));
}

TEST_F(RenderTest, ScreenSpaceIsBottomLeftYUpAndDrawsOverTheWorld) {
  AddSprite("Square", {0, 0, 0}, {1, 0, 0, 1}, 100);  // fills the middle of the view
  eng::Sprite white = eng::SpriteLibrary::Get("Square");
  LambdaDrawable ui([&](eng::DrawList& list) {
    list.AddImage({eng::DrawSpace::Screen, 0, 0}, white, {}, {0, 0, 10, 10}, {0, 1, 0, 1});
    list.AddImage({eng::DrawSpace::Screen, 0, 0}, white, {}, {45, 95, 10, 10}, {0, 0, 1, 1});
    // Clipped to nothing but its lower half.
    list.PushClip({80, 150, 20, 5});
    list.AddImage({eng::DrawSpace::Screen, 0, 0}, white, {}, {80, 150, 20, 10}, {1, 1, 0, 1});
    list.PopClip();
  });
  render->AddDrawable(&ui);
  engine.RunFrames(1);
  render->RemoveDrawable(&ui);
  eng::PixelBuffer px = render->ReadPixels();
  EXPECT_EQ(px.at(5, 195), (eng::Rgba8{0, 255, 0, 255}));   // bottom-left of the image
  EXPECT_EQ(px.at(50, 100), (eng::Rgba8{0, 0, 255, 255}));  // over the world's red square
  EXPECT_EQ(px.at(90, 200 - 152), (eng::Rgba8{255, 255, 0, 255}));
  EXPECT_EQ(px.at(90, 200 - 158), (eng::Rgba8{0, 0, 0, 255}));
}

// A text drawn first must not change when a later text of the same size makes its glyph atlas grow
// in the same frame (a screen showing for the first time lays out many texts at once).
TEST_F(RenderTest, ATextStaysRightWhenALaterTextGrowsItsAtlasInTheSameFrame) {
  eng::TextStyle style;
  style.fontSize = 18;
  style.color = eng::Color::White();
  style.wrap = false;
  auto frameWith = [&](bool withLaterText) {
    eng::FontLibrary::Shutdown();  // fresh, small atlases
    LambdaDrawable ui([&](eng::DrawList& list) {
      eng::TextLayout first = eng::LayoutText("Eat 10 dots", style, {100, 30});
      list.AddText({eng::DrawSpace::Screen, 0, 0}, first, eng::Affine2D::Translation({0, 150}));
      if (withLaterText) {
        const int before = first.glyphs.front().atlas->height();
        eng::TextLayout later = eng::LayoutText("ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 "
                                                "!?@#$%&*()[]{}<>+=-_;:,.'/|~^",
                                                style, {100, 30});
        EXPECT_GT(first.glyphs.front().atlas->height(), before) << "the later text should grow the atlas";
        list.AddText({eng::DrawSpace::Screen, 0, 0}, later, eng::Affine2D::Translation({0, 10}));
      }
    });
    render->AddDrawable(&ui);
    engine.RunFrames(1);
    render->RemoveDrawable(&ui);
    eng::PixelBuffer px = render->ReadPixels();
    std::vector<eng::Rgba8> band;
    for (int y = 200 - 180; y < 200 - 150; ++y)
      for (int x = 0; x < 100; ++x) band.push_back(px.at(x, y));
    return band;
  };
  const auto alone = frameWith(false);
  EXPECT_TRUE(std::any_of(alone.begin(), alone.end(), [](eng::Rgba8 p) { return p.r > 128; })) << "nothing drawn";
  EXPECT_EQ(frameWith(true), alone);
}

// A generated sprite's pixels live on the renderer only once drawn (its generator makes them again
// when needed), a texture without a generator keeps its first level alone, and a glyph atlas keeps
// a byte of coverage a pixel; a new renderer (a window changed) still draws the same picture.
TEST_F(RenderTest, DrawnTexturesKeepNoSecondCopyAndARendererMadeAgainDrawsTheSame) {
  eng::FontLibrary::Shutdown();  // only this test's atlas
  int runs = 0;
  eng::SpriteLibrary::RegisterGenerator("TestRings", [&] {
    ++runs;
    eng::SpriteDefinition d;
    d.pixels = eng::pixels::Ring(64, 0.3f, {255, 200, 40, 255});
    d.pixelsPerUnit = 64;
    return d;
  });
  eng::PixelBuffer checker(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) checker.at(x, y) = (x / 4 + y / 4) % 2 ? eng::Rgba8{0, 255, 0, 255} : eng::Rgba8{255, 0, 255, 255};
  auto plain = std::make_shared<eng::Texture>("Checker", checker);
  AddSprite("TestRings", {-1, 1, 0}, eng::Color::White()).transform().SetLocalScale({2, 2, 1});
  AddSprite("TestRings", {1, 2, 0}, eng::Color::White()).transform().SetLocalScale({0.3f, 0.3f, 1});
  eng::TextStyle style;
  style.fontSize = 20;
  style.color = eng::Color::White();
  LambdaDrawable ui([&](eng::DrawList& list) {
    list.AddText({eng::DrawSpace::Screen, 0, 0}, eng::LayoutText("Level 12", style, {100, 30}),
                 eng::Affine2D::Translation({0, 20}));
    list.AddImage({eng::DrawSpace::Screen, 0, 0}, eng::Sprite::FromTexture(plain), {}, {60, 60, 8, 8}, eng::Color::White());
  });
  render->AddDrawable(&ui);
  engine.RunFrames(1);
  const eng::PixelBuffer first = render->ReadPixels();
  const eng::Texture& rings = *eng::SpriteLibrary::Get("TestRings").texture;
  EXPECT_GT(rings.levelCount(), 1);
  EXPECT_EQ(rings.cpuBytes(), 0u) << "a generated sprite keeps no pixels once uploaded";
  EXPECT_EQ(plain->cpuBytes(), 32u * 32u * 4u) << "without a generator the first level stays, the smaller ones go";
  eng::GlyphCache* glyphs = eng::FontLibrary::Cache(eng::FontLibrary::kDefaultFont, false, 20);
  ASSERT_NE(glyphs, nullptr);
  ASSERT_NE(glyphs->atlas(), nullptr);
  EXPECT_EQ(glyphs->atlas()->cpuBytes(), 0u);
  EXPECT_EQ(eng::FontLibrary::atlasBytes(),
            static_cast<std::size_t>(glyphs->atlas()->width()) * static_cast<std::size_t>(glyphs->atlas()->height()));

  render = &eng::CreateOffscreenRenderer(100, 200, 1);  // the old renderer and its textures are gone
  engine.RunFrames(1);
  render->RemoveDrawable(&ui);
  EXPECT_EQ(render->ReadPixels().pixels, first.pixels);
  EXPECT_EQ(runs, 2) << "made at first use and again for the new renderer";
  EXPECT_EQ(rings.pixels().at(32, 2).a, 255) << "asked for, the pixels are made again";
  EXPECT_EQ(runs, 3);
}

// A glyph new to an atlas that is already on the renderer goes up as the rows it changed: the
// picture is the one a renderer given the whole atlas at once draws, and the atlas still keeps
// no colour pixels of its own.
TEST_F(RenderTest, AGlyphAddedToAnUploadedAtlasIsDrawnAsAWholeUploadDrawsIt) {
  eng::FontLibrary::Shutdown();  // no glyph of an earlier test in the atlas
  eng::TextStyle style;
  style.fontSize = 23;
  style.color = eng::Color::White();
  std::string text = "Level 1";
  LambdaDrawable ui([&](eng::DrawList& list) {
    list.AddText({eng::DrawSpace::Screen, 0, 0}, eng::LayoutText(text, style, {100, 60}),
                 eng::Affine2D::Translation({0, 20}));
  });
  render->AddDrawable(&ui);
  engine.RunFrames(1);
  const eng::PixelBuffer before = render->ReadPixels();
  text = "Level 1\n2 Woz";  // new glyphs on the shelf in use and on a new one below it
  engine.RunFrames(1);
  const eng::PixelBuffer patched = render->ReadPixels();
  EXPECT_NE(patched.pixels, before.pixels);
  const eng::GlyphCache* glyphs = eng::FontLibrary::Cache(eng::FontLibrary::kDefaultFont, false, 23);
  ASSERT_NE(glyphs->atlas(), nullptr);
  EXPECT_EQ(glyphs->atlas()->cpuBytes(), 0u);

  render = &eng::CreateOffscreenRenderer(100, 200, 1);  // takes the whole atlas in one go
  engine.RunFrames(1);
  render->RemoveDrawable(&ui);
  EXPECT_EQ(render->ReadPixels().pixels, patched.pixels);
}

TEST_F(RenderTest, NothingRunsWhenSwitchedOffOrBehindTheCamera) {
  int draws = 0;
  LambdaDrawable counter([&](eng::DrawList&) { ++draws; });
  render->AddDrawable(&counter);
  render->SetEnabled(false);
  engine.RunFrames(3);
  EXPECT_EQ(draws, 0);
  render->SetEnabled(true);
  engine.RunFrames(1);
  EXPECT_EQ(draws, 1);
  render->RemoveDrawable(&counter);

  AddSprite("Circle", {0, 0, -10.1f}, eng::Color::White());  // behind the camera
  AddSprite("Circle", {0, 0, -9.9f}, eng::Color::White());   // inside the near clip plane
  AddSprite("Circle", {50, 0, 0}, eng::Color::White());      // far off to the side
  engine.RunFrames(1);
  EXPECT_EQ(render->stats().items, 3);
  EXPECT_EQ(render->stats().drawnItems, 0);
}

TEST_F(RenderTest, DrawablesRunInDrawOrderAndDisabledSpritesLeave) {
  std::string calls;
  LambdaDrawable late([&](eng::DrawList&) { calls += "L"; }, 10);
  LambdaDrawable early([&](eng::DrawList&) { calls += "E"; }, -10);
  render->AddDrawable(&late);
  render->AddDrawable(&early);
  auto& sr = AddSprite("Circle", {0, 0, 0}, eng::Color::White());
  engine.RunFrames(1);
  EXPECT_EQ(calls, "EL");
  EXPECT_EQ(render->stats().items, 1);
  sr.gameObject().SetActive(false);
  engine.RunFrames(1);
  EXPECT_EQ(render->stats().items, 0);
  // A drawable that switches another off while drawing: the other is skipped at once.
  LambdaDrawable remover([&](eng::DrawList&) { render->RemoveDrawable(&late); }, 0);
  render->AddDrawable(&remover);
  calls.clear();
  engine.RunFrames(1);
  EXPECT_EQ(calls, "E");
  render->RemoveDrawable(&remover);
  render->RemoveDrawable(&early);
}

// Sprites of pooled objects register and leave all through play: among equal draw orders the
// drawables keep registration order, one registered twice draws once, and one that leaves and
// comes back draws after those that stayed.
TEST_F(RenderTest, DrawablesKeepRegistrationOrderAsTheyComeAndGo) {
  std::string calls;
  std::vector<std::unique_ptr<LambdaDrawable>> drawables;
  for (char name : std::string("ABCDEFGH"))
    drawables.push_back(std::make_unique<LambdaDrawable>([&calls, name](eng::DrawList&) { calls += name; }));
  for (auto& d : drawables) render->AddDrawable(d.get());
  render->AddDrawable(drawables[1].get());
  engine.RunFrames(1);
  EXPECT_EQ(calls, "ABCDEFGH");
  for (int i : {1, 3, 4, 6, 7}) render->RemoveDrawable(drawables[static_cast<std::size_t>(i)].get());
  render->RemoveDrawable(drawables[3].get());  // leaving twice is harmless
  render->AddDrawable(drawables[3].get());
  calls.clear();
  engine.RunFrames(1);
  EXPECT_EQ(calls, "ACFD");
  render->AddDrawable(drawables[7].get());
  render->RemoveDrawable(drawables[0].get());
  calls.clear();
  engine.RunFrames(1);
  EXPECT_EQ(calls, "CFDH");
  for (auto& d : drawables) render->RemoveDrawable(d.get());
}

// Headless, no frame is drawn: the list of drawables still stays as long as the drawables are.
TEST(RenderSystem, DrawablesComingAndGoingHeadlessKeepTheListShort) {
  eng::Engine engine;
  auto* o = eng::GameObject::Create("Sprite");
  o->AddComponent<eng::SpriteRenderer>();
  for (int i = 0; i < 1000; ++i) {
    o->SetActive(false);
    o->SetActive(true);
  }
  engine.RunFrames(1);
  auto& rs = engine.System<eng::RenderSystem>();
  EXPECT_LE(rs.drawableCount(), 2u);
  LambdaDrawable later([](eng::DrawList&) {});
  rs.AddDrawable(&later);
  EXPECT_LE(rs.drawableCount(), 3u);
  rs.RemoveDrawable(&later);
}

TEST(RenderSystem, HeadlessWithoutATargetDoesNothing) {
  eng::Engine engine;
  auto* o = eng::GameObject::Create("Sprite");
  o->AddComponent<eng::SpriteRenderer>().sprite = eng::SpriteLibrary::Get("Circle");
  engine.RunFrames(2);
  auto& rs = engine.System<eng::RenderSystem>();
  EXPECT_FALSE(rs.hasTarget());
  EXPECT_EQ(rs.framesRendered(), 0);
  EXPECT_FALSE(rs.SaveScreenshot(::testing::TempDir() + "none.png"));
}

}  // namespace

// The software rasteriser overflows on some triangles thousands of pixels across (the shadow of a
// tall card on a phone's screen drawn twice as large for a screenshot, as its nine slices): they
// are drawn in smaller pieces, whole.
TEST_F(RenderTest, ALargeNineSliceIsDrawnWhole) {
  render = &eng::CreateOffscreenRenderer(1080, 1920, 2);
  eng::Texture picture("Shadow", eng::PixelBuffer(248, 248, {255, 255, 255, 255}), false);
  LambdaDrawable ui([&](eng::DrawList& list) {
    const eng::Color tint{1, 1, 1, 0.5f};
    const eng::DrawVertex v[16] = {
        {{3.559f, 100.224f, 0}, {0.0f, 1.0f}, tint},
        {{115.624f, 100.224f, 0}, {0.484127f, 1.0f}, tint},
        {{964.376f, 100.224f, 0}, {0.515873f, 1.0f}, tint},
        {{1076.441f, 100.224f, 0}, {1.0f, 1.0f}, tint},
        {{3.559f, 212.289f, 0}, {0.0f, 0.515873f}, tint},
        {{115.624f, 212.289f, 0}, {0.484127f, 0.515873f}, tint},
        {{964.376f, 212.289f, 0}, {0.515873f, 0.515873f}, tint},
        {{1076.441f, 212.289f, 0}, {1.0f, 0.515873f}, tint},
        {{3.559f, 1678.317f, 0}, {0.0f, 0.484127f}, tint},
        {{115.624f, 1678.317f, 0}, {0.484127f, 0.484127f}, tint},
        {{964.376f, 1678.317f, 0}, {0.515873f, 0.484127f}, tint},
        {{1076.441f, 1678.317f, 0}, {1.0f, 0.484127f}, tint},
        {{3.559f, 1790.382f, 0}, {0.0f, 0.0f}, tint},
        {{115.624f, 1790.382f, 0}, {0.484127f, 0.0f}, tint},
        {{964.376f, 1790.382f, 0}, {0.515873f, 0.0f}, tint},
        {{1076.441f, 1790.382f, 0}, {1.0f, 0.0f}, tint}};
    std::vector<int> indices;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        const int i = r * 4 + c;
        indices.insert(indices.end(), {i, i + 1, i + 5, i, i + 5, i + 4});
      }
    list.AddMesh({eng::DrawSpace::Screen, 0, 0}, &picture, v, indices);
  });
  render->AddDrawable(&ui);
  engine.RunFrames(1);
  render->RemoveDrawable(&ui);
  const eng::PixelBuffer px = render->ReadPixels();
  for (eng::Vector2 at : {eng::Vector2{540, 960}, eng::Vector2{10, 1700}, eng::Vector2{1070, 200}, eng::Vector2{300, 1500}})
    EXPECT_GT(px.at(static_cast<int>(at.x), static_cast<int>(at.y)).r, 100) << at.x << "," << at.y;
}

// On the software renderer, the render system draws textured triangles and plain stretched
// sprites with its own blitters, and skips what an opaque floor hides: a busy screen of panels,
// turned sprites, dim backdrops and bars, some cut by clips or hanging off the edges, must come
// out byte for byte as SDL draws it alone.
TEST_F(RenderTest, SoftwareShortcutsDrawTheSamePixelsAsSdl) {
  std::mt19937 rng(99);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto tint = [&] {
    switch (rng() % 4) {
      case 0: return eng::Color::White();
      case 1: return eng::Color{1, 1, 1, uniform(0.05f, 1)};
      default: return eng::Color{uniform(0, 1), uniform(0, 1), uniform(0, 1), rng() % 2 ? 1.0f : uniform(0.05f, 1)};
    }
  };
  auto glassy = std::make_shared<eng::Texture>("Glass", eng::PixelBuffer(4, 4, {200, 220, 255, 128}), false);
  const eng::Sprite square = eng::SpriteLibrary::Get("Square"), circle = eng::SpriteLibrary::Get("Circle"),
                    panel = eng::SpriteLibrary::Get("Panel"), glass = eng::Sprite::FromTexture(glassy);
  struct Piece {
    int kind;
    eng::Rect rect;
    float degrees;
    eng::Color color;
    bool clipped;
  };
  std::vector<Piece> pieces;
  for (int i = 0; i < 80; ++i)
    pieces.push_back({static_cast<int>(rng() % 4), {uniform(-40, 300), uniform(-40, 500), uniform(1, 260), uniform(1, 300)},
                      rng() % 3 == 0 ? uniform(-180, 180) : 0.0f, tint(), rng() % 4 == 0});
  // A large circle and then a small one on top: the small one's stretch is made in the rows of a
  // scratch image grown for the large one.
  pieces.push_back({1, {20, 250, 180, 200}, 0, eng::Color::White(), false});
  pieces.push_back({1, {150, 300, 37, 45}, 0, {0.8f, 0.5f, 0.3f, 0.7f}, false});
  LambdaDrawable ui([&](eng::DrawList& list) {
    for (const Piece& p : pieces) {
      // Halfway, an opaque floor over the whole screen hides all that came before it.
      if (&p == &pieces[40])
        list.AddImage({eng::DrawSpace::Screen, 0, 0}, square, {}, {0, 0, 270, 480}, {0.9f, 0.92f, 0.95f, 1});
      if (p.clipped) list.PushClip({30, 40, 200, 300});
      const eng::Vector2 centre{p.rect.x + p.rect.width / 2, p.rect.y + p.rect.height / 2};
      const eng::Affine2D place = eng::Affine2D::TRS(centre, p.degrees, {1, 1});
      const eng::Rect local{-p.rect.width / 2, -p.rect.height / 2, p.rect.width, p.rect.height};
      const eng::Sprite& sprite = p.kind == 0 ? square : p.kind == 1 ? circle : p.kind == 2 ? panel : glass;
      eng::ImageStyle style;
      if (p.kind == 2) style.type = eng::ImageType::Sliced;
      list.AddImage({eng::DrawSpace::Screen, 0, 0}, sprite, place, local, p.color, style);
      if (p.clipped) list.PopClip();
    }
  });
  for (int supersample : {1, 2}) {
    render = &eng::CreateOffscreenRenderer(270, 480, supersample);
    render->AddDrawable(&ui);
    render->SetSoftwareShortcuts(false);
    engine.RunFrames(1);
    const eng::PixelBuffer bySdl = render->ReadPixels();
    render->SetSoftwareShortcuts(true);
    // The first frame makes each stretch in the cache's scratch image, the second draws the
    // stretches the first asked for from the cache.
    for (const char* frame : {"first", "second"}) {
      engine.RunFrames(1);
      const eng::PixelBuffer ours = render->ReadPixels();
      ASSERT_EQ(ours.width, bySdl.width);
      std::size_t differing = 0;
      for (std::size_t i = 0; i < ours.pixels.size(); ++i) differing += ours.pixels[i] == bySdl.pixels[i] ? 0 : 1;
      EXPECT_EQ(differing, 0u) << "supersample " << supersample << ", " << frame << " frame";
    }
    render->RemoveDrawable(&ui);
  }
}
