/*
 * Sound is kept either as ready 16-bit samples or as a factory that renders it on demand, and both
 * kinds are read in order through streams. A stream of a rendered clip holds a ring of frames
 * ahead of its reader; one background thread fills the open rings a slice at a time, and each
 * successful read wakes it. Reader and thread share a stream under its mutex, and a reader that
 * finds too few frames renders the rest itself. A clip may also keep one stream prepared in
 * advance, so that its next start finds the opening already made.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <thread>

namespace eng {
namespace {
std::uint64_t NextClipId() {
  // Atomic, so clips made on different threads still get different ids. An id is not reused when
  // its clip goes, unlike an address, so a cache may use it as a key.
  static std::atomic<std::uint64_t> next{1};
  return next++;
}
}  // namespace

// One thread keeps the open streams of rendered clips topped up, a slice at a time, so that no
// frame waits for the synthesiser. A stream that is read wakes it; it stops between slices when
// the program ends.
class AudioRenderThread {
 public:
  static AudioRenderThread& Get() {
    static AudioRenderThread thread;
    return thread;
  }
  void Add(const std::shared_ptr<ClipStream>& stream) {
    {
      std::lock_guard lock(_mutex);
      // The list holds weak references: a stream lives only as long as its reader or its clip
      // holds it. The thread itself starts with the first stream.
      _streams.push_back(stream);
      if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
    }
    Wake();
  }
  void Wake() {
    {
      std::lock_guard lock(_mutex);
      // The flag remembers a wake that comes while the thread is rendering and not waiting;
      // without it that notification would be lost.
      _work = true;
    }
    _wake.notify_one();
  }
  ~AudioRenderThread() {
    {
      std::lock_guard lock(_mutex);
      // Set under the mutex, so it cannot fall between the thread's check and its sleep. It is
      // atomic as well because the rendering loop reads it without the lock.
      _stop = true;
    }
    _wake.notify_one();
    if (_thread.joinable()) _thread.join();
  }

 private:
  void Run() {
    std::vector<std::shared_ptr<ClipStream>> streams;
    for (;;) {
      {
        std::unique_lock lock(_mutex);
        _wake.wait(lock, [&] { return _stop || _work; });
        if (_stop) return;
        // Cleared before the streams are gathered, so a stream added during the rendering that
        // follows causes another pass. The strong references taken here let the rendering run
        // outside this lock, and Add and Wake do not wait for it.
        _work = false;
        std::erase_if(_streams, [](auto& s) { return s.expired(); });
        streams.clear();
        for (auto& weak : _streams)
          if (auto s = weak.lock()) streams.push_back(std::move(s));
      }
      // Round robin, one slice each, until every stream is full or finished.
      for (bool more = true; more && !_stop.load();) {
        more = false;
        // RenderAhead stands before the `||` on purpose: the other way round, the first stream
        // with work would short-circuit the rest out of their slice.
        for (auto& s : streams) more = s->RenderAhead() || more;
      }
      streams.clear();  // a stream nobody reads any more goes now, not at the next wake
    }
  }
  std::mutex _mutex;
  std::condition_variable _wake;
  std::vector<std::weak_ptr<ClipStream>> _streams;
  bool _work = false;
  std::atomic<bool> _stop{false};
  std::thread _thread;
};

std::int16_t ToPcm16(float sample) {
  // Rounds to the nearest step, halves away from zero: 0.5 becomes 16383.5, then 16384 after
  // adding 0.5 and truncating. Clamping first keeps the cast in range; -1 gives -32767.
  float s = std::clamp(sample, -1.0f, 1.0f) * 32767.0f;
  return static_cast<std::int16_t>(s + (s >= 0 ? 0.5f : -0.5f));
}

// ---- ClipStream ----

ClipStream::ClipStream(std::shared_ptr<const AudioClip> filled, std::shared_ptr<const ClipRendererFactory> factory,
                       int channels, long lengthFrames)
    : _filled(std::move(filled)), _factory(std::move(factory)), _channels(channels), _length(lengthFrames) {
  if (_factory) _ring.assign(static_cast<std::size_t>(kAheadFrames * _channels), 0);
}

void ClipStream::SetLooping(bool loop) {
  std::lock_guard lock(_mutex);
  _loop = loop;
}

// The caller holds _mutex and asks for no more frames than the ring has free, or unread ones would
// be overwritten. Fewer are made when a pass ends without looping or the factory gives no
// renderer.
void ClipStream::RenderLocked(long frames) {
  while (frames > 0) {
    if (_renderFrame >= _length) {
      if (!_loop) return;
      _renderFrame = 0;  // the next pass, from a fresh renderer
      _renderer.reset();
    }
    if (!_renderer) _renderer = (*_factory)();
    if (!_renderer) return;
    // Up to the pass's end and the ring's end, so that one piece is contiguous.
    const long ringEnd = (_ringStart + _ahead) % kAheadFrames;
    // With 100 frames wanted, 30 left in the pass and 50 up to the ring's end, this piece is 30;
    // the loop then goes on with the other 70.
    const long n = std::min({frames, _length - _renderFrame, kAheadFrames - ringEnd});
    _scratch.assign(static_cast<std::size_t>(n * _channels), 0.0f);
    _renderer->Render(_scratch.data(), n);
    std::transform(_scratch.begin(), _scratch.end(), _ring.begin() + ringEnd * _channels, ToPcm16);
    _renderFrame += n;
    _ahead += n;
    frames -= n;
    if (_renderFrame >= _length && !_loop) _renderer.reset();  // its work is done
  }
}

// False means the stream needs nothing now: the ring is full, or a clip that does not loop is
// rendered to its end. One slice per call keeps the lock short for a reader.
bool ClipStream::RenderAhead() {
  std::lock_guard lock(_mutex);
  if (!_factory) return false;
  const long room = kAheadFrames - _ahead;
  const bool finished = _renderFrame >= _length && !_loop;
  if (room <= 0 || finished) return false;
  RenderLocked(std::min(room, kSliceFrames));
  return true;
}

long ClipStream::Read(std::int16_t* out, long maxFrames) {
  long count = 0;
  {
    std::lock_guard lock(_mutex);
    // A loop wraps only at the start of a read, so no read crosses the seam: at frame 900 of 1000,
    // a request for 200 returns 100 and the next read begins at 0. A short count is therefore not
    // the end of the sound.
    if (_readFrame >= _length && _loop) _readFrame = 0;
    count = std::clamp(maxFrames, 0L, std::min(_length - _readFrame, kAheadFrames));
    if (count <= 0) return 0;
    if (_filled) {
      const auto& samples = _filled->samples();
      std::copy_n(samples.begin() + _readFrame * _channels, count * _channels, out);
    } else {
      // Frames the render thread has not reached yet are made here, now.
      if (_ahead < count) RenderLocked(count - _ahead);
      // Without a renderer there may still be too few frames; only those that exist are copied and
      // counted.
      count = std::min(count, _ahead);
      for (long done = 0; done < count;) {
        const long n = std::min(count - done, kAheadFrames - _ringStart);
        std::copy_n(_ring.begin() + _ringStart * _channels, n * _channels, out + done * _channels);
        _ringStart = (_ringStart + n) % kAheadFrames;
        _ahead -= n;
        done += n;
      }
    }
    _readFrame += count;
  }
  if (_factory) AudioRenderThread::Get().Wake();
  return count;
}

// ---- AudioClip ----

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                  const std::vector<float>& samples) {
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->_name = std::move(name);
  clip->_sampleRate = std::max(1, sampleRate);
  clip->_channels = channels == 2 ? 2 : 1;
  // A stereo clip drops an odd last sample: 7 samples make 3 frames, and 6 are kept.
  clip->_lengthFrames = static_cast<long>(samples.size()) / clip->_channels;
  clip->_id = NextClipId();
  clip->_samples.resize(static_cast<std::size_t>(clip->_lengthFrames * clip->_channels));
  std::transform(samples.begin(), samples.begin() + static_cast<long>(clip->_samples.size()), clip->_samples.begin(),
                 ToPcm16);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Rendered(std::string name, int sampleRate, int channels, long lengthFrames,
                                               ClipRendererFactory factory) {
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->_name = std::move(name);
  clip->_sampleRate = std::max(1, sampleRate);
  clip->_channels = channels == 2 ? 2 : 1;
  // Without a factory the clip has no frames, and it is then read like an empty filled one.
  clip->_lengthFrames = factory ? std::max(0L, lengthFrames) : 0;
  clip->_id = NextClipId();
  if (factory) clip->_factory = std::make_shared<const ClipRendererFactory>(std::move(factory));
  return clip;
}

std::shared_ptr<ClipStream> AudioClip::OpenStream(bool loop) {
  std::shared_ptr<ClipStream> stream;
  if (_factory) {
    std::lock_guard lock(_prepareMutex);
    // Taking the prepared stream leaves the slot empty; the mutex keeps two starts from getting
    // the same stream.
    stream = std::move(_prepared);
    if (_prepare) {
      // The next stream's opening is rendered now, in the background, for the next start.
      _prepared.reset(new ClipStream(nullptr, _factory, _channels, _lengthFrames));
      AudioRenderThread::Get().Add(_prepared);
    }
  }
  // A stream of a filled clip holds the clip itself, which must therefore be owned by a
  // shared_ptr; a rendered one shares only the factory and can outlive the clip.
  if (!stream) stream.reset(new ClipStream(_factory ? nullptr : shared_from_this(), _factory, _channels, _lengthFrames));
  stream->SetLooping(loop);
  // Adding a prepared stream again also wakes the thread: a short clip already rendered to its end
  // has more to render once it loops.
  if (_factory) AudioRenderThread::Get().Add(stream);
  return stream;
}

void AudioClip::PrepareInBackground(const std::shared_ptr<AudioClip>& clip) {
  if (!clip || !clip->_factory) return;
  std::lock_guard lock(clip->_prepareMutex);
  if (clip->_prepare) return;
  clip->_prepare = true;
  clip->_prepared.reset(new ClipStream(nullptr, clip->_factory, clip->_channels, clip->_lengthFrames));
  AudioRenderThread::Get().Add(clip->_prepared);
}

std::vector<std::int16_t> AudioClip::AllSamples() const {
  if (!_factory) return _samples;
  std::vector<std::int16_t> all(static_cast<std::size_t>(_lengthFrames * _channels));
  // A renderer of its own leaves open streams undisturbed. It runs in pieces of up to one second
  // to keep the scratch small: 2.5 s at 44100 Hz goes as 44100, 44100 and 22050 frames. If the
  // factory gives none, the result stays silent at full length.
  auto renderer = (*_factory)();
  std::vector<float> scratch;
  for (long at = 0; renderer && at < _lengthFrames;) {
    const long n = std::min<long>(_sampleRate, _lengthFrames - at);
    scratch.assign(static_cast<std::size_t>(n * _channels), 0.0f);
    renderer->Render(scratch.data(), n);
    std::transform(scratch.begin(), scratch.end(), all.begin() + at * _channels, ToPcm16);
    at += n;
  }
  return all;
}

}  // namespace eng
