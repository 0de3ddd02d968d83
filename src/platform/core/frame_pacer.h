#pragma once
// Keeps the frame loop on a steady pace without burning the processor: each frame waits with the
// system's timer until shortly before its deadline, then spins the last stretch, which a timer
// cannot hit to the microsecond.
#include <cstdint>

namespace eng {

class FramePacer {
 public:
  // How long before the deadline the sleep ends and the spin begins.
  static constexpr double kSpinSeconds = 0.001;

  // Waits until one frame at `framesPerSecond` has passed since the previous call (not at all
  // when it has, or for 0 or less) and returns the seconds since the previous call.
  double Wait(int framesPerSecond);
  // Seconds spent spinning and sleeping over the pacer's life, for measurements.
  double spunSeconds() const { return _spun; }
  double sleptSeconds() const { return _slept; }

 private:
  std::int64_t _last = 0;      // nanoseconds on the monotonic clock
  std::int64_t _deadline = 0;  // of the frame being waited for
  double _spun = 0, _slept = 0;
};

}  // namespace eng
