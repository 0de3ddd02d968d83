// Input scripts: what they read as, what they refuse, and a replay that presses a real button.
#include "platform/input/input_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_script_player.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_script.h"
#include "platform/window/screen.h"

#include "support/test_folder.h"

namespace {

using eng::InputScript;
using eng::Key;
using eng::ScriptEvent;
using Type = ScriptEvent::Type;

// Reports a parse failure with its message and then hands back an empty script, so the calling
// test goes on instead of dereferencing an empty optional.
InputScript MustParse(const std::string& text) {
  std::string error;
  auto script = InputScript::Parse(text, error);
  EXPECT_TRUE(script) << error << "\n" << text;
  return script.value_or(InputScript{});
}

// Short forms are expanded into presses and releases and merged by frame. The drag from x = 100 to
// 200 over 4 frames moves 25 pixels a frame: 125 at frame 21, up to 200 at frame 24, where it is
// also released. The Escape key of frame 21 lands between its moves. The tap at x = 900 is
// accepted only because the resize before it widened the screen from 540 to 960.
TEST(InputScript, ShortLinesReadAsThePressesAndReleasesTheyAreMadeOf) {
  InputScript s = MustParse(
      "# a comment\n"
      "size 540 960\n"
      "seed 7\n"
      "\n"
      "10 tap 270 480\n"
      "20 drag 100 800 200 800 4 finger 2\n"
      "21 key Escape\n"
      "30 down 5 6 mouse\r\n"
      "31 up mouse\n"
      "40 text \"Ada \\\"A\\\" L\"\n"
      "50 resize 960 540\n"
      "51 tap 900 500\n"
      "55 pad B\n"
      "56 stick 0.5 -1\n"
      "60 end\n");
  EXPECT_EQ(s.width, 540);
  EXPECT_EQ(s.height, 960);
  EXPECT_EQ(s.seed, 7u);
  EXPECT_EQ(s.endFrame(), 60);

  std::vector<std::string> lines;
  // Comparing written lines rather than fields makes a mismatch readable and tests the writer
  // along with the parser.
  for (const auto& e : s.events) lines.push_back(InputScript::Line(e));
  const std::vector<std::string> expected = {
      "10 down 270 480", "10 up 270 480",
      "20 down 100 800 finger 2", "21 move 125 800 finger 2", "21 keydown Escape", "21 keyup Escape",
      "22 move 150 800 finger 2", "23 move 175 800 finger 2", "24 move 200 800 finger 2", "24 up 200 800 finger 2",
      "30 down 5 6 mouse", "31 up mouse",
      "40 text \"Ada \\\"A\\\" L\"",
      "50 resize 960 540", "51 down 900 500", "51 up 900 500",
      "55 paddown B", "55 padup B", "56 stick 0.5 -1",
      "60 end"};
  EXPECT_EQ(lines, expected);
  // Event 12 is the text line. The event holds the unescaped string; the backslashes exist only in
  // the script's written form.
  EXPECT_EQ(s.events[12].text, "Ada \"A\" L");

  // What a script writes reads back as the same events.
  InputScript again = MustParse(s.ToText());
  // The expanded form must be stable: writing it, parsing it and writing it again gives the same
  // text.
  EXPECT_EQ(again.ToText(), s.ToText());
  EXPECT_EQ(again.seed, 7u);
}

// The parser tracks what is held as it reads, so some refusals depend on earlier lines. The drag
// that starts at frame 10 and lasts 20 frames keeps finger 0 down until frame 30, so a tap at 15
// is refused. The upper bounds of coordinates are checked only when a screen size is known;
// without one, only negative values are refused.
TEST(InputScript, RefusesABadScriptSayingWhichLineAndWhy) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"10 jump 1 2", "line 1: unknown event \"jump\" (the events are tap, down, move, up, drag, key, keydown, keyup, "
                      "text, scroll, pad, paddown, padup, stick, resize, cancel or end)"},
      {"ten tap 1 2", "line 1: \"ten\" is not a frame number"},
      {"-1 tap 1 2", "line 1: frame -1 is out of range (0 to 1000000000)"},
      {"20 tap 1 2\n10 tap 1 2", "line 2: frame 10 comes after frame 20; the lines must be in frame order"},
      {"10 tap 1", "line 1: tap needs x and y"},
      {"10 tap 1 y", "line 1: \"y\" is not a number"},
      {"10 tap 1 nan", "line 1: \"nan\" is not a number"},
      {"size 540 960\n10 tap 600 10", "line 2: (600, 10) is outside the 540 x 960 screen"},
      {"10 tap -5 10", "line 1: (-5, 10) is outside the screen (coordinates start at 0)"},
      {"10 tap 1 2 finger 12", "line 1: \"12\" is not a finger (0 to 9)"},
      {"10 tap 1 2 thumb", "line 1: tap takes x and y, then optionally \"mouse\" or \"finger N\""},
      {"10 key Hyper", "line 1: unknown key \"Hyper\""},
      {"10 key", "line 1: key needs one key name, such as Escape, Return, Tab or A"},
      {"10 down 1 2\n11 down 3 4", "line 2: finger 0 is already down"},
      {"10 up", "line 1: finger 0 is not down"},
      {"10 move 1 2", "line 1: finger 0 is not down"},
      {"10 drag 0 0 9 9 20\n15 tap 1 1", "line 2: finger 0 is already down"},
      {"10 keyup Tab", "line 1: key Tab is not down"},
      {"10 pad Z", "line 1: unknown gamepad button \"Z\""},
      {"10 padup A", "line 1: gamepad button A is not down"},
      {"10 stick 1.5 0", "line 1: stick needs x and y, each from -1 to 1"},
      {"10 drag 0 0 9 9 0", "line 1: \"0\" is not a number of frames (1 to 100000)"},
      {"10 text Ada", "line 1: text needs one quoted string, such as \"Ada\""},
      {"10 end\n11 tap 1 1", "line 2: nothing may follow \"end\""},
      {"10 tap 1 1\nsize 540 960", "line 2: size goes before the first event"},
      {"size 0 960", "line 1: \"0\" is not a width in pixels (1 to 16384)"},
      {"seed x", "line 1: \"x\" is not a seed (a whole number of zero or more)"},
      {"10 tap 1 2 # a comment", "line 1: comments go on their own line"},
      {"\x7f" "ELF\x02\x01", "line 1: \"\x7f" "ELF\x02\x01\" needs a frame number and an event"},
  };
  // The messages are compared word for word, so any change to the parser's wording has to be made
  // in this table too.
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
  // Without a size line, the screen the script will play on bounds it.
  std::string error;
  // The same tap would pass without the last argument, as there would be no width to compare 600
  // with.
  EXPECT_FALSE(InputScript::Parse("10 tap 600 10", error, {540, 960}));
  EXPECT_EQ(error, "line 1: (600, 10) is outside the 540 x 960 screen");
  // Cancel lets go of everything, so a press may follow it.
  MustParse("10 down 1 2\n10 keydown A\n11 cancel\n12 down 1 2\n12 keydown A");
}

