// Square-wave tones queued back to back, each appended at the sample where
// the queued ones end. Where they go is decided at the first tone:
// - a sound device through the sound library (ALSA, and through its plugins
//   a sound server), loaded and opened for each run of tones, closed and
//   unloaded once it has played them;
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
// Samples a device takes at a time: the sound library's device, and the one
// the WAV file stands for (a sound server's usual buffer).
constexpr int device_buffer = 512;
// The device's whole buffer, in microseconds: room for the longest tone the
// programs sound (3 ticks) and its lead, so it is written at once.
constexpr unsigned int device_latency_us = 250000;
constexpr int file_buffer = 1024;
// After its queue has been taken the device still plays what it holds.
constexpr double device_tail_seconds = 2.0 * device_buffer / sample_rate + 0.03;

enum class Sink { undecided, device, file, nowhere };

struct Player {
  Sink sink = Sink::undecided;
  platform::ToneReach reach = platform::ToneReach::sound;
  double clock_end = 0;  // nowhere: monotonic seconds at which the queue ends

  const AudioLibrary* library = nullptr;  // loaded while the device is open
  snd_pcm_t* device = nullptr;            // nullptr: closed
  long device_frames = 0;                 // its buffer
  std::vector<std::int16_t> unwritten;    // queued, not in the device's buffer yet
  double device_end = 0;                  // monotonic seconds by which it has played its queue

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

// The sound library and the sound servers under it print warnings on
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

void log_nothing(const char*, int, const char*, int, const char*, ...) {}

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

// The user's own configuration of the sound library, which may name any
// device.
bool own_sound_configuration() {
  if (std::getenv("ALSA_CONFIG_PATH") != nullptr) return true;
  const char* home = std::getenv("HOME");
  return home != nullptr && home[0] != '\0' && exists(std::string(home) + "/.asoundrc");
}

// Whether a device could open, told without loading the sound library and
// everything under it: a sound server to reach, or a sound card here. A
// remote login is not served by the remote machine's own card. A device the
// user configured is left to the library to find.
bool device_may_open() {
  if (own_sound_configuration()) return true;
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
  player.sink = Sink::device;
}

// --- The sound library's device --------------------------------------------

// Moves what the device's buffer has room for into it. A device that ran
// dry between tones (an underrun) is made ready again and starts anew.
void device_write() {
  const AudioLibrary& library = *player.library;
  for (int attempt = 0; attempt < 4 && !player.unwritten.empty(); ++attempt) {
    snd_pcm_sframes_t room = library.pcm_avail_update(player.device);
    if (room == -EPIPE || library.pcm_state(player.device) == SND_PCM_STATE_XRUN) {
      library.pcm_prepare(player.device);
      continue;
    }
    if (room <= 0) return;
    const auto count = std::min<std::size_t>(static_cast<std::size_t>(room), player.unwritten.size());
    snd_pcm_sframes_t written = library.pcm_writei(player.device, player.unwritten.data(), count);
    if (written == -EPIPE) {
      library.pcm_prepare(player.device);
      continue;
    }
    if (written <= 0) return;
    player.unwritten.erase(player.unwritten.begin(), player.unwritten.begin() + written);
  }
}

// What is still to play: in the device's buffer and not written yet.
double device_queued_seconds() {
  if (player.device == nullptr) return 0;
  device_write();
  std::size_t frames = player.unwritten.size();
  const snd_pcm_state_t state = player.library->pcm_state(player.device);
  if (state == SND_PCM_STATE_RUNNING || state == SND_PCM_STATE_PREPARED) {
    snd_pcm_sframes_t room = player.library->pcm_avail_update(player.device);
    if (room >= 0 && room < player.device_frames) frames += static_cast<std::size_t>(player.device_frames - room);
  }
  return seconds_of(frames);
}

// The device and the library both go: nothing of it is left mapped or
// running.
void close_device() {
  if (player.device == nullptr) return;
  {
    QuietStandardError quiet;
    player.library->pcm_drop(player.device);
    player.library->pcm_close(player.device);
    unload_audio_library();
  }
  player.device = nullptr;
  player.library = nullptr;
  player.unwritten.clear();
}

// Loads the library and opens its default device, playing from the first
// sample written, with one buffer of silence queued so that the first take
// never comes before the tones that follow the first one. When no device
// opens, the tones go nowhere for the rest of the run.
bool open_device() {
  QuietStandardError quiet;
  const AudioLibrary* library = load_audio_library();
  if (library == nullptr) {
    play_nowhere(platform::ToneReach::no_device);
    return false;
  }
  library->lib_error_set_handler(log_nothing);
  snd_pcm_t* device = nullptr;
  bool ready = library->pcm_open(&device, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) == 0;
  if (ready)
    ready = library->pcm_set_params(device, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, 1, sample_rate, 1,
                                    device_latency_us) == 0;
  snd_pcm_uframes_t buffer_frames = 0, period_frames = 0;
  if (ready) ready = library->pcm_get_params(device, &buffer_frames, &period_frames) == 0 && buffer_frames > 0;
  if (ready) {
    std::vector<unsigned char> software(library->pcm_sw_params_sizeof());
    auto* params = reinterpret_cast<snd_pcm_sw_params_t*>(software.data());
    ready = library->pcm_sw_params_current(device, params) == 0 &&
            library->pcm_sw_params_set_start_threshold(device, params, 1) == 0 &&
            library->pcm_sw_params(device, params) == 0;
  }
  if (!ready) {
    if (device != nullptr) library->pcm_close(device);
    unload_audio_library();
    play_nowhere(platform::ToneReach::no_device);
    return false;
  }
  player.library = library;
  player.device = device;
  player.device_frames = static_cast<long>(buffer_frames);
  player.unwritten.assign(device_buffer, 0);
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
  if (player.sink == Sink::device && player.device == nullptr && !samples.empty()) open_device();
  switch (player.sink) {
    case Sink::undecided:
    case Sink::nowhere:
      player.clock_end = std::max(now, player.clock_end) + seconds_of(samples.size());
      return player.reach;
    case Sink::device:
      if (samples.empty()) return ToneReach::sound;
      player.unwritten.insert(player.unwritten.end(), samples.begin(), samples.end());
      device_write();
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
      // A device that takes samples faster than it plays them (a null
      // device) still sounds them in real time.
      return std::max(device_queued_seconds(), player.device_end - now);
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
  if (player.sink == Sink::device && player.device != nullptr) {
    left = std::max(player.device_end - now, device_queued_seconds()) + device_tail_seconds;
    // A tone longer than the buffer goes in as room comes.
    if (!player.unwritten.empty())
      left = std::min(left, 0.5 * seconds_of(static_cast<std::size_t>(player.device_frames)));
  } else if (player.sink == Sink::file && player.file_open)
    left = file_closing_time() - now;
  else
    return -1;
  return static_cast<int>(std::ceil(std::max(left, 0.0) * 1000)) + 1;
}

void settle_tones() {
  const double now = platform::monotonic_seconds();
  if (player.sink == Sink::file) file_catch_up(now);
  if (player.sink == Sink::device && player.device != nullptr && device_queued_seconds() == 0 &&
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
