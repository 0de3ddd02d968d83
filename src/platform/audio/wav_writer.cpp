/*
 * Streams interleaved float samples to disk as 16-bit PCM behind a 44-byte header. Open writes
 * that header with zero sizes, Write appends samples and keeps the totals, and Close rewrites the
 * header from them.
 */
#include "platform/audio/wav_writer.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace eng {
namespace {
// Least significant byte first, as WAV requires, whatever the host's byte order.
void Put32(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}
void Put16(unsigned char* p, std::uint16_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
}  // namespace

bool WavWriter::Open(const std::string& path, int sampleRate, int channels, std::string& error) {
  Close();
  _file = std::fopen(path.c_str(), "wb");
  if (!_file) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  _rate = sampleRate;
  _channels = channels;
  // Reset here and not in Close, so the totals can still be read after closing.
  _frames = _clipped = 0;
  _peak = 0;
  WriteHeader();
  return true;
}

void WavWriter::WriteHeader() {
  unsigned char h[44];
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(_frames * _channels * 2);
  std::memcpy(h, "RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
  Put32(h + 4, 36 + dataBytes);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  Put32(h + 16, 16);
  Put16(h + 20, 1);  // PCM
  Put16(h + 22, static_cast<std::uint16_t>(_channels));
  Put32(h + 24, static_cast<std::uint32_t>(_rate));
  Put32(h + 28, static_cast<std::uint32_t>(_rate * _channels * 2));
  Put16(h + 32, static_cast<std::uint16_t>(_channels * 2));
  Put16(h + 34, 16);
  std::memcpy(h + 36, "data", 4);
  Put32(h + 40, dataBytes);
  std::fseek(_file, 0, SEEK_SET);
  std::fwrite(h, 1, sizeof h, _file);
  // Back to the end, so that the next Write appends instead of overwriting samples.
  std::fseek(_file, 0, SEEK_END);
}

void WavWriter::Write(const float* samples, long frames) {
  if (!_file || frames <= 0) return;
  std::vector<unsigned char> bytes(static_cast<std::size_t>(frames * _channels * 2));
  for (long i = 0; i < frames * _channels; ++i) {
    float s = samples[i];
    float a = std::fabs(s);
    // Measured before conversion, so the peak can exceed 1. Clipping counts samples, not frames:
    // one stereo frame can add two.
    if (a > _peak) _peak = a;
    if (a > 1.0f) ++_clipped;
    Put16(bytes.data() + 2 * i, static_cast<std::uint16_t>(ToPcm16(s)));
  }
  std::fwrite(bytes.data(), 1, bytes.size(), _file);
  _frames += frames;
}

void WavWriter::Close() {
  if (!_file) return;
  WriteHeader();
  std::fclose(_file);
  _file = nullptr;
}

}  // namespace eng
