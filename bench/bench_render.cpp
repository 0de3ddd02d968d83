// Rendering costs: building and drawing a frame of play-field sprites offscreen, the draw list's
// sort and batch alone, and text layout cold and cached.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/text/text_layout.h"

namespace {

void BuildField(int sprites) {
  auto* cam = eng::GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetLocalPosition({0, 0, -12});
  cam->AddComponent<eng::Camera>();
  const char* names[] = {"Circle", "Coin"};
  for (int i = 0; i < sprites; ++i) {
    auto* o = eng::GameObject::Create("Dot");
    o->transform().SetLocalPosition({static_cast<float>((i * 37) % 100) / 100.0f * 6 - 3,
                                     static_cast<float>((i * 61) % 100) / 100.0f * 10 - 5, 0});
    o->transform().SetLocalScale({0.3f, 0.3f, 1});
    auto& sr = o->AddComponent<eng::SpriteRenderer>();
    sr.sprite = eng::SpriteLibrary::Get(names[i % 4 == 3 ? 1 : 0]);
  }
}

// A floor of opaque boxes under the sprites, the way the play field draws its floor, grid and border.
class Floor : public eng::ComponentOf<Floor>, public eng::Drawable {
 public:
  void OnEnable() override { eng::Engine::Get().System<eng::RenderSystem>().AddDrawable(this); }
  void OnDisable() override { eng::Engine::Get().System<eng::RenderSystem>().RemoveDrawable(this); }
  void Draw(eng::DrawList& list) override {
    Box(list, 0, -40, -40, 40, 40, {0.75f, 0.78f, 0.83f, 1});
    Box(list, 1, -16, -20, 16, 20, {0.94f, 0.95f, 0.97f, 1});
    for (float x = -14; x < 16; x += 2) Box(list, 2, x - 0.03f, -20, x + 0.03f, 20, {0.86f, 0.88f, 0.92f, 1});
    for (float y = -18; y < 20; y += 2) Box(list, 2, -16, y - 0.03f, 16, y + 0.03f, {0.86f, 0.88f, 0.92f, 1});
  }

 private:
  static void Box(eng::DrawList& list, int order, float x0, float y0, float x1, float y1, eng::Color c) {
    const eng::Vector3 corners[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    const eng::Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    list.AddQuad({eng::DrawSpace::World, -100, order}, nullptr, corners, uvs, c);
  }
};

// A frame as a screenshot draws it: the floor and a field of sprites, supersampled twice.
void BM_ScreenshotFrame(benchmark::State& state) {
  eng::Engine engine;
  auto& rs = eng::CreateOffscreenRenderer(540, 960, 2);
  eng::GameObject::Create("Floor")->AddComponent<Floor>();
  BuildField(static_cast<int>(state.range(0)));
  engine.RunFrames(1);
  for (auto _ : state) engine.RunFrames(1);
  state.counters["geometryCalls"] = rs.stats().geometryCalls;
}
BENCHMARK(BM_ScreenshotFrame)->Arg(200)->Unit(benchmark::kMillisecond);

// A whole frame drawn by the software renderer into the offscreen image (no supersampling).
void BM_OffscreenFrame(benchmark::State& state) {
  eng::Engine engine;
  auto& rs = eng::CreateOffscreenRenderer(540, 960, 1);
  BuildField(static_cast<int>(state.range(0)));
  engine.RunFrames(1);
  for (auto _ : state) engine.RunFrames(1);
  state.counters["geometryCalls"] = rs.stats().geometryCalls;
}
BENCHMARK(BM_OffscreenFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same frames with rendering switched off: what bots and headless runs pay.
void BM_FrameRenderingOff(benchmark::State& state) {
  eng::Engine engine;
  auto& rs = eng::CreateOffscreenRenderer(540, 960, 1);
  rs.SetEnabled(false);
  BuildField(static_cast<int>(state.range(0)));
  for (auto _ : state) engine.RunFrames(1);
}
BENCHMARK(BM_FrameRenderingOff)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Submitting sprites into the draw list (no drawing).
void BM_SubmitSprites(benchmark::State& state) {
  eng::DrawList list;
  eng::Sprite s = eng::SpriteLibrary::Get("Circle");
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    list.Clear();
    for (int i = 0; i < n; ++i) {
      float x = static_cast<float>(i % 50), y = static_cast<float>(i / 50);
      const eng::Vector3 c[4] = {{x, y, 0}, {x + 1, y, 0}, {x + 1, y + 1, 0}, {x, y + 1, 0}};
      list.AddSpriteQuad({eng::DrawSpace::World, 0, i % 3}, s, c, eng::Color::White());
    }
    benchmark::DoNotOptimize(list.itemCount());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SubmitSprites)->Arg(1000);

void BM_LayoutText(benchmark::State& state) {
  eng::TextStyle st;
  st.fontSize = 28;
  const char* text = "Reach <#E03030FF>level 10</color> without being hit to earn <b>500</b> coins.";
  for (auto _ : state) benchmark::DoNotOptimize(eng::LayoutText(text, st, {400, 200}).glyphs.size());
}
BENCHMARK(BM_LayoutText);

void BM_CachedLayoutText(benchmark::State& state) {
  eng::TextStyle st;
  st.fontSize = 28;
  eng::CachedTextLayout cache;
  for (auto _ : state) benchmark::DoNotOptimize(cache.Get("42", st, {200, 100}).glyphs.size());
}
BENCHMARK(BM_CachedLayoutText);

}  // namespace

BENCHMARK_MAIN();
