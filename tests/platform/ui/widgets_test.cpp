/*
 * Builds small widget trees on the fixture's 1000 x 1000 canvas and checks layout groups,
 * scrolling, sliders and toggles through the engine's own frames. A test sets components up,
 * changes them or injects pointer input, runs frames so that the change is processed, then reads
 * back rects, values and listener calls. A centred object sits around (500, 500), which is where
 * the pointer coordinates come from. World rects have their origin at the bottom left, so a top
 * edge is y plus height.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/window/screen.h"

#include "ui_stage.h"

namespace {

using namespace eng;

struct WidgetsTest : ui_test::UIStageTest {
  void Frame(int n = 1) { engine.RunFrames(n); }
  // Press, moves and release get a frame apiece. The count starts at 1, so the last move lands
  // exactly on the end point: 310 to 690 in 5 steps moves 76 px at a time. There is no pause
  // before the release, so a scroll view may still be moving afterwards. With zero steps it is a
  // plain press and release.
  void Drag(Vector2 from, Vector2 to, int steps) {
    input.InjectPointerDown(0, from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      input.InjectPointerMove(0, Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
      Frame();
    }
    input.InjectPointerUp(0);
    Frame();
  }
};

TEST_F(WidgetsTest, VerticalLayoutStacksChildrenAndTheFitterSizesTheList) {
  auto& list = Rect("List", canvas, {400, 0});
  // With the pivot on the top edge, the list grows and shrinks downwards, so the top measured
  // below still holds after the height changes.
  list.SetPivot({0.5f, 1});
  auto& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
  // The third number is the space at the top and the fourth at the bottom, as the height and row
  // checks show; the two tens leave 380 of the 400 width.
  group.padding = {10, 10, 20, 5};
  group.spacing = 4;
  group.childForceExpandHeight = false;
  list.gameObject().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  float heights[] = {50, 30, 70};
  RectTransform* rows[3];
  for (int i = 0; i < 3; ++i) {
    rows[i] = &Rect("Row", &list.gameObject(), {10, 10});
    rows[i]->gameObject().AddComponent<LayoutElement>().preferredHeight = heights[i];
  }
  // If it were counted, even its extra spacing would push the height past the expected 183.
  auto& hidden = Rect("Hidden", &list.gameObject(), {10, 500});
  hidden.gameObject().SetActive(false);
  Frame();

  EXPECT_FLOAT_EQ(list.size().y, 20 + 50 + 4 + 30 + 4 + 70 + 5) << "inactive children take no space";
  float top = list.worldRect().y + list.worldRect().height;
  // Each row starts below the one before by that row's height plus the spacing: 50 + 4, then 30 +
  // 4.
  float expectedTop[] = {top - 20, top - 20 - 54, top - 20 - 54 - 34};
  for (int i = 0; i < 3; ++i) {
    eng::Rect r = rows[i]->worldRect();
    EXPECT_FLOAT_EQ(r.y + r.height, expectedTop[i]) << "row " << i;
    EXPECT_FLOAT_EQ(r.height, heights[i]);
    EXPECT_FLOAT_EQ(r.width, 380) << "widths expand to the padding";
    EXPECT_FLOAT_EQ(r.x, list.worldRect().x + 10);
  }

  // A row that changes its wish moves the rows below it on the next frame.
  rows[0]->gameObject().GetComponent<LayoutElement>()->preferredHeight = 10;
  Frame();
  // The first row now takes 10 + 4 below the top padding, instead of 50 + 4.
  EXPECT_FLOAT_EQ(rows[1]->worldRect().y + rows[1]->worldRect().height, top - 20 - 14);
}

// Layout components that come, go or are copied after the first frames take effect on the next one.
TEST_F(WidgetsTest, LayoutFollowsGroupsAndFittersAddedRemovedAndCopied) {
  auto& list = Rect("List", canvas, {400, 300});
  list.SetPivot({0.5f, 1});
  RectTransform* rows[2];
  for (auto*& row : rows) {
    row = &Rect("Row", &list.gameObject(), {100, 40});
    row->gameObject().AddComponent<LayoutElement>().preferredHeight = 40;
  }
  Frame(2);
  EXPECT_EQ(rows[0]->worldRect().y, rows[1]->worldRect().y) << "no group yet: both rows sit in the middle";

  auto& group = list.gameObject().AddComponent<VerticalLayoutGroup>();
  // The rows need 80 of the list's 300 height; they must stay 40 high and packed at the top rather
  // than share the rest.
  group.childForceExpandHeight = false;
  Frame();
  // Stays valid when the fitter shrinks the list from 300 to 80, because the pivot is on the top
  // edge; the later checks rely on it.
  const float top = list.worldRect().y + list.worldRect().height;
  EXPECT_FLOAT_EQ(rows[0]->worldRect().y, top - 40);
  EXPECT_FLOAT_EQ(rows[1]->worldRect().y, top - 80);
  EXPECT_FLOAT_EQ(rows[1]->worldRect().width, 400) << "the group sizes the rows";

  auto& fitter = list.gameObject().AddComponent<ContentSizeFitter>();
  fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  Frame();
  EXPECT_FLOAT_EQ(list.size().y, 80);

  // A copy is laid out by its own group and fitter, not the template's.
  GameObject* copy = GameObject::Clone(list.gameObject(), canvas);
  // Only the copy changes: 40 + 10 + 40 makes it 90 high, with its second row ending at the
  // bottom, while the template stays at 80.
  copy->GetComponent<VerticalLayoutGroup>()->spacing = 10;
  Frame();
  auto* copyRect = copy->GetComponent<RectTransform>();
  EXPECT_FLOAT_EQ(copyRect->size().y, 90);
  EXPECT_FLOAT_EQ(list.size().y, 80);
  const float copyTop = copyRect->worldRect().y + copyRect->worldRect().height;
  EXPECT_FLOAT_EQ(copy->child(1)->GetComponent<RectTransform>()->worldRect().y, copyTop - 90);
  EXPECT_FLOAT_EQ(rows[1]->worldRect().y, top - 80) << "the template keeps its spacing";

  // Without the group, rows stay where code puts them.
  list.gameObject().DestroyComponent(&group);
  // The removal gets a frame of its own before the row is moved; a group still at work would then
  // pull the row back during the next two frames.
  Frame();
  rows[1]->SetAnchoredPosition({33, -7});
  Frame(2);
  EXPECT_EQ(rows[1]->anchoredPosition(), (Vector2{33, -7}));
}

TEST_F(WidgetsTest, ScrollViewFollowsTheDragKeepsMovingAndStaysInBounds) {
  auto& view = Rect("View", canvas, {400, 400});
  view.gameObject().AddComponent<Image>();  // catches the pointer
  view.gameObject().AddComponent<RectMask2D>();
  auto& content = Rect("Content", &view.gameObject(), {400, 2000});
  // Anchored across the view's top edge, so a width delta of 0 means the view's full width, and
  // the anchored y is the distance scrolled: 0 at the top, 2000 - 400 = 1600 at the end.
  content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot({0.5f, 1});
  content.SetSizeDelta({0, 2000});
  content.SetAnchoredPosition({0, 0});
  auto& scroll = view.gameObject().AddComponent<ScrollRect>();
  scroll.content = &content;
  scroll.horizontal = false;
  Frame();
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-4f) << "starts at the top";

  // Upward drag of 200 px (after the 10 px threshold, the content follows the pointer exactly).
  input.InjectPointerDown(0, {500, 400});
  Frame();
  for (int y = 420; y <= 640; y += 20) {
    input.InjectPointerMove(0, {530, static_cast<float>(y)});
    Frame();
  }
  // The first move, from 400 to 420, passes the threshold and starts the drag; the content then
  // follows the remaining 640 - 420 = 220 px. The pointer also went 30 px sideways, which must not
  // show in x.
  EXPECT_NEAR(content.anchoredPosition().y, 220, 1e-3f);
  EXPECT_EQ(content.anchoredPosition().x, 0) << "no horizontal scrolling";
  EXPECT_GT(scroll.velocity().y, 100);
  input.InjectPointerUp(0);
  Frame();
  float released = content.anchoredPosition().y;
  Frame(30);
  EXPECT_GT(content.anchoredPosition().y, released + 20) << "inertia carries it on";
  Frame(600);
  // Compared exactly, so a velocity that has merely become very small does not pass.
  EXPECT_EQ(scroll.velocity(), Vector2{});

  // Pulled far past either end, it springs back to that end.
  for (int i = 0; i < 6; ++i) Drag({500, 310}, {500, 690}, 5);
  Frame(300);
  EXPECT_NEAR(content.anchoredPosition().y, 1600, 0.5f) << "the end of the list at the bottom edge";
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0, 1e-3f);
  for (int i = 0; i < 6; ++i) Drag({500, 690}, {500, 310}, 5);
  Frame(300);
  EXPECT_NEAR(content.anchoredPosition().y, 0, 0.5f) << "the start of the list at the top edge";

  // Switched off, it ignores drags.
  scroll.SetEnabled(false);
  // Upwards from the top is a direction in which an enabled view would scroll, so a position still
  // at 0 shows that the drag was ignored.
  Drag({500, 310}, {500, 690}, 5);
  EXPECT_NEAR(content.anchoredPosition().y, 0, 0.5f);
}

TEST_F(WidgetsTest, SliderTakesTheValueWhereTheTrackIsPressedAndDragged) {
  auto& track = Rect("Track", canvas, {400, 40});
  track.gameObject().AddComponent<Image>();
  auto& fill = Rect("Fill", &track.gameObject(), {0, 0});
  auto& handle = Rect("Handle", &track.gameObject(), {20, 0});
  auto& slider = track.gameObject().AddComponent<Slider>();
  slider.fillRect = &fill;
  slider.handleRect = &handle;
  std::vector<float> seen;
  slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  Frame();

  input.InjectPointerDown(0, {400, 500});  // a quarter along the 300..700 track
  Frame();
  // (400 - 300) / 400 = 0.25; the fill shows it through its right anchor and the handle by its
  // centre.
  EXPECT_NEAR(slider.value(), 0.25f, 1e-4f);
  EXPECT_NEAR(fill.anchorMax().x, 0.25f, 1e-4f);
  EXPECT_NEAR(handle.position().x, 400, 1e-3f);
  input.InjectPointerMove(0, {405, 500});  // no threshold for sliders
  Frame();
  // Five pixels are enough to change the value: 105 / 400 = 0.2625.
  EXPECT_NEAR(slider.value(), 0.2625f, 1e-4f);
  // Beyond the track's right end and off its middle line, yet the drag that began on the track
  // keeps control of the slider.
  input.InjectPointerMove(0, {900, 520});
  Frame();
  EXPECT_EQ(slider.value(), 1.0f) << "clamped at the end";
  input.InjectPointerUp(0);
  Frame();
  // One call for each changed value, 0.25, 0.2625 and 1; the release adds none.
  EXPECT_EQ(seen.size(), 3u);

  slider.wholeNumbers = true;
  slider.maxValue = 5;
  slider.SetValue(2.4f);
  EXPECT_EQ(slider.value(), 2.0f);
  slider.SetValueWithoutNotify(-3);
  EXPECT_EQ(slider.value(), 0.0f);
  // Only the rounding from 2.4 to 2 added a call. Switching to whole numbers and raising the
  // maximum left the value at 1, and the silent set clamped -3 to 0 without telling the listener.
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(WidgetsTest, ToggleFlipsOnClickAndShowsItsCheckmark) {
  auto& box = Rect("Toggle", canvas, {60, 60});
  box.gameObject().AddComponent<Image>();
  auto& check = Rect("Check", &box.gameObject(), {40, 40}).gameObject().AddComponent<Image>();
  auto& toggle = box.gameObject().AddComponent<Toggle>();
  toggle.graphic = &check;
  std::vector<bool> seen;
  toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  Frame();
  ASSERT_TRUE(toggle.isOn());
  // The centre of the canvas, where the checkmark lies over the box. Press and release are both
  // injected before a frame runs, and must still count as one click.
  input.InjectPointerDown(0, {500, 500});
  input.InjectPointerUp(0);
  Frame(2);
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(check.enabled());
  toggle.SetIsOnWithoutNotify(true);
  // No frame runs in between: the silent set updates the checkmark at once and skips only the
  // listener, which has heard just the click.
  EXPECT_TRUE(check.enabled());
  EXPECT_EQ(seen, std::vector<bool>{false});
}

}  // namespace
