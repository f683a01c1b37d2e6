// Square-wave tones queued back to back, each appended at the sample where
// the queued ones end. Where they go is decided at the first tone:
// - a sound device through the audio library, opened for each run of tones
//   and closed once it has played them;
// - a WAV file (SKYVANE_SOUND=wav:PATH), paced as a device would take it;
// - nowhere: sound off (SKYVANE_SOUND=off), or no device to play them (no
//   sound server or card, a remote login with no sound server to reach, or
//   none opens). The queue is then a clock, so the program's timing stays
//   the same.
#include "console/real/tones.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/platform.h"
#include "console/real/audio_library.h"
#include "console/real/wav_file.h"

namespace {

constexpr int sample_rate = 44100;        // samples a second
constexpr std::int16_t amplitude = 8000;  // of 32767: audible, not harsh
constexpr double longest_tone = 60;       // seconds; longer requests are cut
// Samples a device takes at a time: the audio library's device, and the one
// the WAV file stands for (a sound server's usual buffer).
constexpr int device_buffer = 512;
constexpr int file_buffer = 1024;
// After its queue has been taken the device still plays what it holds.
constexpr double device_tail_seconds = 2.0 * device_buffer / sample_rate + 0.03;

enum class Sink { undecided, device, file, nowhere };

struct Player {
  Sink sink = Sink::undecided;
  platform::ToneReach reach = platform::ToneReach::sound;
  double clock_end = 0;  // nowhere: monotonic seconds at which the queue ends

  const AudioLibrary* library = nullptr;
  SDL_AudioDeviceID device = 0;  // 0: closed
  double device_end = 0;         // monotonic seconds by which it has played its queue

  // The file's device: open from its first take until a take finds nothing.
  WavFile wav;
  bool file_open = false;
  double file_start = 0;              // monotonic seconds of its first take
  long long takes = 0;                // buffers taken since it opened
  std::vector<std::int16_t> pending;  // queued, not taken yet
};

Player player;

double seconds_of(std::size_t samples) { return static_cast<double>(samples) / sample_rate; }

std::vector<std::int16_t> square_wave(double frequency, double seconds) {
  auto count = static_cast<std::size_t>(std::lround(std::min(seconds, longest_tone) * sample_rate));
  std::vector<std::int16_t> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    double cycles = static_cast<double>(i) * frequency / sample_rate;
    samples[i] = cycles - std::floor(cycles) < 0.5 ? amplitude : static_cast<std::int16_t>(-amplitude);
  }
  return samples;
}

// The audio library and the sound servers under it print warnings on
// standard error, which is the terminal: they go nowhere while we call them.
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
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;
};

void log_nothing(void*, int, SDL_LogPriority, const char*) {}

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

bool sound_server_reachable() {
  if (std::getenv("PULSE_SERVER") != nullptr) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || runtime[0] == '\0') return false;
  const std::string folder = runtime;
  return exists(folder + "/pulse/native") || exists(folder + "/pipewire-0");
}

// A playback device of the kernel's sound drivers: /dev/snd/pcmC0D0p.
bool sound_card_present() {
  DIR* folder = opendir("/dev/snd");
  if (folder == nullptr) return false;
  bool found = false;
  while (dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') found = true;
  }
  closedir(folder);
  return found;
}

// Whether a device could open, told without loading the audio library and
// everything under it: a sound server to reach, or a sound card here. A
// remote login is not served by the remote machine's own card. A driver
// named for the library is left to it to find.
bool device_may_open() {
  if (std::getenv("SDL_AUDIODRIVER") != nullptr) return true;
  if (sound_server_reachable()) return true;
  return std::getenv("SSH_CONNECTION") == nullptr && sound_card_present();
}

void play_nowhere(platform::ToneReach reach) {
  player.sink = Sink::nowhere;
  player.reach = reach;
}

void decide_sink() {
  const char* setting = std::getenv("SKYVANE_SOUND");
  if (setting != nullptr && std::strcmp(setting, "off") == 0) return play_nowhere(platform::ToneReach::switched_off);
  if (setting != nullptr && std::strncmp(setting, "wav:", 4) == 0) {
    if (!wav_create(player.wav, setting + 4, sample_rate)) return play_nowhere(platform::ToneReach::no_device);
    player.sink = Sink::file;
    return;
  }
  if (!device_may_open()) return play_nowhere(platform::ToneReach::no_device);
  player.library = audio_library();
  if (player.library == nullptr) return play_nowhere(platform::ToneReach::no_device);
  player.sink = Sink::device;
}

// --- The audio library's device -------------------------------------------

double device_queued_seconds() {
  if (player.device == 0) return 0;
  return seconds_of(player.library->get_queued_audio_size(player.device) / sizeof(std::int16_t));
}

// The device and the audio part of the library both go: no thread of the
// library is left running.
void close_device() {
  if (player.device == 0) return;
  QuietStandardError quiet;
  player.library->close_audio_device(player.device);
  player.library->quit_subsystem(SDL_INIT_AUDIO);
  player.device = 0;
}

