#pragma once
// Counts what happens in each run the bot plays, from what can be seen of the game every frame:
// the world's state, level and enemies left, and the player's size.
//
// A run starts when the state machine enters its start phase and finishes when it reaches the end
// of the run (a continue picks the same run up again); it is closed when the next run starts, the
// run is cleared, or the bot stops. Enemies destroyed come from the level's count of enemies left
// (a level advance means the last ones went). Dots eaten come from the player's own count; where
// that is not known, from the player's growth with the damage taken in the same frame added back.
#include <string>
#include <vector>

#include "gameplay/world/world_controller.h"

namespace game::autoplay {

// The states in which a run is in play: from the start phase on, through continues, until the
// circle is destroyed. The circle can be steered in all of them.
bool RunInPlay(WorldController::GameStateType state);

struct FrameObservation {
  WorldController::GameStateType state = WorldController::GameStateType::GameNotPlaying;
  int level = 0;
  int enemiesLeft = 0;
  int totalEnemies = 0;
  int playerSize = 0;
  int damageTaken = 0;  // size the player lost to hits this frame, as far as can be seen
  int dotsEaten = -1;   // the player's count of dots eaten since its run began; -1 where unknown
};

struct RunRecord {
  int levelReached = 0;
  int dotsEaten = 0;
  int enemiesDestroyed = 0;
  long frames = 0;  // from the start phase to the end of the run
};

class AutoplayRunTracker {
 public:
  // One call per frame, after the frame's updates. Returns true when it closed a run.
  bool Observe(const FrameObservation& frame);
  // Closes the run in progress, if any (the bot stops). Returns true when it closed one.
  bool Close();

  const std::vector<RunRecord>& Finished() const { return _finished; }
  bool RunInProgress() const { return _inRun; }
  const RunRecord& Current() const { return _current; }

  // "run 1: level 3, dots 81, enemies 14, frames 5210"
  static std::string FormatRun(int number, const RunRecord& run);
  // "total: runs 6, best level 4, dots 402, enemies 61, frames 36000" over the closed runs, with
  // the program's frame count.
  static std::string FormatTotal(const std::vector<RunRecord>& runs, long totalFrames);

 private:
  void StartRun(const FrameObservation& frame);
  void CloseRun();

  std::vector<RunRecord> _finished;
  RunRecord _current;
  bool _inRun = false;
  bool _ended = false;     // the run reached its end; a continue may still pick it up
  long _framesAtEnd = 0;   // the run's frames when it reached its end
  FrameObservation _last;
};

}  // namespace game::autoplay
