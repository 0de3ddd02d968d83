#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace eng {
namespace {
std::uint64_t NextClipId() {
  static std::atomic<std::uint64_t> next{1};
  return next++;
}
}  // namespace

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
  clip->_rendered = clip->_lengthFrames;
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
  clip->_samples.reserve(static_cast<std::size_t>(clip->_lengthFrames * clip->_channels));
  return clip;
}

bool AudioClip::RenderMore(long maxFrames) {
  long frames = std::min(maxFrames, _lengthFrames - _rendered);
  if (frames <= 0 || !_renderer) return false;
  _scratch.assign(static_cast<std::size_t>(frames * _channels), 0.0f);
  _renderer->Render(_scratch.data(), frames);
  const std::size_t at = _samples.size();
  _samples.resize(at + _scratch.size());
  std::transform(_scratch.begin(), _scratch.end(), _samples.begin() + static_cast<long>(at), ToPcm16);
  _rendered += frames;
  if (complete()) {
    _renderer.reset();  // its work is done; the samples stay
    _scratch = {};
  }
  return !complete();
}

long AudioClip::Frames(long from, long count, const std::int16_t*& out) {
  from = std::clamp(from, 0L, _lengthFrames);
  count = std::clamp(count, 0L, _lengthFrames - from);
  if (from + count > _rendered) RenderMore(from + count - _rendered);
  out = _samples.data() + from * _channels;
  return count;
}

const std::vector<std::int16_t>& AudioClip::AllSamples() {
  while (RenderMore(_sampleRate)) {
  }
  return _samples;
}

}  // namespace eng
