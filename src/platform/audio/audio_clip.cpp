#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <thread>

namespace eng {
namespace {
std::uint64_t NextClipId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}
// One thread renders long clips ahead of need, a slice at a time, so that no frame waits for the
// synthesiser. It stops between slices when the program ends.
class RenderThread {
 public:
  static constexpr long kSliceFrames = 11025;
  static RenderThread& Get() {
    static RenderThread thread;
    return thread;
  }
  void Add(std::shared_ptr<AudioClip> clip) {
    {
      std::lock_guard lock(_mutex);
      _queue.push_back(std::move(clip));
      if (!_thread.joinable()) _thread = std::thread([this] { Run(); });
    }
    _wake.notify_one();
  }
  ~RenderThread() {
    {
      std::lock_guard lock(_mutex);
      _stop = true;
    }
    _wake.notify_one();
    if (_thread.joinable()) _thread.join();
  }

 private:
  void Run() {
    for (;;) {
      std::shared_ptr<AudioClip> clip;
      {
        std::unique_lock lock(_mutex);
        _wake.wait(lock, [&] { return _stop || !_queue.empty(); });
        if (_stop) return;
        clip = std::move(_queue.front());
        _queue.pop_front();
      }
      while (!_stop.load() && clip->RenderMore(kSliceFrames)) {
      }
    }
  }
  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<std::shared_ptr<AudioClip>> _queue;
  std::atomic<bool> _stop{false};
  std::thread _thread;
};
}  // namespace

void AudioClip::RenderInBackground(const std::shared_ptr<AudioClip>& clip) {
  if (clip && !clip->complete()) RenderThread::Get().Add(clip);
}

std::int16_t ToPcm16(float sample) {
  float s = std::clamp(sample, -1.0f, 1.0f) * 32767.0f;
  return static_cast<std::int16_t>(s + (s >= 0 ? 0.5f : -0.5f));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                  const std::vector<float>& samples) {
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->_name = std::move(name);
  clip->_sampleRate = std::max(1, sampleRate);
  clip->_channels = channels == 2 ? 2 : 1;
  clip->_lengthFrames = static_cast<long>(samples.size()) / clip->_channels;
  clip->_rendered.store(clip->_lengthFrames);
  clip->_id = NextClipId();
  clip->_samples.resize(static_cast<std::size_t>(clip->_lengthFrames * clip->_channels));
  std::transform(samples.begin(), samples.begin() + static_cast<long>(clip->_samples.size()), clip->_samples.begin(),
                 ToPcm16);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::Rendered(std::string name, int sampleRate, int channels, long lengthFrames,
                                               std::unique_ptr<ClipRenderer> renderer) {
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->_name = std::move(name);
  clip->_sampleRate = std::max(1, sampleRate);
  clip->_channels = channels == 2 ? 2 : 1;
  clip->_lengthFrames = renderer ? std::max(0L, lengthFrames) : 0;
  clip->_id = NextClipId();
  clip->_renderer = std::move(renderer);
  clip->_samples.assign(static_cast<std::size_t>(clip->_lengthFrames * clip->_channels), 0);
  return clip;
}

bool AudioClip::RenderMore(long maxFrames) {
  std::lock_guard lock(_renderMutex);
  const long rendered = _rendered.load(std::memory_order_relaxed);
  const long frames = std::min(maxFrames, _lengthFrames - rendered);
  if (frames <= 0 || !_renderer) return false;
  _scratch.assign(static_cast<std::size_t>(frames * _channels), 0.0f);
  _renderer->Render(_scratch.data(), frames);
  std::transform(_scratch.begin(), _scratch.end(), _samples.begin() + rendered * _channels, ToPcm16);
  _rendered.store(rendered + frames, std::memory_order_release);
  if (rendered + frames >= _lengthFrames) {
    _renderer.reset();  // its work is done; the samples stay
    _scratch = {};
    return false;
  }
  return true;
}

long AudioClip::Frames(long from, long count, const std::int16_t*& out) {
  from = std::clamp(from, 0L, _lengthFrames);
  count = std::clamp(count, 0L, _lengthFrames - from);
  // Frames the render thread has not reached yet are made here, now.
  while (from + count > renderedFrames() && RenderMore(from + count - renderedFrames())) {
  }
  out = _samples.data() + from * _channels;
  return count;
}

const std::vector<std::int16_t>& AudioClip::AllSamples() {
  while (!complete()) RenderMore(_sampleRate);
  return _samples;
}

}  // namespace eng