// Opens the device with one buffer of silence queued, so that the first
// take never comes before the tones that follow the first one. When no
// device opens, the tones go nowhere for the rest of the run.
bool open_device() {
  const AudioLibrary& library = *player.library;
  QuietStandardError quiet;
  library.log_set_output_function(log_nothing, nullptr);
  // Ctrl+C and termination are ours, not the audio library's.
  library.set_hint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (library.init_subsystem(SDL_INIT_AUDIO) != 0) {
    play_nowhere(platform::ToneReach::no_device);
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = sample_rate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = device_buffer;
  wanted.callback = nullptr;  // queued, no callback
  SDL_AudioSpec obtained{};
  player.device = library.open_audio_device(nullptr, 0, &wanted, &obtained, 0);
  if (player.device == 0) {
    library.quit_subsystem(SDL_INIT_AUDIO);
    play_nowhere(platform::ToneReach::no_device);
    return false;
  }
  std::vector<std::int16_t> silence(device_buffer, 0);
  library.queue_audio(player.device, silence.data(), static_cast<Uint32>(silence.size() * sizeof(std::int16_t)));
  return true;
}

// --- The WAV file's device --------------------------------------------------

double file_take_seconds() { return static_cast<double>(file_buffer) / sample_rate; }

// The takes that are due by now, each one buffer: what is queued, then
// silence where the queue ran short. A take that finds nothing closes it.
void file_catch_up(double now) {
  if (!player.file_open) return;
  const auto due = static_cast<long long>(std::floor((now - player.file_start) / file_take_seconds())) + 1;
  std::size_t taken = 0;
  while (player.takes < due) {
    const std::size_t left = player.pending.size() - taken;
    if (left == 0) {
      player.file_open = false;
      break;
    }
    const std::size_t count = std::min<std::size_t>(left, file_buffer);
    wav_append(player.wav, player.pending.data() + taken, count);
    wav_append_silence(player.wav, file_buffer - count);
    taken += count;
    ++player.takes;
  }
  player.pending.erase(player.pending.begin(), player.pending.begin() + static_cast<std::ptrdiff_t>(taken));
}

void open_file_device(double now) {
  player.file_open = true;
  player.file_start = now;
  player.takes = 0;
  player.pending.assign(file_buffer, 0);  // as the device's: see open_device
}

// When the take that finds the queue empty is due.
double file_closing_time() {
  const auto takes_left = static_cast<long long>((player.pending.size() + file_buffer - 1) / file_buffer);
  return player.file_start + static_cast<double>(player.takes + takes_left) * file_take_seconds();
}

}  // namespace

namespace platform {

ToneReach tone_start(double frequency, double seconds) {
  if (player.sink == Sink::undecided) decide_sink();
  const double now = monotonic_seconds();
  std::vector<std::int16_t> samples =
      frequency > 0 && seconds > 0 ? square_wave(frequency, seconds) : std::vector<std::int16_t>{};
  if (player.sink == Sink::device && player.device == 0 && !samples.empty()) open_device();
  switch (player.sink) {
    case Sink::undecided:
    case Sink::nowhere:
      player.clock_end = std::max(now, player.clock_end) + seconds_of(samples.size());
      return player.reach;
    case Sink::device:
      if (samples.empty()) return ToneReach::sound;
      player.library->queue_audio(player.device, samples.data(),
                                  static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
      player.library->pause_audio_device(player.device, 0);
      player.device_end = std::max(now, player.device_end) + seconds_of(samples.size());
      return ToneReach::sound;
    case Sink::file:
      file_catch_up(now);
      if (samples.empty()) return ToneReach::sound;
      if (!player.file_open) open_file_device(now);
      player.pending.insert(player.pending.end(), samples.begin(), samples.end());
      return ToneReach::sound;
  }
  return ToneReach::sound;
}

double tones_queued_seconds() {
  const double now = monotonic_seconds();
  switch (player.sink) {
    case Sink::undecided:
      return 0;
    case Sink::nowhere:
      return std::max(0.0, player.clock_end - now);
    case Sink::device:
      return device_queued_seconds();
    case Sink::file:
      file_catch_up(now);
      return seconds_of(player.pending.size());
  }
  return 0;
}

// The buffer the device takes next, and about 23 ms more: the time the
// program has to wake and queue the next tone before the device takes it,
// on a busy machine too.
double tone_lead_seconds() {
  switch (player.sink) {
    case Sink::device:
      return 3.0 * device_buffer / sample_rate;
    case Sink::file:
      return 2.0 * file_buffer / sample_rate;
    case Sink::undecided:
    case Sink::nowhere:
      return 0;
  }
  return 0;
}

}  // namespace platform

int tones_settle_timeout_ms() {
  const double now = platform::monotonic_seconds();
  double left = 0;
  if (player.sink == Sink::device && player.device != 0)
    left = std::max(player.device_end - now, device_queued_seconds()) + device_tail_seconds;
  else if (player.sink == Sink::file && player.file_open)
    left = file_closing_time() - now;
  else
    return -1;
  return static_cast<int>(std::ceil(std::max(left, 0.0) * 1000)) + 1;
}

void settle_tones() {
  const double now = platform::monotonic_seconds();
  if (player.sink == Sink::file) file_catch_up(now);
  if (player.sink == Sink::device && player.device != 0 && device_queued_seconds() == 0 &&
      now >= player.device_end + device_tail_seconds)
    close_device();
}

void close_tones() {
  if (player.sink == Sink::device) close_device();
  if (player.sink == Sink::file) {
    file_catch_up(platform::monotonic_seconds());
    wav_close(player.wav);
  }
}
