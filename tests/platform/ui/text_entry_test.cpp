/*
 * Drives an input field and a dropdown with injected taps, text and keys, then checks their
 * values, captions and events. Box places a control's image by its centre and Tap presses a screen
 * point, both in the same coordinates, so a test taps a control at the point it was placed. Frames
 * are run after the input so that the controls handle it before the results are read.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/window/screen.h"

#include "ui_stage.h"

namespace {

using namespace eng;

struct TextEntryTest : ui_test::UIStageTest {
  RectTransform& Box(const char* name, Vector2 at, Vector2 size) {
    auto& rt = CreateUIObject(name, canvas);
    rt.SetSizeDelta(size);
    rt.SetPosition({at.x, at.y, 0});
    rt.gameObject().AddComponent<Image>();
    return rt;
  }
  Text& Caption(RectTransform& parent) {
    auto& rt = CreateUIObject("Text", &parent.gameObject());
    rt.Stretch();
    auto& t = rt.gameObject().AddComponent<Text>();
    // The caption covers its whole box, so it is kept out of hit testing and taps go to the
    // control itself.
    t.raycastTarget = false;
    return t;
  }
  void Tap(Vector2 at) {
    input.InjectPointerDown(0, at);
    input.InjectPointerUp(0);
    engine.RunFrames(2);
  }
};

TEST_F(TextEntryTest, IntegerFieldTakesDigitsUpToItsLimitAndEndsOnATapElsewhere) {
  auto& rt = Box("Year", {500, 500}, {300, 80});
  Box("Elsewhere", {500, 100}, {300, 80});
  auto& field = rt.gameObject().AddComponent<InputField>();
  field.textComponent = &Caption(rt);
  field.contentType = InputField::ContentType::IntegerNumber;
  field.characterLimit = 4;
  std::vector<std::string> changes, ends;
  field.onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
  field.onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
  engine.RunFrames(1);

  input.InjectText("19");
  engine.RunFrames(1);
  EXPECT_EQ(field.text(), "") << "typing does nothing before the field is focused";

  Tap({500, 500});
  EXPECT_TRUE(field.isFocused());
  EXPECT_TRUE(input.textInputActive());
  input.InjectText("1a9-8.75");  // letters, a late minus and the point are dropped; the limit cuts
  engine.RunFrames(1);
  // The digits 1, 9, 8, 7 and 5 pass the filter and the limit of four drops the 5. The 19 typed
  // before the tap was discarded, not held back, or the field would read 1919.
  EXPECT_EQ(field.text(), "1987");
  input.InjectKey(Key::Backspace, true);
  engine.RunFrames(1);
  EXPECT_EQ(field.text(), "198");

  Tap({500, 100});
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(ends, std::vector<std::string>{"198"});
  // A batch of typed text gives one change event, not one per character.
  EXPECT_EQ(changes, (std::vector<std::string>{"1987", "198"}));
  EXPECT_EQ(field.textComponent->text, "198") << "no caret once the edit ended";

  // Text set from code passes through the same filter: the x goes, and the four digits left just
  // fit the limit.
  field.SetTextWithoutNotify("12x34");
  EXPECT_EQ(field.text(), "1234");
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(TextEntryTest, DropdownOpensAListAndPicksTheTappedOption) {
  auto& rt = Box("Month", {500, 800}, {300, 60});
  auto& dropdown = rt.gameObject().AddComponent<Dropdown>();
  dropdown.options = {"January", "February", "March"};
  dropdown.captionText = &Caption(rt);
  dropdown.captionText->text = "Month";
  std::vector<int> picked;
  dropdown.onValueChanged.AddListener([&](int i) { picked.push_back(i); });
  engine.RunFrames(1);
  EXPECT_EQ(dropdown.captionText->text, "Month") << "the scene's caption stays until a choice";

  Tap({500, 800});
  // Stops the test on failure, since the next tap aims at a row that is there only while the list
  // is open.
  ASSERT_TRUE(dropdown.isExpanded());
  // Rows of 60 units hang below the control: the first spans 710..770.
  Tap({500, 740});
  EXPECT_FALSE(dropdown.isExpanded());
  EXPECT_EQ(dropdown.value(), 0);
  EXPECT_EQ(dropdown.captionText->text, "January");
  EXPECT_EQ(picked, std::vector<int>{0}) << "picking the current option still reports it";

  Tap({500, 800});
  // Going down from 710, the second row spans 650..710 and the third 590..650.
  Tap({500, 620});  // third row
  EXPECT_EQ(dropdown.value(), 2);
  Tap({500, 800});
  Tap({100, 100});  // outside the list: closes without a choice
  EXPECT_FALSE(dropdown.isExpanded());
  EXPECT_EQ(picked, (std::vector<int>{0, 2}));
}

}  // namespace
