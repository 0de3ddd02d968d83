// The UI keeps its frame work down by remembering: a canvas walks only the branches of its tree
// that changed, a layout reuses what it measured, and a control asks its canvas groups again only
// when one of them changed. These cases are the ones where such a memory could go stale.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

#include "ui_stage.h"

namespace {

using namespace eng;

struct LayoutUpkeepTest : ui_test::UIStageTest {
  // Stretched over the parent with a margin.
  RectTransform& Panel(const char* name, GameObject* parent, float margin) {
    auto& rt = CreateUIObject(name, parent);
    rt.Stretch({margin, margin}, {margin, margin});
    return rt;
  }
  void Frame(int n = 1) { engine.RunFrames(n); }
};

TEST_F(LayoutUpkeepTest, BranchesFollowTheWindowAndTheParentsTheyMoveTo) {
  // Many labels under the canvas, as the size labels of a level: each in the middle of its own
  // stretched slot, with a badge in its upper-right corner.
  std::vector<RectTransform*> badges;
  for (int i = 0; i < 40; ++i) {
    auto& slot = Panel(("Slot " + std::to_string(i)).c_str(), canvas, static_cast<float>(i));
    auto& badge = Rect("Badge", &slot.gameObject(), {10, 10});
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetPivot({1, 1});
    badges.push_back(&badge);
  }
  Frame(2);
  // Where a badge is drawn: its transform, as the canvas left it (asking the rectangle for its
  // corners would bring it up to date first).
  auto corner = [](const RectTransform& r) { return r.transform().position(); };
  auto cornerOf = [](const RectTransform& r) { return r.GetWorldCorners()[2]; };
  EXPECT_FLOAT_EQ(corner(*badges[7]).x, 1000 - 7);
  EXPECT_FLOAT_EQ(corner(*badges[7]).y, 1000 - 7);

  // A label that comes later lands where its anchors say, and the others stay.
  auto& late = Panel("Late", canvas, 100);
  auto& lateBadge = Rect("Badge", &late.gameObject(), {10, 10});
  lateBadge.SetAnchors({1, 1}, {1, 1});
  lateBadge.SetPivot({1, 1});
  Frame();
  EXPECT_FLOAT_EQ(corner(lateBadge).x, 900);
  EXPECT_FLOAT_EQ(corner(*badges[7]).x, 1000 - 7);

  // A resized window moves every branch, changed or not.
  input.SetScreenSize(600, 800);
  Frame();
  EXPECT_FLOAT_EQ(corner(*badges[7]).x, 600 - 7);
  EXPECT_FLOAT_EQ(corner(*badges[7]).y, 800 - 7);
  EXPECT_FLOAT_EQ(corner(*badges[39]).x, 600 - 39);
  EXPECT_FLOAT_EQ(corner(lateBadge).y, 700);

  // A branch moved under a parent of another size: its own children follow, though nothing
  // changed about them.
  auto& small = Rect("Small", canvas, {200, 100});
  Frame();
  late.gameObject().SetParent(&small.gameObject(), false);
  Frame();
  EXPECT_FLOAT_EQ(late.size().x, 200 - 2 * 100) << "stretched over its new parent";
  EXPECT_FLOAT_EQ(corner(lateBadge).x, cornerOf(late).x);
  EXPECT_FLOAT_EQ(corner(lateBadge).y, cornerOf(late).y);

  // A branch switched off and on again, and one that code moves, keep their places.
  badges[3]->gameObject().SetActive(false);
  Frame();
  badges[3]->gameObject().SetActive(true);
  badges[5]->SetAnchoredPosition({-20, -30});
  Frame(2);
  EXPECT_FLOAT_EQ(corner(*badges[3]).x, 600 - 3);
  EXPECT_FLOAT_EQ(corner(*badges[5]).x, 600 - 5 - 20);
  EXPECT_FLOAT_EQ(corner(*badges[5]).y, 800 - 5 - 30);
}

TEST_F(LayoutUpkeepTest, GroupsFollowTextsThatChangeLengthAndTheWidthTheyWrapAt) {
  // A row that fits its labels, and a column that wraps a long text at its width.
  auto& row = Rect("Row", canvas, {0, 50});
  auto& rowGroup = row.gameObject().AddComponent<HorizontalLayoutGroup>();
  rowGroup.childForceExpandWidth = false;
  row.gameObject().AddComponent<ContentSizeFitter>().horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto label = [](RectTransform& parent, const char* name, const std::string& text) -> Text& {
    auto& t = CreateUIObject(name, &parent.gameObject()).gameObject().AddComponent<Text>();
    t.text = text;
    t.fontSize = 20;
    return t;
  };
  Text& count = label(row, "Count", "1");
  label(row, "Max", "/10");

  auto& column = Panel("Column", canvas, 300);
  auto& columnGroup = column.gameObject().AddComponent<VerticalLayoutGroup>();
  columnGroup.childForceExpandHeight = false;
  Text& story = label(column, "Story", "short");
  story.wrap = true;
  Frame();

  const float oneDigit = row.size().x;
  const float oneLine = RectTransform::Of(story.gameObject())->size().y;
  EXPECT_GT(oneDigit, 0);
  EXPECT_GT(oneLine, 0);

  count.text = "1000";
  story.text.clear();
  for (int i = 0; i < 40; ++i) story.text += "word ";
  Frame();
  EXPECT_GT(row.size().x, oneDigit) << "a longer count widens the row";
  const float wrapped = RectTransform::Of(story.gameObject())->size().y;
  EXPECT_GT(wrapped, 2 * oneLine) << "a long text wraps onto more lines";

  // A narrower window wraps the same text onto more lines still.
  input.SetScreenSize(800, 1000);
  Frame();
  EXPECT_GT(RectTransform::Of(story.gameObject())->size().y, wrapped);
  EXPECT_FLOAT_EQ(RectTransform::Of(story.gameObject())->size().x, 800 - 600);

  count.text = "1";
  Frame();
  EXPECT_FLOAT_EQ(row.size().x, oneDigit) << "and shorter again";

  // Settled, the layout still hears of a group's own fields and of children moved from outside.
  Frame(3);
  rowGroup.spacing = 7;
  Frame();
  EXPECT_FLOAT_EQ(row.size().x, oneDigit + 7);
  Transform& countAt = count.transform();
  const Vector3 placed = countAt.localPosition();
  countAt.SetLocalPosition(placed + Vector3{0, 40, 0});
  Frame();
  EXPECT_EQ(countAt.localPosition(), placed) << "the group puts a moved child back";
}

TEST_F(LayoutUpkeepTest, AControlHearsEveryChangeOfTheGroupsAboveIt) {
  auto& panel = Rect("Panel", canvas, {400, 400});
  auto& inner = Rect("Inner", &panel.gameObject(), {300, 300});
  auto& buttonRect = Rect("Button", &inner.gameObject(), {100, 100});
  auto& image = buttonRect.gameObject().AddComponent<Image>();
  auto& button = buttonRect.gameObject().AddComponent<Button>();
  button.colors.fadeDuration = 0;
  auto& group = panel.gameObject().AddComponent<CanvasGroup>();
  auto& elsewhere = Rect("Elsewhere", canvas, {100, 100});
  auto& locked = elsewhere.gameObject().AddComponent<CanvasGroup>();
  locked.SetInteractable(false);
  Frame();

  struct Step {
    const char* what;
    std::function<void()> change;
    bool interactable;
  };
  CanvasGroup* innerGroup = nullptr;
  const Step steps[] = {
      {"a group switches interaction off", [&] { group.SetInteractable(false); }, false},
      {"and on", [&] { group.SetInteractable(true); }, true},
      {"a group switched off says nothing", [&] { group.SetInteractable(false); group.SetEnabled(false); }, true},
      {"switched on it speaks again", [&] { group.SetEnabled(true); }, false},
      {"a group added nearer that ignores those above",
       [&] {
         innerGroup = &inner.gameObject().AddComponent<CanvasGroup>();
         innerGroup->SetIgnoreParentGroups(true);
       },
       true},
      {"and stops ignoring them", [&] { innerGroup->SetIgnoreParentGroups(false); }, false},
      {"the nearer group goes", [&] { inner.gameObject().DestroyComponent(innerGroup); group.SetInteractable(true); }, true},
      {"the control moves under a locked group", [&] { buttonRect.gameObject().SetParent(&elsewhere.gameObject()); }, false},
      {"and back", [&] { buttonRect.gameObject().SetParent(&inner.gameObject()); }, true},
      {"a parent moves under the locked group", [&] { inner.gameObject().SetParent(&elsewhere.gameObject()); }, false},
      {"the locked group, switched off while its object is away, says nothing when it is back",
       [&] {
         elsewhere.gameObject().SetActive(false);
         locked.SetEnabled(false);
         elsewhere.gameObject().SetActive(true);
       },
       true},
  };
  for (const Step& step : steps) {
    step.change();
    Frame();
    EXPECT_EQ(button.IsInteractable(), step.interactable) << step.what;
    EXPECT_EQ(button.currentSelectionState() == Selectable::SelectionState::Disabled, !step.interactable) << step.what;
    EXPECT_EQ(image.tint(), step.interactable ? button.colors.normalColor : button.colors.disabledColor) << step.what;
  }

  // What a group's alpha does is seen at once by the graphics below.
  group.alpha = 0.25f;
  inner.gameObject().SetParent(&panel.gameObject());
  EXPECT_FLOAT_EQ(image.DrawColor().a, 0.25f * button.colors.normalColor.a);
  group.alpha = 1;
  EXPECT_FLOAT_EQ(image.DrawColor().a, button.colors.normalColor.a);
}

}  // namespace

namespace {

TEST_F(LayoutUpkeepTest, ACanvasKnowsWhenItBecomesNestedAndRootAgain) {
  GameObject* holder = GameObject::Create("Holder");
  auto& inner = holder->AddComponent<Canvas>();
  Frame();
  EXPECT_TRUE(inner.isRootCanvas());
  holder->SetParent(canvas);
  EXPECT_FALSE(inner.isRootCanvas()) << "moved under a canvas";
  holder->SetParent(nullptr);
  EXPECT_TRUE(inner.isRootCanvas()) << "and out again";

  GameObject* top = GameObject::Create("Top");
  holder->SetParent(top);
  Frame();
  EXPECT_TRUE(inner.isRootCanvas());
  auto& above = top->AddComponent<Canvas>();
  EXPECT_FALSE(inner.isRootCanvas()) << "a canvas added above";
  Frame();
  EXPECT_EQ(UISystem::Get().RootCanvasesInDrawOrder().size(), 2u) << "the stage's canvas and the one above";
  top->DestroyComponent(&above);
  Frame();
  EXPECT_TRUE(inner.isRootCanvas()) << "the canvas above is gone";
}

}  // namespace
