#pragma once
// Where a voice stands in its sound while nothing mixes it. A headless run that nobody listens to
// (no WAV, no capture) skips the mixer, and a device without a context has none, yet each sound
// must end on the frame the mixer would have ended it: the game picks free sources, and a playlist
// moves on, by what is still sounding, and runs replay exactly.
//
// So the clock moves the way OpenAL Soft's mixer moves a voice: in fixed-point steps of 1/4096
// frame per output frame, the step rounded from pitch x clip rate / output rate; a whole clip
// ends once the position reaches its length (a looping one wraps); a stream walks its queue of
// buffers, each one processed once the position has passed it, and stops when the queue runs dry.
#include <array>
#include <cstdint>

namespace eng {

class VoiceClock {
 public:
  static constexpr int kFractionBits = 12;
  static constexpr int kMaxQueued = 8;

  // The step for this pitch; takes effect at the next Advance, as a pitch change does in the mixer.
  void SetStep(float pitch, int clipRate, int outputRate);
  std::uint32_t step() const { return _step; }

  // A whole clip of `lengthFrames` frames, from its first frame.
  void PlayClip(long lengthFrames, bool loop);
  // A stream, from the start of the first buffer queued; stops at once when nothing is queued.
  void PlayQueue();
  void Stop();
  bool playing() const { return _playing; }

  // Streams: buffers of this many frames join the queue's end, processed ones leave its front.
  bool Queue(long frames);
  long UnqueueProcessed();  // the frames of the processed buffer taken off, 0 when none is processed
  int queued() const { return _count; }
  int processed() const { return _processed; }

  // Moves on by `outputFrames` frames of mix.
  void Advance(long outputFrames);
  // Frames into the clip (whole clips) or into the first buffer queued (streams), as the mixer
  // reports them: 0 once stopped.
  long offset() const;
  // Streams: the frames played from the first buffer queued, a stream that ran dry included.
  long consumed() const;

 private:
  std::uint32_t _step = 1u << kFractionBits;
  long _position = 0;         // whole frames into the clip or into the current buffer
  std::uint32_t _fraction = 0;
  long _length = 0;           // a whole clip's
  bool _loop = false;
  bool _stream = false;
  bool _playing = false;
  std::array<long, kMaxQueued> _queue{};  // a ring of buffer lengths
  int _first = 0, _count = 0, _processed = 0;
};

}  // namespace eng