// Load reports a parse error as path:line: instead of the "line N:" that Parse uses, and reports
// an unreadable file with the path alone.
TEST(InputScript, LoadNamesTheFileInItsMessages) {
  std::string error;
  EXPECT_FALSE(InputScript::Load("/nonexistent/taps.txt", error));
  EXPECT_EQ(error, "/nonexistent/taps.txt: cannot read the input script (no such file)");
  const testing_support::TestFolder folder;
  const std::string path = (folder.dir() / "bad_taps.txt").string();
  testing_support::WriteFileText(path, "10 tap 1 2\n11 tap 1\n");
  EXPECT_FALSE(InputScript::Load(path, error));
  EXPECT_EQ(error, path + ":2: tap needs x and y");
}

struct ScriptReplayTest : ::testing::Test {
  eng::Engine engine;
  eng::Input& input = eng::Input::Get();
  eng::Canvas* canvas = nullptr;

  void SetUp() override {
    // Set before the canvas exists, so that the anchors below correspond to known pixels.
    input.SetScreenSize(540, 960);
    canvas = &eng::GameObject::Create("Canvas")->AddComponent<eng::Canvas>();
  }
  // Several tests resize the screen; this keeps their size from reaching the next one.
  void TearDown() override { eng::Screen::ResetDefaults(); }

