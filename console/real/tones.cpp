// Square-wave tones through the audio library: each tone's samples are built
// whole and queued on the device, which plays queued tones back to back. No
// sound device (or SKYVANE_SOUND=off) means silence; the console keeps the
// tone timing either way.
#include "console/real/tones.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "console/platform.h"

namespace {

constexpr int sample_rate = 44100;   // samples a second
constexpr Sint16 amplitude = 8000;   // of 32767: audible, not harsh
constexpr double longest_tone = 60;  // seconds; longer requests are cut

struct AudioState {
  bool tried = false;
  SDL_AudioDeviceID device = 0;  // 0: silent
};

AudioState audio;

void log_nothing(void*, int, SDL_LogPriority, const char*) {}

// The audio library and the sound servers under it print warnings on
// standard error, which is the terminal: they go nowhere while we open.
struct QuietStandardError {
  int saved = -1;
  QuietStandardError() {
    int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null_fd < 0) return;
    saved = dup(STDERR_FILENO);
    dup2(null_fd, STDERR_FILENO);
    close(null_fd);
  }
  ~QuietStandardError() {
    if (saved < 0) return;
    dup2(saved, STDERR_FILENO);
    close(saved);
  }
};

bool sound_refused() {
  const char* setting = std::getenv("SKYVANE_SOUND");
  return setting != nullptr && std::strcmp(setting, "off") == 0;
}

void open_audio() {
  audio.tried = true;
  if (sound_refused()) return;
  QuietStandardError quiet;
  SDL_LogSetOutputFunction(log_nothing, nullptr);
  // Ctrl+C and termination are ours, not the audio library's.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  SDL_AudioSpec wanted{};
  wanted.freq = sample_rate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 512;
  wanted.callback = nullptr;  // queued, no callback
  SDL_AudioSpec obtained{};
  audio.device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (audio.device != 0) SDL_PauseAudioDevice(audio.device, 0);
}

}  // namespace

namespace platform {

void tone_start(double frequency, double seconds) {
  if (!audio.tried) open_audio();
  if (audio.device == 0 || !(frequency > 0) || !(seconds > 0)) return;
  if (seconds > longest_tone) seconds = longest_tone;
  auto count = static_cast<std::size_t>(std::lround(seconds * sample_rate));
  std::vector<Sint16> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    double cycles = static_cast<double>(i) * frequency / sample_rate;
    samples[i] = cycles - std::floor(cycles) < 0.5 ? amplitude : static_cast<Sint16>(-amplitude);
  }
  SDL_QueueAudio(audio.device, samples.data(), static_cast<Uint32>(count * sizeof(Sint16)));
}

}  // namespace platform

void close_tones() {
  if (audio.device == 0) return;
  QuietStandardError quiet;
  SDL_CloseAudioDevice(audio.device);
  audio.device = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
