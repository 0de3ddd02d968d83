/*
 * Holds the storage of the static clocks and settings. Reset writes the same values as the
 * initialisers here, so a changed default must be changed in both places to survive a reset.
 */
#include "platform/core/time.h"

namespace eng {
float Time::timeScale = 1.0f;
float Time::maximumDeltaTime = 1.0f / 3.0f;
float Time::fixedDeltaTime = 0.02f;
float Time::_deltaTime = 0, Time::_unscaledDeltaTime = 0;
double Time::_time = 0, Time::_unscaledTime = 0, Time::_timeSinceLevelLoad = 0, Time::_realtimeSinceStartup = 0;
long Time::_frameCount = 0;
bool Time::_inPhysicsStep = false;

void Time::Reset() {
  timeScale = 1.0f;
  maximumDeltaTime = 1.0f / 3.0f;
  fixedDeltaTime = 0.02f;
  _deltaTime = _unscaledDeltaTime = 0;
  _time = _unscaledTime = _timeSinceLevelLoad = _realtimeSinceStartup = 0;
  _frameCount = 0;
  _inPhysicsStep = false;
}
}  // namespace eng
