#include <gtest/gtest.h>

#include <vector>

#include "platform/render/sprite_library.h"

namespace {

TEST(SpriteLibrary, CircleIsAntiAliased) {
  eng::Sprite circle = eng::SpriteLibrary::Get("Circle");
  ASSERT_TRUE(circle.valid());
  const eng::PixelBuffer& px = circle.texture->pixels();
  const int n = px.width;
  EXPECT_EQ(px.at(n / 2, n / 2).a, 255);
  EXPECT_EQ(px.at(0, 0).a, 0);
  EXPECT_EQ(px.at(n - 1, n - 1).a, 0);
  // Where the rim runs obliquely across the pixels it is a ramp, not a step.
  int partial = 0;
  for (int x = 0; x < n / 2; ++x) {
    auto a = px.at(x, n / 6).a;
    if (a > 0 && a < 255) ++partial;
  }
  EXPECT_GE(partial, 1);
  // Transparent pixels keep the white colour so that filtering never darkens the rim.
  EXPECT_EQ(px.at(0, 0).r, 255);
  EXPECT_EQ(circle.worldSize().x, 1.0f);
}

TEST(SpriteLibrary, BuiltInShapes) {
  eng::Sprite ring = eng::SpriteLibrary::Get("Ring");
  const auto& r = ring.texture->pixels();
  EXPECT_EQ(r.at(r.width / 2, r.height / 2).a, 0);  // hollow
  EXPECT_EQ(r.at(4, r.height / 2).a, 255);          // on the band

  eng::Sprite coin = eng::SpriteLibrary::Get("Coin");
  const auto& c = coin.texture->pixels();
  eng::Rgba8 rim = c.at(3, c.height / 2), face = c.at(c.width / 2, c.height / 5);
  EXPECT_EQ(rim.a, 255);
  EXPECT_GT(face.r, face.b + 100);  // gold
  EXPECT_GT(face.r, rim.r);         // the rim is darker than the face

  eng::Sprite panel = eng::SpriteLibrary::Get("Panel");
  EXPECT_TRUE(panel.hasBorder());
  EXPECT_EQ(panel.texture->levelCount(), 1);  // sliced sprites keep exact borders
  const auto& p = panel.texture->pixels();
  EXPECT_EQ(p.at(0, 0).a, 0);  // rounded corner
  EXPECT_EQ(p.at(p.width / 2, 1).a, 255);

  EXPECT_FALSE(eng::SpriteLibrary::Get("NoSuchSprite").valid());
}

TEST(SpriteLibrary, RegisteredGeneratorsRunOnFirstUse) {
  int runs = 0;
  eng::SpriteLibrary::RegisterGenerator("TestStripe", [&] {
    ++runs;
    eng::SpriteDefinition d;
    d.pixels = eng::PixelBuffer(4, 2, {10, 20, 30, 255});
    d.pixelsPerUnit = 2;
    return d;
  });
  EXPECT_EQ(runs, 0);
  eng::Sprite a = eng::SpriteLibrary::Get("TestStripe");
  eng::Sprite b = eng::SpriteLibrary::Get("TestStripe");
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(a, b);
  EXPECT_FLOAT_EQ(a.worldSize().x, 2);
  EXPECT_FLOAT_EQ(a.worldSize().y, 1);
}

// A load step paints a band of a sprite's rows; the bands together give the picture painted whole,
// however they fall.
TEST(SpriteLibrary, PaintedInBandsIsPaintedWhole) {
  const std::vector<eng::Painter> painters = {
      eng::pixels::CoinPainter(256), eng::pixels::RingPainter(101, 0.3f, {40, 200, 90, 255}),
      eng::pixels::RoundedRectOutlinePainter(97, 61, 20, 4), eng::pixels::GlowPainter(33, 1.6f)};
  for (const eng::Painter& painter : painters)
    for (int rows : {1, 7, 64, painter.height}) {
      eng::PixelBuffer banded(painter.width, painter.height, painter.blank);
      for (int y = 0; y < painter.height; y += rows) painter.paintRows(banded, y, y + rows);
      EXPECT_TRUE(banded.pixels == painter.Whole().pixels) << painter.width << " px in bands of " << rows;
    }
}

TEST(SpriteLibrary, APaintedSpriteLoadsInShortStepsOrAtOnceWhenAskedEarly) {
  const auto before = eng::SpriteLibrary::LoadSteps().size();
  eng::SpriteLibrary::RegisterPainter("TestBandedCoin", eng::pixels::CoinPainter(256), 256);
  eng::SpriteLibrary::RegisterPainter("TestEarlyCoin", eng::pixels::CoinPainter(64), 64);
  auto steps = eng::SpriteLibrary::LoadSteps();
  EXPECT_GT(steps.size(), before + 2) << "a 256 px coin is more than one step";
  // Asked for before its steps ran: made whole at once, and the steps leave it as it is.
  eng::Sprite early = eng::SpriteLibrary::Get("TestEarlyCoin");
  for (auto& step : steps) step();
  EXPECT_EQ(eng::SpriteLibrary::Get("TestEarlyCoin"), early);

  eng::Sprite coin = eng::SpriteLibrary::Get("TestBandedCoin");
  ASSERT_TRUE(coin.valid());
  EXPECT_TRUE(coin.texture->pixels().pixels == eng::pixels::Coin(256).pixels);
  EXPECT_EQ(coin.texture->levelCount(), eng::SpriteLibrary::Get("Coin").texture->levelCount());
  EXPECT_FLOAT_EQ(coin.worldSize().x, 1);
  EXPECT_TRUE(eng::SpriteLibrary::LoadSteps().size() < steps.size()) << "made sprites need no steps";
}

TEST(SpriteLibrary, SmallerLevelsKeepEdgeColour) {
  // One opaque red pixel among transparent black ones: the half-size pixel is a quarter-opaque
  // red, not a dark red.
  eng::PixelBuffer px(2, 2, {0, 0, 0, 0});
  px.at(1, 0) = {255, 0, 0, 255};
  eng::PixelBuffer half = px.Downsampled();
  ASSERT_EQ(half.width, 1);
  EXPECT_EQ(half.at(0, 0), (eng::Rgba8{255, 0, 0, 64}));
}

}  // namespace
