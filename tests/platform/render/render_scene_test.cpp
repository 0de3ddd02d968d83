#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/text/text_layout.h"

namespace {

struct TextDrawable : eng::Drawable {
  eng::TextLayout layout;
  eng::Affine2D at;
  void Draw(eng::DrawList& list) override {
    list.AddImage({eng::DrawSpace::Screen, 0, 0}, eng::SpriteLibrary::Get("Panel"), eng::Affine2D{}, {40, 60, 460, 220},
                  {1, 1, 1, 0.92f}, {eng::ImageType::Sliced});
    list.AddText({eng::DrawSpace::Screen, 0, 1}, layout, at);
  }
};

TEST(RenderScene, DemoScreenshot) {
  eng::Engine engine;
  auto& rs = eng::CreateOffscreenRenderer(540, 960);
  auto* cam = eng::GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().localPosition = {0, 0, -10};
  cam->AddComponent<eng::Camera>();
  const char* names[] = {"Circle", "Ring", "Coin", "Glow"};
  eng::Color colours[] = {{0.2f, 0.8f, 0.3f}, {0.3f, 0.5f, 1}, {1, 1, 1}, {1, 0.9f, 0.3f}};
  for (int i = 0; i < 4; ++i) {
    auto* o = eng::GameObject::Create(names[i]);
    o->transform().localPosition = {-2.2f + i * 1.5f, 2, 0};
    auto& sr = o->AddComponent<eng::SpriteRenderer>();
    sr.sprite = eng::SpriteLibrary::Get(names[i]);
    sr.color = colours[i];
  }
  for (int i = 0; i < 6; ++i) {
    auto* o = eng::GameObject::Create("Small");
    o->transform().localPosition = {-2.5f + i * 1.0f, 0.5f, 0};
    o->transform().localScale = {0.25f + 0.1f * i, 0.25f + 0.1f * i, 1};
    auto& sr = o->AddComponent<eng::SpriteRenderer>();
    sr.sprite = eng::SpriteLibrary::Get(i % 2 ? "Coin" : "Circle");
    sr.color = i % 2 ? eng::Color::White() : eng::Color{0.8f, 0.2f, 0.6f};
  }
  auto* trail = eng::GameObject::Create("Trail");
  trail->transform().localPosition = {-2.5f, -1.0f, 0};
  auto& ps = trail->AddComponent<eng::ParticleSystem>();
  ps.main.startColor = {1, 0.5f, 0.2f, 1};
  ps.main.startSize = 0.6f;
  ps.emission.rateOverTime = 0;
  ps.emission.rateOverDistance = 10;
  ps.colorOverLifetime.enabled = true;
  for (int f = 0; f < 50; ++f) {
    trail->transform().localPosition.x += 0.1f;
    engine.RunFrames(1);
  }
  TextDrawable text;
  eng::TextStyle st;
  st.fontSize = 30;
  st.alignH = eng::TextAlignH::Center;
  st.alignV = eng::TextAlignV::Middle;
  text.layout = eng::LayoutText("Level <#E03030FF>12</color> <b>cleared!</b>\n<size=20>Small text, wrapped inside the panel box to see</size>", st, {420, 200});
  text.at = eng::Affine2D::Translation({60, 70});
  rs.AddDrawable(&text);
  engine.RunFrames(1);
  rs.RemoveDrawable(&text);
  ASSERT_TRUE(rs.SaveScreenshot(::testing::TempDir() + "render_demo.png"));
}

}  // namespace