  // Using one point for both anchors gives the button a fixed size around that point, whatever the
  // screen. Anchors run from the bottom-left, with y upwards, while script coordinates run from
  // the top.
  eng::Button& MakeButton(const char* name, eng::Vector2 anchor) {
    auto& rt = eng::CreateUIObject(name, &canvas->gameObject());
    rt.SetAnchors(anchor, anchor);
    rt.SetSizeDelta({120, 60});
    rt.gameObject().AddComponent<eng::Image>();
    return rt.gameObject().AddComponent<eng::Button>();
  }
  // Frame numbers in the script count from this call, not from the start of the engine, so a
  // second Play in a test starts again at 0.
  void Play(const std::string& text) { eng::InputScriptPlayer::Get().Play(MustParse(text)); }
};

TEST_F(ScriptReplayTest, ATapFromAScriptPressesARealButton) {
  auto& play = MakeButton("Play", {0.5f, 0.25f});
  auto& quit = MakeButton("Quit", {0.5f, 0.75f});
  int plays = 0, quits = 0;
  play.onClick.AddListener([&] { ++plays; });
  quit.onClick.AddListener([&] { ++quits; });
  engine.RunFrames(1);

  // The play button sits a quarter up from the bottom: three quarters down in script pixels.
  EXPECT_EQ(eng::TapLine(3, play.gameObject()), "3 tap 270 720");
  // TapLine yields a line without a line break, so the two are joined by hand.
  Play(eng::TapLine(3, play.gameObject()) + "\n" + eng::TapLine(10, quit.gameObject()));
  // Plays frames 0, 1 and 2. The press at frame 3 is still to come.
  engine.RunFrames(3);
  EXPECT_EQ(plays, 0) << "nothing before frame 3";
  engine.RunFrames(2);
  EXPECT_EQ(plays, 1) << "pressed at frame 3, released over it at frame 4";
  // Plays frames 5 to 14, which covers the second tap and its release on the frame after.
  engine.RunFrames(10);
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(eng::InputScriptPlayer::Get().finished());

  // A drag that starts on the button and leaves it is no click.
  Play("0 drag 270 720 270 100 10");
  engine.RunFrames(12);
  EXPECT_EQ(plays, 1);
}

TEST_F(ScriptReplayTest, CoordinatesFollowTheScreenAndResizeLaysTheCanvasOutAgain) {
  auto& corner = MakeButton("Corner", {1, 1});  // centred on the top-right corner
  int clicks = 0;
  corner.onClick.AddListener([&] { ++clicks; });
  engine.RunFrames(1);

  // Written for a screen twice as small: scaled to the one the run has.
  Play("size 270 480\n0 tap 265 5");
  EXPECT_EQ(input.screenWidth(), 270) << "the script's size becomes the headless screen";
  // Play has just shrunk the screen to the script's size. Putting the larger one back makes the
  // player scale the coordinates by two.
  input.SetScreenSize(540, 960);
  engine.RunFrames(3);
  EXPECT_EQ(clicks, 1);

  Play("5 resize 960 540\n6 tap 955 5\n7 key F11");
  // Six frames, 0 to 5, stop right after the resize, so the layout can be checked before the tap
  // at frame 6.
  engine.RunFrames(6);
  EXPECT_EQ(input.screenWidth(), 960);
  EXPECT_EQ(input.screenHeight(), 540);
  EXPECT_NEAR(eng::ScreenCentreOf(corner.gameObject()).x, 960, 0.01f) << "the canvas took the new size";
  // Frame 6 presses and frame 7 releases, so the click and the F11 press fall on the same last
  // frame, where GetKeyDown still sees the key.
  engine.RunFrames(2);
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(input.GetKeyDown(Key::F11));
}

TEST_F(ScriptReplayTest, EndStopsTheRunAfterItsFrame) {
  Play("2 key Return\n4 end");
  int frames = 0;
  // The limit of 100 keeps a script whose end is ignored from hanging the test.
  while (!engine.quitRequested() && frames < 100) {
    engine.RunFrames(1);
    ++frames;
  }
  // Frames 0 to 4 make five: the frame that carries the end line is still run in full.
  EXPECT_EQ(frames, 5);
}

}  // namespace
