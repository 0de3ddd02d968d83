// Keyboard and gamepad focus: it moves among the buttons of the top screen, presses the focused
// one, follows dialogs as they open and close, and shows as a ring only while keys are in use.
#include "platform/ui/focus_navigator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/render_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/focus_scope.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/window/screen.h"

namespace {

using eng::GameObject;
using eng::GamepadButton;
using eng::Key;
using eng::Vector2;

struct FocusTest : ::testing::Test {
  eng::Engine engine;
  eng::Input& input = eng::Input::Get();
  eng::FocusNavigator& focus = eng::FocusNavigator::Get();
  GameObject* canvas = nullptr;
  std::map<std::string, int> clicks;

  void SetUp() override {
    input.SetScreenSize(540, 960);
    canvas = GameObject::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
  }
  void TearDown() override { eng::Screen::ResetDefaults(); }

  // A full-screen root with its focus scope.
  GameObject& Screen(const char* name) {
    auto& rt = eng::CreateUIObject(name, canvas);
    rt.Stretch();
    rt.gameObject().AddComponent<eng::FocusScope>();
    return rt.gameObject();
  }
  eng::Button& AddButton(GameObject& screen, const std::string& name, Vector2 centre) {
    auto& rt = eng::CreateUIObject(name, &screen);
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetSizeDelta({160, 80});
    rt.SetAnchoredPosition(centre);
    rt.gameObject().AddComponent<eng::Image>();
    auto& button = rt.gameObject().AddComponent<eng::Button>();
    button.onClick.AddListener([this, name] { ++clicks[name]; });
    return button;
  }
  void Key(eng::Key key) {
    input.InjectKey(key, true);
    input.InjectKey(key, false);
    engine.RunFrames(2);
  }
  void Pad(GamepadButton button) {
    input.InjectGamepadButton(button, true);
    input.InjectGamepadButton(button, false);
    engine.RunFrames(2);
  }
  std::string Focused() const { return focus.focused() ? focus.focused()->name : "none"; }
};

TEST_F(FocusTest, ArrowsTabAndTheDPadMoveTheFocusAndEnterOrAPressesIt) {
  GameObject& menu = Screen("Menu");
  AddButton(menu, "TopLeft", {135, 700});
  AddButton(menu, "TopRight", {405, 700});
  AddButton(menu, "BottomLeft", {135, 300});
  AddButton(menu, "BottomRight", {405, 300});
  engine.RunFrames(1);
  EXPECT_FALSE(focus.focusVisible()) << "no ring until a key is used";

  Key(Key::Down);
  EXPECT_EQ(Focused(), "TopLeft") << "the first key shows the focus on the first button";
  EXPECT_TRUE(focus.focusVisible());
  Key(Key::Right);
  EXPECT_EQ(Focused(), "TopRight");
  Key(Key::Right);
  EXPECT_EQ(Focused(), "TopRight") << "nothing further right";
  Pad(GamepadButton::DPadDown);
  EXPECT_EQ(Focused(), "BottomRight");
  Key(Key::Tab);
  EXPECT_EQ(Focused(), "TopLeft") << "Tab goes on in reading order and wraps";
  input.InjectKey(Key::LeftShift, true);
  Key(Key::Tab);
  input.InjectKey(Key::LeftShift, false);
  EXPECT_EQ(Focused(), "BottomRight") << "Shift+Tab goes back";

  Key(Key::Return);
  EXPECT_EQ(clicks["BottomRight"], 1);
  Pad(GamepadButton::A);
  EXPECT_EQ(clicks["BottomRight"], 2);
  EXPECT_EQ(clicks.size(), 1u);

  // A tap hides the ring; the next key shows it again where it was.
  input.InjectPointerDown(0, {135, 700});
  input.InjectPointerUp(0);
  engine.RunFrames(2);
  EXPECT_EQ(clicks["TopLeft"], 1);
  EXPECT_FALSE(focus.focusVisible());
  Key(Key::Up);
  EXPECT_TRUE(focus.focusVisible());
  EXPECT_EQ(Focused(), "BottomRight");
}

TEST_F(FocusTest, OnlyTheTopScreensUsableButtonsTakeTheFocusAndItComesBackWhenADialogCloses) {
  GameObject& menu = Screen("Menu");
  AddButton(menu, "Play", {270, 600});
  AddButton(menu, "Shop", {270, 400});
  AddButton(menu, "Locked", {270, 200}).SetInteractable(false);
  AddButton(menu, "Away", {270, -500});  // a panel parked below the screen
  AddButton(menu, "Hidden", {100, 100}).gameObject().SetActive(false);
  engine.RunFrames(1);
  std::vector<std::string> names;
  for (GameObject* o : focus.Candidates()) names.push_back(o->name);
  EXPECT_EQ(names, (std::vector<std::string>{"Play", "Shop"}));

  Key(Key::Down);
  Key(Key::Down);
  EXPECT_EQ(Focused(), "Shop");

  // A dialog opens over the menu, with the dimmed background that is no choice of its own.
  GameObject& dialog = Screen("Dialog");
  AddButton(dialog, "Background", {270, 480}).navigable = false;
  AddButton(dialog, "Yes", {180, 480});
  AddButton(dialog, "No", {360, 480});
  engine.RunFrames(1);
  EXPECT_EQ(Focused(), "Yes") << "keys in use: the dialog's first button";
  Key(Key::Right);
  EXPECT_EQ(Focused(), "No");
  Key(Key::Up);
  EXPECT_EQ(Focused(), "No") << "the menu's buttons are not reachable under the dialog";

  dialog.GetComponent<eng::FocusScope>()->SetEnabled(false);  // the dialog hides
  engine.RunFrames(1);
  EXPECT_EQ(Focused(), "Shop") << "back where it was on the menu";
  GameObject::Destroy(&dialog);
  engine.RunFrames(1);
  EXPECT_EQ(Focused(), "Shop");

  // Destroying the focused button leaves no dangling focus.
  GameObject::Destroy(focus.focused());
  engine.RunFrames(2);  // gone at the end of the frame, replaced at the start of the next
  EXPECT_EQ(Focused(), "Play");
}

TEST_F(FocusTest, AScreenWhereTheArrowsSteerStillTakesTheDPad) {
  GameObject& hud = Screen("Hud");
  hud.GetComponent<eng::FocusScope>()->keyboardNavigation = false;
  AddButton(hud, "Pause", {470, 900});
  AddButton(hud, "Reward", {70, 900});
  engine.RunFrames(1);
  Key(Key::Left);
  Key(Key::Tab);
  EXPECT_FALSE(focus.focusVisible());
  Pad(GamepadButton::DPadRight);
  EXPECT_EQ(Focused(), "Reward");
  Pad(GamepadButton::DPadRight);
  EXPECT_EQ(Focused(), "Pause");
  Key(Key::Return);
  EXPECT_EQ(clicks["Pause"], 1);

  // Steering is playing: the ring goes until the d-pad is used again.
  input.InjectGamepadStick({0, 1});
  engine.RunFrames(1);
  EXPECT_FALSE(focus.focusVisible());
  input.InjectGamepadStick({0, 0});
  Pad(GamepadButton::DPadLeft);
  EXPECT_EQ(Focused(), "Pause") << "shown again where it was";
  EXPECT_TRUE(focus.focusVisible());
}

TEST_F(FocusTest, TheFocusedButtonShowsAnAccentRing) {
  auto& render = eng::CreateOffscreenRenderer(540, 960, 1);
  input.SetScreenSize(540, 960);
  GameObject& menu = Screen("Menu");
  AddButton(menu, "Play", {270, 480});
  engine.RunFrames(1);
  auto ringPixel = [&] {
    eng::PixelBuffer px = render.ReadPixels();
    // 2 units of gap, then the 3-unit line: its middle is 3.5 units right of the button's edge.
    return px.at(270 + 80 + 3, px.height - 1 - 480);
  };
  EXPECT_NE(ringPixel().g, 0xA1) << "no ring before a key";
  Key(Key::Tab);
  const eng::Rgba8 p = ringPixel();
  EXPECT_NEAR(p.r, 0x36, 8);
  EXPECT_NEAR(p.g, 0xA1, 8);
  EXPECT_NEAR(p.b, 0x9F, 8);
}

}  // namespace
