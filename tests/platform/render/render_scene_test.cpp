/*
 * Renders one composed frame offscreen and checks it by sampling pixels. The test scatters dots
 * and coins, then drags the player and a particle emitter along one path, a frame at a time, so
 * that the trail exists before anything is measured. The labels and the HUD are registered for the
 * last frame alone and draw themselves through the list the renderer hands them. The pixels are
 * then read back, looked up by world position through the camera, and saved as a PNG.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/text/text_layout.h"

namespace {

// A number drawn in the world over a circle, as the size labels are.
struct WorldLabel : eng::Drawable {
  // Not owned, and read without a null check, so it has to be set before the first frame that
  // draws the label.
  eng::Transform* follow = nullptr;
  std::string text;
  eng::CachedTextLayout cache;
  void Draw(eng::DrawList& list) override {
    // Used unchecked below: a main camera must exist whenever this label is registered.
    eng::Camera* cam = eng::Camera::main();
    eng::Vector3 at = follow->position();
    const float unitsPerPoint = 0.01f;  // the label's canvas: 100 units per world unit
    eng::TextStyle st;
    st.font = "DejaVuSans-Bold";
    // The text grows with its circle: scale 1.6 gives 80 points, scale 1.2 gives 60.
    st.fontSize = 50 * follow->lossyScale().x;
    st.color = eng::Color::White();
    st.alignH = eng::TextAlignH::Center;
    st.alignV = eng::TextAlignV::Middle;
    // Screen pixels for one layout point: at 96 pixels a unit, for example, 96 * 0.01 = 0.96.
    st.pixelScale = cam->PixelsPerUnitAt(at) * unitsPerPoint;
    const eng::Vector2 box{200, 100};
    const auto& layout = cache.Get(text, st, box);
    // Read from right to left: the middle of the 200 x 100 box moves to the origin, the box
    // shrinks to 2 x 1 world units, then it lands centred on the circle.
    auto m = eng::Affine2D::Translation({at.x, at.y}) * eng::Affine2D::Scaling({unitsPerPoint, unitsPerPoint}) *
             eng::Affine2D::Translation({-box.x / 2, -box.y / 2});
    list.AddText({eng::DrawSpace::World, 0, 100}, layout, m, eng::Color::White(), at.z);
  }
};

struct Hud : eng::Drawable {
  eng::CachedTextLayout title, line;
  void Draw(eng::DrawList& list) override {
    // The last number of each key, 0 to 3, stacks panel, bar track, bar fill and text. The panel
    // covers x 30 to 510 of 540 and y 810 to 930 of 960, measured from the bottom.
    list.AddImage({eng::DrawSpace::Screen, 0, 0}, eng::SpriteLibrary::Get("Panel"), {}, {30, 810, 480, 120},
                  {1, 1, 1, 0.9f}, {eng::ImageType::Sliced});
    list.AddImage({eng::DrawSpace::Screen, 0, 1}, eng::SpriteLibrary::Get("Panel"), {}, {60, 830, 420, 24},
                  {0.85f, 0.87f, 0.9f, 1}, {eng::ImageType::Sliced, eng::FillMethod::Horizontal, 0, 1, true, 0.35f});
    list.AddImage({eng::DrawSpace::Screen, 0, 2}, eng::SpriteLibrary::Get("Square"), {}, {60, 830, 420, 24},
                  {0.2f, 0.75f, 0.35f, 1}, {eng::ImageType::Filled, eng::FillMethod::Horizontal, 0, 0.6f});
    eng::TextStyle st;
    st.fontSize = 38;
    st.alignH = eng::TextAlignH::Center;
    st.color = {0.15f, 0.17f, 0.22f, 1};
    // The box is as wide as the panel and starts at its left edge, so centred text is centred on
    // the panel. Its bottom at 860 clears the bar, which ends at 854.
    list.AddText({eng::DrawSpace::Screen, 0, 3}, title.Get("<b>Level 12</b>  <#E0A020FF>$ 1,250</color>", st, {480, 60}),
                 eng::Affine2D::Translation({30, 860}));
  }
};

eng::SpriteRenderer& Circle(const char* sprite, eng::Vector3 at, float scale, eng::Color color, int order = 0) {
  auto* o = eng::GameObject::Create(sprite);
  o->transform().SetLocalPosition(at);
  o->transform().SetLocalScale({scale, scale, 1});
  auto& sr = o->AddComponent<eng::SpriteRenderer>();
  sr.sprite = eng::SpriteLibrary::Get(sprite);
  sr.color = color;
  sr.sortingOrder = order;
  return sr;
}

TEST(RenderScene, PlayFieldFrameWithLabelsTrailAndHud) {
  eng::Engine engine;
  auto& rs = eng::CreateOffscreenRenderer(540, 960);
  auto* camObject = eng::GameObject::Create("Main Camera");
  camObject->tag = "MainCamera";
  camObject->transform().SetLocalPosition({0, 0, -10});
  auto& cam = camObject->AddComponent<eng::Camera>();
  cam.backgroundColor = {0.93f, 0.95f, 0.97f, 1};

  const eng::Color dotColours[] = {{0.3f, 0.8f, 0.35f}, {0.25f, 0.5f, 0.95f}, {0.65f, 0.35f, 0.85f}};
  for (int i = 0; i < 14; ++i) {
    // A fixed scatter, the same in each run: i = 1 gives x = -2.6 + 3.7 = 1.1 and y = -4.5 + 6.1 =
    // 1.6.
    float x = -2.6f + static_cast<float>((i * 37) % 53) / 10.0f, y = -4.5f + static_cast<float>((i * 61) % 89) / 10.0f;
    if (i % 4 == 3) Circle("Coin", {x, y, 0}, 0.35f, eng::Color::White());
    else Circle("Circle", {x, y, 0}, 0.3f, dotColours[i % 3]);
  }
  // Order 10 puts both big circles over the trail at 5 and the dots at 0.
  auto& player = Circle("Circle", {0, -1, 0}, 1.6f, {0.95f, 0.3f, 0.3f}, 10);
  auto& enemy = Circle("Circle", {1.6f, 2.4f, 0}, 1.2f, {0.2f, 0.2f, 0.25f}, 10);

  auto* trailObject = eng::GameObject::Create("Trail");
  auto& trail = trailObject->AddComponent<eng::ParticleSystem>();
  trail.main.startColor = {0.95f, 0.3f, 0.3f, 0.8f};
  trail.main.startSize = 1.2f;
  trail.main.startLifetime = 0.6f;
  trail.emission.rateOverTime = 0;
  trail.emission.rateOverDistance = 12;
  trail.colorOverLifetime.enabled = true;
  trail.sizeOverLifetime.enabled = true;
  trail.sortingOrder = 5;
  // Dividing by 29 makes the last step land exactly on (0, -1). One frame is run for each step, so
  // the emitter moves in small strides instead of one jump.
  for (int f = 0; f < 30; ++f) {
    eng::Vector3 p{-2.0f + 2.0f * static_cast<float>(f) / 29.0f, -3.0f + 2.0f * static_cast<float>(f) / 29.0f, 0};
    trailObject->transform().SetLocalPosition(p);
    player.transform().SetLocalPosition(p);
    engine.RunFrames(1);
  }

  WorldLabel playerLabel, enemyLabel;
  playerLabel.follow = &player.transform();
  playerLabel.text = "12";
  enemyLabel.follow = &enemy.transform();
  enemyLabel.text = "7";
  Hud hud;
  rs.AddDrawable(&playerLabel);
  rs.AddDrawable(&enemyLabel);
  rs.AddDrawable(&hud);
  engine.RunFrames(1);
  // The drawables are locals registered by address, so they leave the renderer before they go out
  // of scope.
  rs.RemoveDrawable(&playerLabel);
  rs.RemoveDrawable(&enemyLabel);
  rs.RemoveDrawable(&hud);

  eng::PixelBuffer px = rs.ReadPixels();
  auto at = [&](eng::Vector3 world) {
    // Screen y counts up from the bottom and pixel rows count down from the top: y = 0 is row 959.
    eng::Vector3 s = cam.WorldToScreenPoint(world);
    return px.at(static_cast<int>(s.x), px.height - 1 - static_cast<int>(s.y));
  };
  // The label's white strokes lie inside the dark enemy circle.
  int white = 0, dark = 0;
  eng::Vector3 e = enemy.transform().position();
  // Samples a row through the middle of the "7". Strokes and circle must both show up: the enemy's
  // red is 0.2 * 255 = 51, under the limit of 70.
  for (float dx = -0.3f; dx <= 0.3f; dx += 0.02f) {
    eng::Rgba8 p = at({e.x + dx, e.y, 0});
    if (p.r > 230 && p.g > 230) ++white;
    if (p.r < 70) ++dark;
  }
  EXPECT_GT(white, 2);
  EXPECT_GT(dark, 2);
  EXPECT_GT(at(player.transform().position() + eng::Vector3{0.6f, 0, 0}).r, 200);  // the player's red
  std::string path = ::testing::TempDir() + "play_field.png";
  // The folder must already exist, or the save fails and the test with it.
  if (const char* keep = std::getenv("GAME_SCREENSHOT_DIR")) path = std::string(keep) + "/play_field.png";
  EXPECT_TRUE(rs.SaveScreenshot(path));
}

}  // namespace
