/*
 * Exercises the on-screen debug overlays by building them on a real engine object and reading back
 * panels, text and anchors. The fixture adds the exception handler, has BuildDebugOverlays make
 * the rest, then fetches the controller, log and frame-rate components the tests share. Frames are
 * stepped by hand with a fixed time, since moves between panels and the frame-rate text depend on
 * them. Two tests stand apart: one calls the static formatting functions, the other checks that
 * nothing is built by default.
 */
#include <gtest/gtest.h>

#include <string>

#include "diagnostics/debug_controller.h"
#include "diagnostics/debug_exception.h"
#include "diagnostics/debug_fps.h"
#include "scene/debug_overlay_setup.h"
#include "diagnostics/debug_screen.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log_stream.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/window/screen.h"

namespace {

using Anchor = game::DebugController::AnchorType;

struct DebugOverlayTest : ::testing::Test {
  // Declared before debug, whose initialiser already creates an object in it.
  eng::Engine engine;
  eng::GameObject* debug = eng::GameObject::Create("Debug");
  game::DebugScreen* screen = nullptr;
  game::DebugFPS* fps = nullptr;
  game::DebugController* controller = nullptr;

  void SetUp() override {
    // Gives the input system the same size as the screen the panels are laid out on, so that taps
    // and rectangles agree.
    eng::Input::Get().SetScreenSize(eng::Screen::width(), eng::Screen::height());
    debug->AddComponent<game::DebugException>();
    game::DebugSettings settings;
    settings.overlays = true;
    ASSERT_TRUE(game::BuildDebugOverlays(*debug, settings));
    controller = debug->GetComponent<game::DebugController>();
    screen = debug->GetComponent<game::DebugScreen>();
    fps = debug->GetComponent<game::DebugFPS>();
    // A fatal failure in SetUp keeps the test body from running with null pointers.
    ASSERT_TRUE(controller && screen && fps);
  }
  eng::GameObject* Panel(Anchor a) const { return controller->panel(a); }
  // Press and release fall in separate frames, so that each is processed on its own.
  void Tap(eng::Vector2 at) {
    auto& input = eng::Input::Get();
    input.InjectPointerDown(1, at);
    engine.Frame(1.0f / 60);
    input.InjectPointerUp(1);
    engine.Frame(1.0f / 60);
  }
};

TEST_F(DebugOverlayTest, PanelsAreBuiltHiddenAndShownOnlyWhileTheyHoldAnOverlay) {
  const char* names[] = {"Top Left", "Top Center", "Top Right", "Bottom Left", "Bottom Center", "Bottom Right"};
  // The index doubles as the anchor value, so the names must follow the order of the enum. Only
  // panel 0, top left, holds overlays and is shown.
  for (int i = 0; i < 6; ++i) {
    auto* panel = Panel(static_cast<Anchor>(i));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name, names[i]);
    EXPECT_EQ(panel->activeSelf(), i == 0) << names[i];
  }
  // Both overlays start top left; the frame-rate block was set up last, so it is the last child.
  ASSERT_EQ(Panel(Anchor::TopLeft)->childCount(), 2u);
  EXPECT_EQ(Panel(Anchor::TopLeft)->child(0)->name, "Debug Screen");
  EXPECT_EQ(screen->text()->alignment, eng::TextAnchor::UpperLeft);
  EXPECT_FALSE(screen->text()->wrap);
  EXPECT_FLOAT_EQ(screen->text()->fontSize, 6);
  EXPECT_FLOAT_EQ(fps->text()->fontSize, 4.5f);
}

TEST_F(DebugOverlayTest, TappingMovesAnOverlayToTheOppositeSideOnTheNextFrame) {
  // Left and right swap while top or bottom stays; the two centre anchors have no opposite and map
  // to themselves.
  struct Case {
    Anchor from, to;
  } cases[] = {{Anchor::TopLeft, Anchor::TopRight},       {Anchor::TopRight, Anchor::TopLeft},
               {Anchor::BottomLeft, Anchor::BottomRight}, {Anchor::BottomRight, Anchor::BottomLeft},
               {Anchor::TopCenter, Anchor::TopCenter},    {Anchor::BottomCenter, Anchor::BottomCenter}};
  for (const Case& c : cases) {
    screen->SetAnchor(c.from);
    screen->ChangeAnchorPosition();
    EXPECT_EQ(screen->anchor(), c.to);
  }
  // A real tap on the log: it leaves the top-left panel for the top-right one on the next frame.
  screen->SetAnchor(Anchor::TopLeft);
  // Moves the frame rate away, so that the top-left panel is empty, and must hide, once the log
  // leaves it.
  fps->SetAnchor(Anchor::BottomLeft);
  screen->LogException("Exception: boom");
  // Lets the new anchors and text take effect before the rectangle is read for the tap.
  for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
  EXPECT_FALSE(Panel(Anchor::TopLeft)->activeSelf() && Panel(Anchor::TopLeft)->childCount() == 0);
  ASSERT_EQ(screen->rectTransform()->gameObject().parent(), Panel(Anchor::TopLeft));
  const eng::Rect r = screen->rectTransform()->worldRect();
  // Aims at the centre of the log: with x 10 and width 40 that is 30.
  Tap({r.x + r.width / 2, r.y + r.height / 2});
  engine.Frame(1.0f / 60);
  EXPECT_EQ(screen->anchor(), Anchor::TopRight);
  EXPECT_EQ(screen->rectTransform()->gameObject().parent(), Panel(Anchor::TopRight));
  EXPECT_EQ(screen->text()->alignment, eng::TextAnchor::UpperRight);
  EXPECT_FALSE(Panel(Anchor::TopLeft)->activeSelf());
  EXPECT_TRUE(Panel(Anchor::TopRight)->activeSelf());
  // The log sits at the screen's top right: its panel's right edge is the screen's.
  engine.Frame(1.0f / 60);
  const eng::Rect panel = eng::RectTransform::Of(*Panel(Anchor::TopRight))->worldRect();
  EXPECT_NEAR(panel.x + panel.width, static_cast<float>(eng::Screen::width()), 0.5f);
  // Bottom plus height gives the top edge, as y grows upwards; half a pixel of rounding is
  // allowed.
  EXPECT_NEAR(panel.y + panel.height, static_cast<float>(eng::Screen::height()), 0.5f);
}

