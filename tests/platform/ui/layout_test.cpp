/*
 * Checks where UI rectangles land for given anchors, pivots, offsets and canvas scales, by
 * comparing corners and sizes with numbers worked out by hand. The fixture puts one canvas on a
 * 1080 x 1920 screen with no scaler, so a canvas unit is a pixel and the centre is (540, 960).
 * Tests hang rectangles under it and can read them back without running a frame; frames are there
 * for the canvas to take up a screen size or scale. The scaler's arithmetic is tested apart,
 * without a canvas.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/window/screen.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace {

using eng::Canvas;
using eng::CanvasScaler;
using eng::RectTransform;
using eng::Vector2;
using eng::Vector3;

// Compares in the plane only, as z is left out, and allows a thousandth of a unit for float
// rounding.
void ExpectNear(Vector3 actual, Vector2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

struct LayoutTest : ::testing::Test {
  eng::Engine engine;
  Canvas* canvas = nullptr;
  // The screen size is set before the canvas exists, and one frame lets the canvas take it up
  // before a test adds children.
  void SetUp() override {
    eng::Input::Get().SetScreenSize(1080, 1920);
    auto* o = eng::GameObject::Create("Canvas");
    canvas = &o->AddComponent<Canvas>();
    engine.RunFrames(1);
  }
  void TearDown() override { eng::Screen::ResetDefaults(); }
  RectTransform& Make(const char* name, RectTransform* parent = nullptr) {
    return eng::CreateUIObject(name, parent ? &parent->gameObject() : &canvas->gameObject());
  }
};

TEST_F(LayoutTest, PointAnchorsPlaceThePivotAtTheAnchorPlusOffset) {
  auto& r = Make("TopRight");
  r.SetAnchors({1, 1}, {1, 1});
  r.SetPivot({1, 1});
  r.SetSizeDelta({200, 100});
  r.SetAnchoredPosition({-10, -20});
  auto c = r.GetWorldCorners();
  // The anchor is the canvas corner (1080, 1920), so the offset puts the pivot at (1070, 1900),
  // and the 200 x 100 box lies to the left of and below that point.
  ExpectNear(c[0], {870, 1800}, "lower-left");
  ExpectNear(c[2], {1070, 1900}, "upper-right");
  EXPECT_EQ(r.rect().x, -200);
  EXPECT_EQ(r.rect().height, 100);

  // The pivot moves the rectangle around the same anchored point.
  r.SetPivot({0, 0});
  ExpectNear(r.GetWorldCorners()[0], {1070, 1900}, "pivot at the lower-left corner");
}

TEST_F(LayoutTest, StretchAnchorsFollowTheParentWithOffsets) {
  auto& panel = Make("Panel");
  panel.SetSizeDelta({400, 300});
  auto& fill = Make("Fill", &panel);
  fill.SetAnchors({0, 0}, {1, 1});
  fill.SetOffsetMin({10, 20});
  fill.SetOffsetMax({-30, -40});
  // Both insets come off the parent's size: 400 - 10 - 30 = 360 and 300 - 20 - 40 = 240. The upper
  // ones are negative because they are measured from the upper-right anchor.
  EXPECT_EQ(fill.size(), (Vector2{360, 240}));
  ExpectNear(fill.GetWorldCorners()[0], {540 - 200 + 10, 960 - 150 + 20}, "lower-left inset");

  // A child keeps its anchored position and insets when the parent is resized.
  auto& badge = Make("Badge", &fill);
  badge.SetAnchors({1, 0}, {1, 0});
  badge.SetSizeDelta({20, 20});
  badge.SetAnchoredPosition({-5, 5});
  panel.SetSizeDelta({600, 300});
  EXPECT_EQ(fill.size(), (Vector2{560, 240}));
  EXPECT_EQ(badge.anchoredPosition(), (Vector2{-5, 5}));
  // No frame runs after the resize, so a reader must already see the new place, (805, 835).
  ExpectNear(badge.position(), {540 + 300 - 30 - 5, 960 - 150 + 20 + 5}, "badge follows the right edge");
}

TEST_F(LayoutTest, ScreenCanvasFollowsScalerAndScreenSize) {
  auto& scaler = canvas->gameObject().AddComponent<CanvasScaler>();
  scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler.scaleFactor = 0.5f;
  auto& corner = Make("Corner");
  corner.SetAnchors({1, 0}, {1, 0});
  corner.SetPivot({1, 0});
  corner.SetSizeDelta({200, 200});
  engine.RunFrames(1);
  EXPECT_EQ(canvas->rectTransform().size(), (Vector2{2160, 3840}));
  ExpectNear(corner.GetWorldCorners()[0], {980, 0}, "200 units are 100 pixels");

  eng::Input::Get().SetScreenSize(1920, 1080);
  engine.RunFrames(1);
  ExpectNear(corner.GetWorldCorners()[0], {1820, 0}, "stays in the lower-right corner");
}

// The width and height ratios are blended as logarithms, which makes a weighted geometric mean.
// For 1080 x 2400 they are 1 and 1.25, so match 0.5 gives sqrt(1.25) = 1.118, where a plain
// average would give 1.125. At 1920 x 1080 the two ratios cancel out to 1.
TEST(CanvasScalerTest, ScaleWithScreenSizeMatchesOnALogScale) {
  struct Case {
    Vector2 screen;
    float match;
    float expected;
  };
  const Case cases[] = {
      {{1080, 1920}, 0.5f, 1.0f},     {{540, 960}, 0.5f, 0.5f},   {{1440, 2560}, 0.5f, 1.33333f},
      {{1920, 1080}, 0.5f, 1.0f},     {{1080, 2400}, 0.5f, 1.11803f},
      {{1080, 2400}, 0.0f, 1.0f},     {{1080, 2400}, 1.0f, 1.25f},
      {{1080, 2400}, 7.0f, 1.25f},    // match is clamped to 0..1
  };
  for (const auto& c : cases)
    EXPECT_NEAR(CanvasScaler::ScaleForScreen(c.screen, {1080, 1920}, c.match), c.expected, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  EXPECT_EQ(CanvasScaler::ScaleForScreen({1080, 1920}, {0, 1920}, 0.5f), 1.0f) << "no reference: no scaling";

  CanvasScaler constant;
  constant.scaleFactor = 2;
  EXPECT_EQ(constant.ComputeScaleFactor({100, 100}), 2.0f);
  constant.scaleFactor = 0;
  EXPECT_EQ(constant.ComputeScaleFactor({100, 100}), 1.0f) << "a zero factor would make an endless canvas";
}

TEST_F(LayoutTest, ScaleAndRotationOfTheObjectApplyToTheCorners) {
  auto& r = Make("Turned");
  r.SetSizeDelta({100, 50});
  r.transform().SetLocalScale({2, 2, 1});
  r.transform().SetLocalEulerAngles({0, 0, 90});
  auto c = r.GetWorldCorners();
  // Scaled by 2, this corner is (-100, -50) from the centre, and a quarter turn takes (x, y) to
  // (-y, x), so it lands at (50, -100). Corner 0 stays the rectangle's own corner, while
  // worldRect() is the upright box around the turned shape.
  ExpectNear(c[0], {540 + 50, 960 - 100}, "lower-left turned a quarter");
  eng::Rect bounds = r.worldRect();
  EXPECT_NEAR(bounds.width, 100, 1e-3f);
  EXPECT_NEAR(bounds.height, 200, 1e-3f);
}

TEST_F(LayoutTest, MovingThroughTheTransformMovesTheAnchoredPosition) {
  auto& r = Make("Knob");
  r.SetAnchors({0, 0}, {0, 0});
  r.SetAnchoredPosition({100, 100});
  r.SetPosition({300, 400, 0});
  EXPECT_EQ(r.anchoredPosition(), (Vector2{300, 400}));
  r.transform().SetLocalPosition(r.transform().localPosition() + eng::Vector3{10, 0, 0});
  EXPECT_EQ(r.anchoredPosition(), (Vector2{310, 400})) << "measured from the lower-left anchor";
}

TEST_F(LayoutTest, ACopyKeepsItsAnchoredPositionUnderAnotherParent) {
  auto& small = Make("Small");
  small.SetSizeDelta({100, 100});
  auto& big = Make("Big");
  big.SetSizeDelta({500, 500});
  auto& row = Make("Row", &small);
  row.SetAnchors({0, 1}, {0, 1});
  row.SetAnchoredPosition({10, -10});
  auto* copy = eng::GameObject::Clone(row.gameObject(), &big.gameObject());
  auto* copyRect = copy->GetComponent<RectTransform>();
  EXPECT_EQ(copyRect->anchoredPosition(), (Vector2{10, -10}));
  // Big's upper-left corner is (290, 1210), which puts the row at (300, 1200); under Small the
  // same offset meant (500, 1000).
  ExpectNear(copyRect->position(), {540 - 250 + 10, 960 + 250 - 10}, "at the new parent's upper-left");
}

TEST_F(LayoutTest, WorldCanvasIsARectangleInTheWorldThatFollowsItsObject) {
  auto* circle = eng::GameObject::Create("Circle");
  circle->transform().SetLocalPosition({5, 3, 0});
  auto* labelCanvas = eng::GameObject::Create("Label", circle);
  auto& world = labelCanvas->AddComponent<Canvas>();
  world.SetRenderMode(Canvas::RenderMode::WorldSpace);  // switched after it was placed on the screen
  auto& rt = world.rectTransform();
  rt.SetSizeDelta({200, 100});
  labelCanvas->transform().SetLocalScale({0.01f, 0.01f, 1});
  auto& text = eng::CreateUIObject("Text", labelCanvas);
  text.Stretch();
  engine.RunFrames(1);
  // At scale 0.01 the 200 x 100 units are 2 x 1 in the world, centred on the circle at (5, 3).
  ExpectNear(text.GetWorldCorners()[0], {4, 2.5f}, "lower-left in world units");
  ExpectNear(text.GetWorldCorners()[2], {6, 3.5f}, "upper-right in world units");
  circle->transform().SetLocalPosition({-1, 0, 0});
  ExpectNear(text.GetWorldCorners()[0], {-2, -0.5f}, "follows the circle");
  EXPECT_EQ(world.scaleFactor(), 1.0f);
}

}  // namespace

namespace {

// The minimum takes over when the blended factor would leave the canvas under 500 units high. 540
// x 960 blends to about 1.837, a height of some 523 units, so nothing changes. 1000 x 620 blends
// to about 2.009, only some 309 units, so the factor drops to 1.24.
TEST(CanvasScalerTest, AMinimumHeightFitsAWideWindowAndLeavesTallOnesAlone) {
  eng::CanvasScaler scaler;
  scaler.SetScaleWithScreenSize({320, 480}, 0.5f);
  scaler.minimumCanvasHeight = 500;
  EXPECT_NEAR(scaler.ComputeScaleFactor({540, 960}), std::sqrt(540.0f / 320 * 960.0f / 480), 1e-4f) << "a phone as before";
  EXPECT_NEAR(scaler.ComputeScaleFactor({1000, 620}), 620.0f / 500, 1e-4f) << "landscape: the whole height of the design";
}

}  // namespace
