#pragma once
// How the autoplay bot gets through the screens: like a player, it taps the real buttons of the
// top screen with a finger of its own (Play on the main menu, "Got it" on the tutorial, Yes or No
// on the continue offer, Play again after a game over, No on questions, OK on messages). It waits
// until a screen has settled before it taps, and taps nothing on the HUD (the stick is the
// brain's) nor on a message that cannot be closed.
//
// It takes the continue offer in the first run, declines it in the second, and so on, so that long
// runs play both ways; what each run went through is noted for the run's report. It starts the next
// run a fixed time after the game-over screen came up, whatever questions came with it (a mission
// reward, the rating request), so that a session plays the same runs whatever the save file held.
#include <string>

#include "platform/core/math.h"
#include "ui/ui_controller.h"

namespace eng {
class GameObject;
}

namespace game::autoplay {

struct ScreenNotes {
  bool continueOffered = false;
  bool continueTaken = false;
  bool continueDeclined = false;
  bool gameOver = false;
  bool tutorial = false;

  // "continue offer taken, game over" (empty when nothing was seen).
  std::string Describe() const;
};

class AutoplayScreens {
 public:
  // The touch id of the tapping finger (the stick's finger is 0).
  static constexpr int kTapFingerId = 1;
  // Frames a screen must stay on top before the bot taps it: the entrance has played.
  static constexpr int kSettleFrames = 30;
  // Frames from the game-over screen's arrival to the tap on Play again.
  static constexpr int kGameOverFrames = 150;

  // Once per frame, after the frame: looks at the top screen and taps when it is time.
  void AfterFrame();
  // The run in progress has been reported: start noting the next one.
  ScreenNotes TakeNotes();
  const ScreenNotes& Notes() const { return _notes; }
  int RunsStarted() const { return _runsStarted; }
  // Lifts the tapping finger if it is down.
  void Release();

 private:
  // The button the bot presses on this screen, or null to wait.
  eng::GameObject* ChooseButton(UIController& ui, UIController::UIType active);
  void Tap(eng::GameObject& button);

  UIController::UIType _seen = UIController::UIType::Display;
  int _framesOnScreen = 0;
  int _framesSinceGameOver = -1;  // -1: no game over in this run yet
  bool _fingerDown = false;
  int _runsStarted = 0;
  bool _continueChosen = false;  // the offer on screen has been answered
  ScreenNotes _notes;
};

}  // namespace game::autoplay
