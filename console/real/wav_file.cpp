#include "console/real/wav_file.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <vector>

namespace {

constexpr std::size_t header_size = 44;
constexpr std::uint32_t most_samples = (0xFFFFFFFFu - header_size) / 2;

void put_u32(unsigned char* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(value >> (8 * i));
}

void put_u16(unsigned char* at, std::uint16_t value) {
  at[0] = static_cast<unsigned char>(value);
  at[1] = static_cast<unsigned char>(value >> 8);
}

bool write_all(int fd, const unsigned char* bytes, std::size_t size) {
  while (size > 0) {
    ssize_t written = write(fd, bytes, size);
    if (written <= 0) return false;
    bytes += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// The two lengths in the header: of the whole RIFF chunk and of the data.
void update_lengths(const WavFile& wav) {
  unsigned char length[4];
  put_u32(length, 36 + wav.samples * 2);
  if (pwrite(wav.fd, length, 4, 4) != 4) return;
  put_u32(length, wav.samples * 2);
  if (pwrite(wav.fd, length, 4, 40) != 4) return;
}

}  // namespace

bool wav_create(WavFile& wav, const std::string& path, int sample_rate) {
  // Never waits: a FIFO with no reader is a file that cannot be written, and
  // a reader too slow for the tones loses samples rather than stalling us.
  wav.fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0644);
  if (wav.fd < 0) return false;
  unsigned char header[header_size] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
  put_u32(header + 16, 16);  // the format chunk's length
  put_u16(header + 20, 1);   // PCM
  put_u16(header + 22, 1);   // mono
  put_u32(header + 24, static_cast<std::uint32_t>(sample_rate));
  put_u32(header + 28, static_cast<std::uint32_t>(sample_rate) * 2);  // bytes a second
  put_u16(header + 32, 2);                                            // bytes a frame
  put_u16(header + 34, 16);                                           // bits a sample
  header[36] = 'd';
  header[37] = 'a';
  header[38] = 't';
  header[39] = 'a';
  wav.samples = 0;
  if (!write_all(wav.fd, header, header_size)) {
    wav_close(wav);
    return false;
  }
  update_lengths(wav);
  return true;
}

void wav_append(WavFile& wav, const std::int16_t* samples, std::size_t count) {
  if (wav.fd < 0) return;
  count = std::min<std::size_t>(count, most_samples - wav.samples);
  std::vector<unsigned char> bytes(count * 2);
  for (std::size_t i = 0; i < count; ++i) put_u16(&bytes[2 * i], static_cast<std::uint16_t>(samples[i]));
  if (!write_all(wav.fd, bytes.data(), bytes.size())) return;
  wav.samples += static_cast<std::uint32_t>(count);
  update_lengths(wav);
}

void wav_append_silence(WavFile& wav, std::size_t count) {
  std::vector<std::int16_t> silence(count, 0);
  wav_append(wav, silence.data(), silence.size());
}

void wav_close(WavFile& wav) {
  if (wav.fd >= 0) close(wav.fd);
  wav.fd = -1;
}
