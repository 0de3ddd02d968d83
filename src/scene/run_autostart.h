#pragma once
// Stand-in for the in-game and game-over screens until they exist: starts a run as soon as the game
// scene is up, and after each game over records the best level, saves, updates the fairness
// modifier and starts the next run a moment later. Remove it from the game scene when the screens
// drive the runs.
#include "platform/core/component.h"

namespace game {

class RunAutostart : public eng::ComponentOf<RunAutostart> {
 public:
  explicit RunAutostart(float secondsBeforeNextRun = 1.5f) : _secondsBeforeNextRun(secondsBeforeNextRun) {}

  int runsStarted() const { return _runsStarted; }

  void OnSceneStart() override;
  void OnFrame() override;

 private:
  void StartRun();
  void FinishRun();

  float _secondsBeforeNextRun;
  float _waited = 0;
  bool _finished = false;
  int _runsStarted = 0;
};

}  // namespace game
