/*
 * Turns a stream of per-frame observations into run records by comparing each frame with the one
 * before. Observe first settles whether a run begins or is cleared, and only then adds the frame's
 * differences to the current record. Each of its paths stores the frame in _last, since the next
 * comparison depends on it. Reaching game over only marks the run as ended, so a continue can
 * carry on with the same record.
 */
#include "gameplay/autoplay/autoplay_run_tracker.h"

#include <algorithm>

#include <fmt/format.h>

namespace game::autoplay {

using State = WorldController::GameStateType;

bool RunInPlay(State state) {
  switch (state) {
    case State::GameStartAnimation:
    case State::GameStart:
    case State::GamePlaying:
    case State::GameContinueAnimation:
    case State::GameContinue:
    case State::GameContinuePlaying:
      return true;
    default:
      return false;
  }
}

void AutoplayRunTracker::StartRun(const FrameObservation& frame) {
  // Observe returns right after starting a run, so the first frame is counted here.
  _current = {};
  _current.levelReached = std::max(1, frame.level);
  _current.frames = 1;
  _inRun = true;
  _ended = false;
  _framesAtEnd = 0;
}

void AutoplayRunTracker::CloseRun() {
  // Frames went on being counted after game over in case of a continue; none came, so they are
  // dropped.
  if (_ended) _current.frames = _framesAtEnd;
  _finished.push_back(_current);
  _inRun = false;
  _ended = false;
}

bool AutoplayRunTracker::Close() {
  if (!_inRun) return false;
  CloseRun();
  return true;
}

bool AutoplayRunTracker::Observe(const FrameObservation& frame) {
  const bool resumes = frame.state == State::GameContinueAnimation || frame.state == State::GameContinue ||
                       frame.state == State::GameContinuePlaying;
  const bool entersStart = frame.state == State::GameStartAnimation && _last.state != State::GameStartAnimation;
  // A start phase too short to be seen still shows as play beginning after no play, or as the
  // level going back.
  const bool newRun = entersStart || (!RunInPlay(_last.state) && RunInPlay(frame.state) && !resumes) ||
                      (_inRun && RunInPlay(frame.state) && frame.level < _last.level);
  bool closed = false;
  if (newRun) {
    if (_inRun) {
      // Must come before StartRun, which wipes the current record.
      CloseRun();
      closed = true;
    }
    StartRun(frame);
    _last = frame;
    return closed;
  }
  if (!_inRun) {
    _last = frame;
    return false;
  }
  if (frame.state == State::GameNotPlaying) {
    CloseRun();
    _last = frame;
    return true;
  }

  ++_current.frames;
  _current.levelReached = std::max(_current.levelReached, frame.level);
  // A rise in enemies left on the same level adds nothing. On an advance with 2 left before and 9
  // of 10 left now, 2 + 1 = 3 are added.
  if (frame.level == _last.level) {
    _current.enemiesDestroyed += std::max(0, _last.enemiesLeft - frame.enemiesLeft);
  } else if (frame.level > _last.level) {
    // The last enemies of the old level went, then the new level's count started over.
    _current.enemiesDestroyed += _last.enemiesLeft + std::max(0, frame.totalEnemies - frame.enemiesLeft);
  }
  // A size change on the frame a continue begins is not taken for dots eaten.
  const bool revived = frame.state == State::GameContinueAnimation && _last.state != State::GameContinueAnimation;
  if (frame.dotsEaten >= 0 && _last.dotsEaten >= 0) {
    _current.dotsEaten += std::max(0, frame.dotsEaten - _last.dotsEaten);
  } else if (!revived) {
    // Size = before + dots eaten - damage taken.
    const int eaten = frame.playerSize - _last.playerSize + frame.damageTaken;
    if (eaten > 0) _current.dotsEaten += eaten;
  }
  if (frame.state == State::GameOver && _last.state != State::GameOver) {
    _ended = true;
    _framesAtEnd = _current.frames;
  }
  // The frames spent waiting for the continue then stay in the run's count.
  if (resumes) _ended = false;
  _last = frame;
  return false;
}

std::string AutoplayRunTracker::FormatRun(int number, const RunRecord& run) {
  return fmt::format("run {}: level {}, dots {}, enemies {}, frames {}", number, run.levelReached, run.dotsEaten,
                     run.enemiesDestroyed, run.frames);
}

// The frame count is the caller's, not the sum over the runs; with no runs the rest is 0.
std::string AutoplayRunTracker::FormatTotal(const std::vector<RunRecord>& runs, long totalFrames) {
  int best = 0, dots = 0, enemies = 0;
  for (const RunRecord& run : runs) {
    best = std::max(best, run.levelReached);
    dots += run.dotsEaten;
    enemies += run.enemiesDestroyed;
  }
  return fmt::format("total: runs {}, best level {}, dots {}, enemies {}, frames {}", runs.size(), best, dots, enemies,
                     totalFrames);
}

}  // namespace game::autoplay