TEST_F(DebugOverlayTest, TheLogKeepsTheLastFourLinesInTheirColoursAndShowsExceptions) {
  screen->Log("one");
  screen->LogWarning("two");
  screen->LogError("three");
  screen->LogException("four");
  screen->Log("five");
  // Five entries went in, so "one" has dropped out; each remaining line is wrapped in the colour
  // of its level.
  EXPECT_EQ(screen->text()->text,
            "<#ECE058FF>two</color>\n<#F95B5BFF>three</color>\n<#E35BF9FF>four</color>\n<#FFFFFFFF>five</color>\n");
  // An exception on the engine's log stream reaches the overlay through the log's handler.
  eng::LogStream::Emit(eng::LogType::Exception, "Exception: boom", "Enemy.OnFrame () (at object \"E\")\nmore");
  EXPECT_NE(screen->text()->text.find("<#E35BF9FF>Exception: boom</color>\n"), std::string::npos);
  // The trace is cut after its first ")", which drops the object's name and the second line.
  EXPECT_NE(screen->text()->text.find("<#E35BF9FF>Enemy.OnFrame ()</color>\n"), std::string::npos);
}

TEST_F(DebugOverlayTest, TheFrameRatePanelRefreshesOnceASecondWithTheBudget) {
  // Thirty frames are half a second. Forty more make about 1.17 seconds, past the first refresh
  // but short of a second one.
  for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60);
  EXPECT_TRUE(fps->text()->text.empty());  // not a second yet
  for (int i = 0; i < 40; ++i) engine.Frame(1.0f / 60);
  const std::string& t = fps->text()->text;
  // Searching backwards from position 0 can only match at the start, so this is a prefix test. The
  // budget is 1000 / 60, or 16.67 ms.
  EXPECT_EQ(t.rfind("<b><#5BF96FFF>FPS: 60 [16.67 MS]\n", 0), 0u) << t;
  for (const char* part : {"MEM TOTAL: ", "MEM ALLOC: ", "FRAME: ", "SIM: ", "DRAW CALLS: ", " OBJECTS: ", "<size=4.5>"})
    EXPECT_NE(t.find(part), std::string::npos) << part;
  EXPECT_EQ(t.substr(t.size() - 4), "</b>");
}

TEST(DebugFPSFormat, ColoursAndNumberPatterns) {
  EXPECT_EQ(game::DebugFPS::ColorForFps(9.6f), "<#F95B5BFF>");
  // The limits belong to the upper band: 29.9 is still the middle colour and 30 the good one. For
  // memory the colours run the other way, as more is worse.
  EXPECT_EQ(game::DebugFPS::ColorForFps(29.9f), "<#ECE058FF>");
  EXPECT_EQ(game::DebugFPS::ColorForFps(30), "<#5BF96FFF>");
  EXPECT_EQ(game::DebugFPS::ColorForMemory(24.9), "<#5BF96FFF>");
  EXPECT_EQ(game::DebugFPS::ColorForMemory(25), "<#ECE058FF>");
  EXPECT_EQ(game::DebugFPS::ColorForMemory(50), "<#F95B5BFF>");
  struct Case {
    double value;
    const char* whole;
    const char* twoDecimals;
  } cases[] = {{0, "", ""}, {0.5, "1", ".5"}, {16.6666, "17", "16.67"}, {10, "10", "10"}, {0.004, "", ""}, {2.1, "2", "2.1"}};
  for (const Case& c : cases) {
    std::string whole, two;
    game::DebugFPS::AppendWhole(whole, c.value);
    game::DebugFPS::AppendTwoDecimals(two, c.value);
    EXPECT_EQ(whole, c.whole) << c.value;
    EXPECT_EQ(two, c.twoDecimals) << c.value;
  }
  // The last digit becomes the decimal, so 45 reads "4.5"; 5 and 100 show how values on either
  // side of the accepted range are answered.
  for (auto [level, text] : {std::pair{45, "4.5"}, {100, "N/A"}, {5, "N/A"}, {10, "1.0"}}) {
    std::string s;
    game::DebugFPS::AppendShaderLevel(s, level);
    EXPECT_EQ(s, text);
  }
}

TEST(DebugOverlaySetup, NothingIsBuiltWhenTheSettingIsOff) {
  eng::Engine engine;
  auto* debug = eng::GameObject::Create("Debug");
  // Default settings leave overlays off. Besides the false result, neither a controller nor a
  // child panel may remain on the object.
  EXPECT_FALSE(game::BuildDebugOverlays(*debug, game::DebugSettings{}));
  EXPECT_EQ(debug->GetComponent<game::DebugController>(), nullptr);
  EXPECT_EQ(debug->childCount(), 0u);
}

}  // namespace
