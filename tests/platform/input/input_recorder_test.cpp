// The recorder writes a window session as an input script, and the script replays the session.
#include "platform/input/input_recorder.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_script_player.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/window/screen.h"

#include "support/test_folder.h"

namespace {

// Value-initialising the event leaves its "which" at 0, so it does not count as SDL's mouse copy
// of a touch. The coordinates are SDL's, with y growing downwards.
SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
SDL_Event KeyEvent(bool down, SDL_Scancode code) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  return e;
}

// A screen with one button in its lower half, counting clicks and Escape presses.
struct Session {
  // The engine is declared before the input reference and is therefore constructed before
  // Input::Get() runs.
  eng::Engine engine;
  eng::Input& input = eng::Input::Get();
  int clicks = 0;
  explicit Session(int width = 540, int height = 960) {
    input.SetScreenSize(width, height);
    auto& canvas = eng::GameObject::Create("Canvas")->AddComponent<eng::Canvas>();
    auto& rt = eng::CreateUIObject("Play", &canvas.gameObject());
    // A quarter up from the bottom of a 960-pixel screen is 240, which is y = 720 in SDL's
    // downward coordinates. The test therefore clicks at (270, 720).
    rt.SetAnchors({0.5f, 0.25f}, {0.5f, 0.25f});
    rt.SetSizeDelta({200, 100});
    rt.gameObject().AddComponent<eng::Image>();
    // The listener captures this, so a Session must stay where it was built while its button can
    // still be clicked.
    rt.gameObject().AddComponent<eng::Button>().onClick.AddListener([this] { ++clicks; });
    engine.RunFrames(1);
  }
  // The constructor changes the screen size, which would otherwise carry over into the next test.
  ~Session() { eng::Screen::ResetDefaults(); }
};

TEST(InputRecorder, WritesTheSessionAndItsReplayDoesTheSame) {
  const testing_support::TestFolder folder;
  const std::string path = (folder.dir() / "recorded_session.txt").string();
  // Counted outside the block, because the recording session and its engine end before the replay
  // builds its own.
  int escapes = 0;
  {
    Session session;
    std::string error;
    ASSERT_TRUE(eng::InputRecorder::Get().Start(path, 5, error)) << error;
    auto& input = session.input;
    // Events handed over before a call belong to the frame it runs. The back press is read right
    // after that frame, as it lasts only one. The first call after Start is frame 0 of the
    // recording, although the session has already run a frame.
    auto frame = [&] {
      session.engine.RunFrames(1);
      if (input.backPressed()) ++escapes;
    };
    input.HandleSdlEvent(KeyEvent(false, SDL_SCANCODE_A));  // held from before: left out
    input.HandleSdlEvent(MouseMotion(10, 10));              // hovering: left out
    frame();
    input.HandleSdlEvent(MouseButton(true, 270, 720));
    input.HandleSdlEvent(MouseButton(true, 270, 720, SDL_BUTTON_RIGHT));  // not a pointer of the script
    frame();
    // Unlike the hovering motion above, this one happens with the button held, so it is recorded
    // as a move.
    input.HandleSdlEvent(MouseMotion(274, 723));
    frame();
    input.HandleSdlEvent(MouseButton(false, 274, 723));
    input.HandleSdlEvent(KeyEvent(true, SDL_SCANCODE_ESCAPE));
    frame();
    input.HandleSdlEvent(KeyEvent(false, SDL_SCANCODE_ESCAPE));
    input.SetScreenSize(960, 540);  // the window was resized
    frame();
    // This press is never released, so it adds a down line but no click.
    input.HandleSdlEvent(MouseButton(true, 480, 500));
    frame();
    frame();
    input.HandleSdlEvent(KeyEvent(true, SDL_SCANCODE_Q));  // after the last frame: never seen
    eng::InputRecorder::Get().Finish();
    EXPECT_EQ(session.clicks, 1);
  }
  EXPECT_EQ(escapes, 1);
  // The comparison covers the whole text, so it also pins the header, the order of lines within a
  // frame and the absence of the events left out. The seven frames are numbered 0 to 6, which puts
  // the end line at 6.
  EXPECT_EQ(testing_support::ReadFileText(path),
            "# Input recorded from a window session; play it back with --input.\n"
            "size 540 960\n"
            "seed 5\n"
            "1 down 270 720 mouse\n"
            "2 move 274 723 mouse\n"
            "3 up 274 723 mouse\n"
            "3 keydown Escape\n"
            "4 keyup Escape\n"
            "4 resize 960 540\n"
            "5 down 480 500 mouse\n"
            "6 end\n");

  // Replayed headless: the same click and the same back press on the same frames.
  Session replay;
  std::string error;
  auto script = eng::InputScript::Load(path, error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->seed, 5u);
  eng::InputScriptPlayer::Get().Play(*script);
  int replayedEscapes = 0;
  // Seven turns play frames 0 to 6, just enough to reach the end line; the bound also stops the
  // loop if the end line is not honoured.
  for (int i = 0; i < 7 && !replay.engine.quitRequested(); ++i) {
    replay.engine.RunFrames(1);
    if (replay.input.backPressed()) ++replayedEscapes;
  }
  EXPECT_TRUE(replay.engine.quitRequested()) << "the end line stops the replay";
  EXPECT_EQ(replay.clicks, 1);
  EXPECT_EQ(replayedEscapes, 1);
  // The replayed resize line has changed the width from the session's 540.
  EXPECT_EQ(replay.input.screenWidth(), 960);
}

TEST(InputRecorder, AFileThatCannotBeWrittenIsReported) {
  Session session;
  std::string error;
  // A failed Start must leave the recorder idle as well as return false, which the last check asks
  // for.
  EXPECT_FALSE(eng::InputRecorder::Get().Start("/nonexistent/dir/session.txt", std::nullopt, error));
  EXPECT_EQ(error, "/nonexistent/dir/session.txt: cannot write the input recording");
  EXPECT_FALSE(eng::InputRecorder::Get().recording());
}

}  // namespace
