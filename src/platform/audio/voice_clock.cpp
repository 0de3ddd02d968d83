/*
 * Keeps a voice's position as whole frames plus a 12-bit fraction. SetStep fixes the speed,
 * PlayClip or PlayQueue chooses the mode, and Advance moves the position and decides when the
 * voice ends. For streams Advance only raises the processed count; UnqueueProcessed then frees the
 * slots.
 */
#include "platform/audio/voice_clock.h"

#include <algorithm>
#include <cmath>

namespace eng {

void VoiceClock::SetStep(float pitch, int clipRate, int outputRate) {
  // The same float operations as the mixer, so that the rounding lands on the same step.
  const float ratio = static_cast<float>(clipRate) / static_cast<float>(std::max(1, outputRate)) * pitch;
  constexpr float kMaxRatio = 255.0f;
  if (ratio > kMaxRatio) {
    _step = static_cast<std::uint32_t>(kMaxRatio) << kFractionBits;
  } else {
    // A 22050 Hz clip at pitch 1 on a 44100 Hz output gives ratio 0.5 and step 2048. The minimum
    // of 1 keeps a zero or negative pitch creeping forward.
    _step = static_cast<std::uint32_t>(std::max(1L, std::lrint(ratio * static_cast<float>(1 << kFractionBits))));
  }
}

void VoiceClock::PlayClip(long lengthFrames, bool loop) {
  _stream = false;
  _length = std::max(0L, lengthFrames);
  // An empty clip must not loop, since Advance takes the position modulo the length.
  _loop = loop && _length > 0;
  _position = 0;
  _fraction = 0;
  _playing = true;
}

void VoiceClock::PlayQueue() {
  _stream = true;
  _loop = false;
  _position = 0;
  _fraction = 0;
  // Processed buffers not yet unqueued play again from the front.
  _processed = 0;
  _playing = _count > 0;
}

void VoiceClock::Stop() {
  _playing = false;
  _position = 0;
  _fraction = 0;
  _first = _count = _processed = 0;
}

// Queueing does not restart a stream that ran dry; that takes PlayQueue.
bool VoiceClock::Queue(long frames) {
  if (_count >= kMaxQueued) return false;
  _queue[static_cast<std::size_t>((_first + _count) % kMaxQueued)] = frames;
  ++_count;
  return true;
}

long VoiceClock::UnqueueProcessed() {
  if (_processed <= 0) return 0;
  const long frames = _queue[static_cast<std::size_t>(_first)];
  _first = (_first + 1) % kMaxQueued;
  --_count;
  --_processed;
  return frames;
}

void VoiceClock::Advance(long outputFrames) {
  if (!_playing || outputFrames <= 0) return;
  // Widened to 64 bits because step times frames can pass 32. Step 6144 over 3 frames gives 18432:
  // 4 frames, fraction 2048.
  const std::uint64_t moved = _fraction + static_cast<std::uint64_t>(_step) * static_cast<std::uint64_t>(outputFrames);
  _position += static_cast<long>(moved >> kFractionBits);
  _fraction = static_cast<std::uint32_t>(moved & ((1u << kFractionBits) - 1));
  if (!_stream) {
    if (_position < _length) return;
    if (_loop) {
      _position %= _length;
    } else {
      _playing = false;
      _position = 0;
      _fraction = 0;
    }
    return;
  }
  // Past the current buffer: it is processed, the next one plays; past the last, the voice stops.
  while (_processed < _count) {
    const long length = _queue[static_cast<std::size_t>((_first + _processed) % kMaxQueued)];
    // With buffers of 100 and 50 and position 120, the first is processed and the second stands at
    // 20.
    if (length > _position) return;
    ++_processed;
    if (_processed == _count) break;
    _position -= length;
  }
  _playing = false;
  _position = 0;
  _fraction = 0;
}

long VoiceClock::offset() const { return _playing ? consumed() : 0; }

long VoiceClock::consumed() const {
  long frames = _playing ? _position : 0;
  // From the first buffer still queued, processed ones included.
  for (int i = 0; _stream && i < _processed; ++i) frames += _queue[static_cast<std::size_t>((_first + i) % kMaxQueued)];
  return frames;
}

}  // namespace eng
