/*
 * Draws whole UI screens offscreen, saves each as a picture and probes single pixels to see that
 * fills, button states and clipping reach the image. The fixture sets up a camera and a canvas
 * scaled from 1080 x 1920 units to 540 x 960 pixels, so layout numbers are halved to find a pixel.
 * Panel and Label build the content, the engine then runs frames, and only after that are the
 * pixels read. PixelAt counts y from the bottom, as the layout does, and flips it for the buffer.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_library.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/input/input.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/window/screen.h"

namespace {

using namespace eng;

struct UIRenderTest : ::testing::Test {
  Engine engine;
  // Members are constructed in the order they are declared, so the engine exists before the
  // renderer is created.
  RenderSystem& render = CreateOffscreenRenderer(540, 960);
  GameObject* canvas = nullptr;

  void SetUp() override {
    auto* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>().backgroundColor = {0.12f, 0.14f, 0.2f, 1};
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>().SetScaleWithScreenSize({1080, 1920}, 0.5f);
  }
  void TearDown() override { Screen::ResetDefaults(); }

  // Both anchors are the same point, so size is the panel's full size in canvas units. Callers
  // that want a stretched panel pass zeros and call Stretch afterwards, which replaces the
  // placement made here.
  Image& Panel(const char* name, GameObject* parent, Vector2 anchor, Vector2 pos, Vector2 size, Color c,
               const char* sprite = "Panel") {
    auto& rt = CreateUIObject(name, parent);
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    auto& img = rt.gameObject().AddComponent<Image>();
    img.sprite = SpriteLibrary::Get(sprite);
    img.type = ImageType::Sliced;
    img.color = c;
    return img;
  }
  Text& Label(GameObject* parent, const std::string& s, float size, Color c, TextAnchor align = TextAnchor::MiddleCenter) {
    auto& rt = CreateUIObject("Text", parent);
    rt.Stretch({20, 10}, {20, 10});
    auto& t = rt.gameObject().AddComponent<Text>();
    t.text = s;
    t.fontSize = size;
    t.color = c;
    t.alignment = align;
    t.raycastTarget = false;
    return t;
  }
  // The pixel at screen point (x, y), origin bottom-left.
  Rgba8 PixelAt(const PixelBuffer& px, int x, int y) { return px.at(x, px.height - 1 - y); }
};

TEST_F(UIRenderTest, TestScreenDrawsPanelsButtonsFillsAndTexts) {
  auto& sheet = Panel("Sheet", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0.95f, 0.96f, 1, 1});
  // The sheet covers x 60..1020 and y 360..1760 in canvas units. Its lower edge, 360, comes back
  // in the probes of the buttons anchored to its bottom.
  sheet.rectTransform()->Stretch({60, 360}, {60, 160});
  auto& title = Label(&sheet.gameObject(), "Missions", 84, {0.15f, 0.2f, 0.35f, 1}, TextAnchor::UpperCenter);
  title.bold = true;
  title.rectTransform()->Stretch({20, 40}, {20, 40});

  auto& row = Panel("Row", &sheet.gameObject(), {0.5f, 1}, {0, -420}, {840, 200}, {1, 1, 1, 1});
  auto& rowText = Label(&row.gameObject(), "Reach <#E8A317FF>level 10</color> in one run and earn <b>50</b> coins",
                        40, {0.2f, 0.2f, 0.25f, 1}, TextAnchor::MiddleLeft);
  // The wide right inset keeps the text clear of the ring, which covers 45 to 195 units from the
  // row's right edge.
  rowText.rectTransform()->Stretch({40, 10}, {260, 10});
  auto& ring = Panel("Progress", &row.gameObject(), {1, 0.5f}, {-120, 0}, {150, 150}, {0.95f, 0.55f, 0.1f, 1}, "Circle");
  ring.type = ImageType::Filled;
  ring.fillMethod = FillMethod::Radial360;
  ring.fillOrigin = 2;
  ring.fillAmount = 0.7f;

  auto& bar = Panel("BarBack", &sheet.gameObject(), {0.5f, 0.5f}, {0, 40}, {840, 60}, {0.8f, 0.82f, 0.88f, 1});
  auto& fill = Panel("BarFill", &bar.gameObject(), {0.5f, 0.5f}, {0, 0}, {0, 0}, {0.25f, 0.75f, 0.35f, 1}, "Square");
  fill.rectTransform()->Stretch();
  fill.type = ImageType::Filled;
  fill.fillMethod = FillMethod::Horizontal;
  fill.fillAmount = 0.4f;

  auto& play = Panel("Play", &sheet.gameObject(), {0.5f, 0}, {0, 420}, {560, 170}, {0.2f, 0.7f, 0.35f, 1});
  play.gameObject().AddComponent<Button>();
  Label(&play.gameObject(), "PLAY", 72, Color::White()).bold = true;
  auto& shop = Panel("Shop", &sheet.gameObject(), {0.5f, 0}, {0, 200}, {560, 150}, {0.25f, 0.45f, 0.9f, 1});
  shop.gameObject().AddComponent<Button>().SetInteractable(false);
  Label(&shop.gameObject(), "SHOP", 60, Color::White());

  // A size label on a world canvas that follows a circle.
  auto* circle = GameObject::Create("Circle");
  circle->transform().SetLocalPosition({0, -4.9f, 0});
  auto& sr = circle->AddComponent<SpriteRenderer>();
  sr.sprite = SpriteLibrary::Get("Circle");
  sr.color = {0.9f, 0.3f, 0.35f, 1};
  circle->transform().SetLocalScale({1.4f, 1.4f, 1});
  auto* labelObject = GameObject::Create("SizeLabel", circle);
  auto& label = labelObject->AddComponent<Canvas>(Canvas::RenderMode::WorldSpace);
  label.sortingOrder = 10;
  label.rectTransform().SetSizeDelta({100, 100});
  // The circle's scale applies to the label as well: 100 units * 0.01 * 1.4 make it 1.4 world
  // units on a side.
  labelObject->transform().SetLocalScale({0.01f, 0.01f, 1});
  auto& size = Label(labelObject, "12", 48, Color::White());
  size.bold = true;
  size.wrap = false;
  size.rectTransform()->Stretch();

  engine.RunFrames(20);
  // The picture goes to the path in UI_SCREENSHOT, or to the temporary test directory when that is
  // not set.
  const char* out = std::getenv("UI_SCREENSHOT");
  std::string path = out ? out : ::testing::TempDir() + "ui_test_screen.png";
  ASSERT_TRUE(render.SaveScreenshot(path));

  PixelBuffer px = render.ReadPixels();
  // The probes below are fixed pixel positions that fit only this screen size, so a wrong width
  // ends the test here.
  ASSERT_EQ(px.width, 540);
  // Canvas units are half a pixel here (1080 x 1920 reference on a 540 x 960 screen).
  Rgba8 playCentre = PixelAt(px, 200, (360 + 420) / 2);
  // The button spans x 130..410 in pixels. The probe at 200 is well to the left of its middle,
  // 270, where the white caption is centred, so it reads the panel's own colour.
  EXPECT_GT(playCentre.g, playCentre.r + 60) << "the play button is green";
  Rgba8 shopCentre = PixelAt(px, 200, (360 + 200) / 2);
  // Red has to rise from 0.25 * 255 = 64 towards that of the light sheet behind the button, 242.
  EXPECT_GT(shopCentre.r, 110) << "the disabled button is washed out (enabled red is 64)";
  // The unequal margins put the sheet's middle 100 units above the canvas middle at 960, and the
  // bar sits 40 higher: 1100 units, or 550 pixels.
  int barY = (960 + (360 - 160) / 2 + 40) / 2;
  // The bar spans x 60..480 in pixels and 0.4 of that is filled, up to 228, so 120 falls in the
  // filled part and 420 in the rest.
  Rgba8 barLeft = PixelAt(px, 120, barY);
  Rgba8 barRight = PixelAt(px, 420, barY);
  EXPECT_GT(barLeft.g, barLeft.r + 60) << "filled part";
  EXPECT_LT(barRight.g, barRight.r + 40) << "unfilled part shows the back";
}

// Pixels are probed only for the clipping; the slider, the toggle and the open dropdown are there
// for the saved picture.
TEST_F(UIRenderTest, ScrollListClipsItsRowsAndControlsLookRight) {
  auto& sheet = Panel("Sheet", canvas, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0.95f, 0.96f, 1, 1});
  sheet.rectTransform()->Stretch({60, 160}, {60, 160});

  // A list of rows in a masked scroll view, scrolled so that rows are cut at both edges.
  auto& view = Panel("View", &sheet.gameObject(), {0.5f, 1}, {0, -330}, {840, 500}, {0.85f, 0.87f, 0.93f, 1});
  view.gameObject().AddComponent<RectMask2D>();
  auto& content = CreateUIObject("Content", &view.gameObject());
  // Anchored along the view's top edge, with its pivot there too, the content takes the view's
  // width and grows downwards when the fitter sets its height.
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 0});
  auto& group = content.gameObject().AddComponent<VerticalLayoutGroup>();
  group.padding = {20, 20, 20, 20};
  group.spacing = 16;
  group.childForceExpandHeight = false;
  // The fitted height is 2 * 20 + 8 * 130 + 7 * 16 = 1192 units, of which the view shows 500.
  content.gameObject().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 0; i < 8; ++i) {
    // The row gets no size of its own: the layout group places it, with the height taken from the
    // LayoutElement.
    auto& row = Panel("Row", &content.gameObject(), {0.5f, 0.5f}, {}, {0, 0}, {1, 1, 1, 1});
    row.gameObject().AddComponent<LayoutElement>().preferredHeight = 130;
    Label(&row.gameObject(), "Mission " + std::to_string(i + 1), 44, {0.2f, 0.2f, 0.3f, 1}, TextAnchor::MiddleLeft);
  }
  auto& scroll = view.gameObject().AddComponent<ScrollRect>();
  scroll.content = &content;
  scroll.horizontal = false;
  // Positive y lifts the content by 90 of the 692 units that do not fit, so the offset is within
  // the scroll range.
  content.SetAnchoredPosition({0, 90});

  auto& sliderRt = CreateUIObject("Slider", &sheet.gameObject());
  sliderRt.SetAnchors({0.5f, 0}, {0.5f, 0});
  sliderRt.SetAnchoredPosition({0, 560});
  sliderRt.SetSizeDelta({700, 24});
  auto& track = sliderRt.gameObject().AddComponent<Image>();
  track.sprite = SpriteLibrary::Get("Panel");
  track.type = ImageType::Sliced;
  track.pixelsPerUnitMultiplier = 3;
  track.color = {0.8f, 0.82f, 0.88f, 1};
  // The fill has no size here, so what shows of it depends on the slider that receives it as
  // fillRect.
  auto& fill = Panel("Fill", &sliderRt.gameObject(), {0, 0}, {}, {0, 0}, {0.25f, 0.6f, 0.95f, 1});
  fill.pixelsPerUnitMultiplier = 3;
  auto& handle = Panel("Handle", &sliderRt.gameObject(), {0, 0}, {}, {64, 64}, {1, 1, 1, 1}, "Circle");
  handle.type = ImageType::Simple;
  handle.rectTransform()->SetSizeDelta({64, 40});
  auto& slider = sliderRt.gameObject().AddComponent<Slider>();
  slider.fillRect = fill.rectTransform();
  slider.handleRect = handle.rectTransform();
  slider.SetValue(0.65f);

  auto& box = Panel("Toggle", &sheet.gameObject(), {0, 0}, {120, 400}, {90, 90}, {1, 1, 1, 1});
  auto& check = Panel("Check", &box.gameObject(), {0.5f, 0.5f}, {}, {56, 56}, {0.2f, 0.7f, 0.35f, 1});
  box.gameObject().AddComponent<Toggle>().graphic = &check;
  // The box ends 165 units from the sheet's left edge, so a left inset of 200 starts the caption
  // 35 units to its right.
  Label(&sheet.gameObject(), "Vibrate", 44, {0.2f, 0.2f, 0.3f, 1}, TextAnchor::LowerLeft)
      .rectTransform()->Stretch({200, 375}, {0, 0});

  auto& month = Panel("Month", &sheet.gameObject(), {0.5f, 0}, {0, 240}, {500, 90}, {1, 1, 1, 1});
  auto& dropdown = month.gameObject().AddComponent<Dropdown>();
  dropdown.options = {"January", "February", "March", "April"};
  dropdown.captionText = &Label(&month.gameObject(), "Month", 40, {0.3f, 0.3f, 0.35f, 1});
  dropdown.listSprite = SpriteLibrary::Get("Panel");
  dropdown.listColor = {1, 1, 1, 1};
  engine.RunFrames(2);
  // The list is opened only after the control has been through two frames, and the frames that
  // follow bring the open list into the picture.
  dropdown.Show();

  engine.RunFrames(5);
  const char* out = std::getenv("UI_SCREENSHOT_WIDGETS");
  ASSERT_TRUE(render.SaveScreenshot(out ? out : ::testing::TempDir() + "ui_widgets.png"));
  PixelBuffer px = render.ReadPixels();
  // The first row reaches up to 875 px but the view ends at 840 px: above it the sheet shows
  // (242, 245, 255), not the white row.
  Rgba8 aboveView = PixelAt(px, 100, 860);
  // The bounds leave out both white, 255, and the view's own background, whose red is about 217.
  EXPECT_LT(aboveView.r, 248);
  EXPECT_GT(aboveView.r, 236);
  // Without clipping the first row would span y 810..875 in pixels, so 830 is inside both the row
  // and the view, and 860 above is inside the row alone.
  Rgba8 insideView = PixelAt(px, 100, 830);
  EXPECT_EQ(insideView.r, 255) << "the row itself, inside the view";
}

}  // namespace
