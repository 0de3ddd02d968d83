#include "platform/core/frame_pacer.h"

#include <time.h>

#include <algorithm>

namespace eng {
namespace {

std::int64_t Now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

void SleepUntil(std::int64_t when) {
  timespec ts{static_cast<time_t>(when / 1'000'000'000), static_cast<long>(when % 1'000'000'000)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) != 0) {
  }
}

}  // namespace

double FramePacer::Wait(int framesPerSecond) {
  std::int64_t now = Now();
  if (_last == 0) _last = now;
  if (framesPerSecond > 0) {
    const std::int64_t frame = 1'000'000'000 / framesPerSecond;
    // Deadlines follow one another so that the pace does not drift; after a long frame (or a
    // pause) the next deadline starts again from now.
    _deadline = std::max(_deadline + frame, _last + frame);
    if (_deadline < now - frame) _deadline = now;
    const std::int64_t wake = _deadline - static_cast<std::int64_t>(kSpinSeconds * 1e9);
    if (now < wake) {
      SleepUntil(wake);
      const std::int64_t woke = Now();
      _slept += static_cast<double>(woke - now) * 1e-9;
      now = woke;
    }
    const std::int64_t spinFrom = now;
    while (now < _deadline) now = Now();
    _spun += static_cast<double>(now - spinFrom) * 1e-9;
  }
  const double seconds = static_cast<double>(now - _last) * 1e-9;
  _last = now;
  return seconds;
}

}  // namespace eng
