#pragma once
// Stand-in for the in-game and game-over screens until they exist: starts a run as soon as the game
// scene is up, and after each game over records the best level, saves, updates the fairness
// modifier and starts the next run a moment later. Remove it from the game scene when the screens
// drive the runs.
#include "platform/core/component.h"

namespace eng {
class Text;
}

namespace game {

class RunAutostart : public eng::ComponentOf<RunAutostart> {
 public:
  explicit RunAutostart(float secondsBeforeNextRun = 1.5f) : _secondsBeforeNextRun(secondsBeforeNextRun) {}

  int runsStarted() const { return _runsStarted; }
  // The panel shown between runs, with the level reached.
  void SetSummary(eng::GameObject* panel, eng::Text* levelText) {
    _summaryPanel = panel;
    _summaryLevelText = levelText;
  }

  void OnSceneStart() override;
  void OnFrame() override;

 private:
  void StartRun();
  void FinishRun();

  float _secondsBeforeNextRun;
  float _waited = 0;
  bool _finished = false;
  int _runsStarted = 0;
  eng::GameObject* _summaryPanel = nullptr;
  eng::Text* _summaryLevelText = nullptr;
};

}  // namespace game
