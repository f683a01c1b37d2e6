#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A WAV file of 16-bit mono samples that grows as samples are added; its
// header is brought up to date after each addition, so the file can be read
// at any moment of the run.
struct WavFile {
  int fd = -1;
  std::uint32_t samples = 0;
};

// Creates (or empties) the file; false when it cannot be written.
bool wav_create(WavFile& wav, const std::string& path, int sample_rate);
void wav_append(WavFile& wav, const std::int16_t* samples, std::size_t count);
void wav_append_silence(WavFile& wav, std::size_t count);
void wav_close(WavFile& wav);
