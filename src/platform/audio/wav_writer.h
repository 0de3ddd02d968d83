#pragma once
// Writes 16-bit PCM WAV files as the samples arrive; the header's sizes are filled in on Close.
#include <cstdint>
#include <cstdio>
#include <string>

namespace eng {

class WavWriter {
 public:
  WavWriter() = default;
  ~WavWriter() { Close(); }
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  bool Open(const std::string& path, int sampleRate, int channels, std::string& error);
  // Interleaved floats in -1..1; louder samples are clipped and counted.
  void Write(const float* samples, long frames);
  void Close();
  bool isOpen() const { return _file != nullptr; }

  long framesWritten() const { return _frames; }
  float peak() const { return _peak; }
  long clippedSamples() const { return _clipped; }

 private:
  void WriteHeader();
  std::FILE* _file = nullptr;
  int _rate = 44100, _channels = 2;
  long _frames = 0, _clipped = 0;
  float _peak = 0;
};

}  // namespace eng
