// The tones of a real run, taken from the samples it would play (written to
// a WAV file) and from the process itself: tones asked one after another
// join without a gap, the device is given up once they have played, and a
// remote session without sound rings the terminal bell for a refusal.
#include <gtest/gtest.h>

#include <dirent.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/tmux_pane.h"

namespace {

const std::string skyvane5 = SKYVANE5_PROGRAM;

constexpr double sample_rate = 44100;

// A tone of this many clock ticks (18.2 a second) to the nearest sample.
long samples_of(double ticks) { return std::lround(ticks / 18.2 * sample_rate); }

// The samples of a 16-bit mono WAV file; none when it is not one.
std::vector<std::int16_t> wav_samples(const std::string& bytes) {
  if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0 ||
      bytes.compare(36, 4, "data") != 0)
    return {};
  std::vector<std::int16_t> samples((bytes.size() - 44) / 2);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[44 + 2 * i]) |
                                           (static_cast<unsigned char>(bytes[45 + 2 * i]) << 8));
  return samples;
}

// A stretch of sound: samples that are not silent, one after another.
struct Sounding {
  long start;
  long count;
};

std::vector<Sounding> soundings(const std::vector<std::int16_t>& samples) {
  std::vector<Sounding> found;
  for (long i = 0; i < static_cast<long>(samples.size()); ++i) {
    if (samples[i] == 0) continue;
    if (found.empty() || found.back().start + found.back().count != i) found.push_back({i, 0});
    ++found.back().count;
  }
  return found;
}

// The frequency of the square wave in samples [from, from + count), from
// the mean length of the half-waves wholly inside it.
double frequency_in(const std::vector<std::int16_t>& samples, long from, long count) {
  std::vector<long> edges;  // where the sign changes
  for (long i = from + 1; i < from + count; ++i)
    if ((samples[i] > 0) != (samples[i - 1] > 0)) edges.push_back(i);
  if (edges.size() < 2) return 0;
  const double half_wave = static_cast<double>(edges.back() - edges.front()) / static_cast<double>(edges.size() - 1);
  return sample_rate / (2 * half_wave);
}

int thread_count(int pid) {
  DIR* folder = opendir(("/proc/" + std::to_string(pid) + "/task").c_str());
  if (folder == nullptr) return -1;
  int count = 0;
  while (dirent* entry = readdir(folder))
    if (entry->d_name[0] != '.') ++count;
  closedir(folder);
  return count;
}

bool maps_library(int pid, const std::string& name) {
  return read_file_text("/proc/" + std::to_string(pid) + "/maps").find(name) != std::string::npos;
}

class TonesRun : public ::testing::Test {
 protected:
  void start(const std::string& environment) {
    pane_ = start_pane("export TERM=tmux-256color " + environment + "\n" + shell_quoted(skyvane5) + "\n");
    ASSERT_TRUE(wait_for_text(pane_, "Skyvane")) << pane_.error;
  }
  void TearDown() override { stop_pane(pane_); }

  // Types a key and waits for the screen it leads to. The pause first keeps
  // the tones of the screen before apart from the ones the key brings.
  void answer(const std::string& key, const std::string& next_screen) {
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    send_keys(pane_, {key});
    std::string screen;
    ASSERT_TRUE(wait_for_text(pane_, next_screen, 10, &screen)) << screen;
  }
  // The soundings once the file holds at least this many and has stopped
  // growing: the device has played its queue and closed.
  std::vector<Sounding> recorded(std::size_t at_least) {
    std::vector<Sounding> found;
    std::size_t size_before = 0;
    eventually([&] {
      std::string bytes = read_file_text(pane_.folder + "/tones.wav");
      samples_ = wav_samples(bytes);
      found = soundings(samples_);
      bool still = bytes.size() == size_before;
      size_before = bytes.size();
      if (!still || found.size() < at_least) std::this_thread::sleep_for(std::chrono::milliseconds(150));
      return still && found.size() >= at_least;
    });
    return found;
  }

  TmuxPane pane_;
  std::vector<std::int16_t> samples_;
};

TEST_F(TonesRun, TheWrongResponseSweepIs42TonesBackToBack) {
  start("SKYVANE_SOUND=wav:tones.wav");
  answer("x", "PLEASE ENTER YOUR SELECTION");
  answer("9", "wrong response");
  std::string screen;
  ASSERT_TRUE(eventually([&] {
    screen = pane_text(pane_);
    return screen.find("wrong response") == std::string::npos && screen.find("PLEASE ENTER") != std::string::npos;
  })) << screen;
  // The menu's click, the sweep, the click of the menu drawn again.
  std::vector<Sounding> found = recorded(3);
  ASSERT_EQ(found.size(), 3u);
  const long tone = samples_of(0.2);
  EXPECT_EQ(found[0].count, samples_of(1));
  EXPECT_EQ(found[2].count, samples_of(1));
  // Not one silent sample between the tones, each tone its whole length.
  ASSERT_EQ(found[1].count, 42 * tone);
  int index = 0;
  for (float x = 1; x <= 30; x = static_cast<float>(x + 0.7), ++index) {
    const double hertz = std::nearbyint(600.0 + 30.0 * std::sin(double(x)));
    EXPECT_NEAR(frequency_in(samples_, found[1].start + index * tone, tone), hertz, hertz * 0.01) << "tone " << index;
  }
  EXPECT_EQ(index, 42);
}

// Two tones asked one after the other sound as one stretch: the second
// starts at the sample where the first ends.
TEST_F(TonesRun, TonesAskedOneAfterAnotherJoinWithoutAGap) {
  struct Tone {
    double hertz;
    double ticks;
  };
  struct Road {
    const char* what;
    std::vector<std::pair<std::string, std::string>> keys;  // key, the screen it leads to
    std::vector<Tone> joined;                               // the last stretch of sound
  } roads[] = {
      {"a refused description, then the click of the question drawn again",
       {{"x", "PLEASE ENTER YOUR SELECTION"}, {"1", "PRINTER"}, {"2", "Enter your description"}, {"Enter", "ENTER"}},
       {{100, 3}, {200, 1}}},
      {"the look-up offer's two clicks",
       {{"x", "PLEASE ENTER YOUR SELECTION"}, {"6", "PRINTER"}, {"2", "WHICH SATELLITES"}, {"3", "Lat/Long Program"}},
       {{200, 1}, {200, 1}}},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.what);
    start("SKYVANE_SOUND=wav:tones.wav");
    for (const auto& [key, screen] : road.keys) answer(key, screen);
    std::vector<Sounding> found = recorded(road.keys.size());
    ASSERT_EQ(found.size(), road.keys.size());  // the start screen is silent; every key brought a stretch
    long length = 0;
    for (const Tone& tone : road.joined) length += samples_of(tone.ticks);
    ASSERT_EQ(found.back().count, length);
    long at = found.back().start;
    for (const Tone& tone : road.joined) {
      EXPECT_NEAR(frequency_in(samples_, at, samples_of(tone.ticks)), tone.hertz, tone.hertz * 0.01);
      at += samples_of(tone.ticks);
    }
    stop_pane(pane_);
  }
}

// A WAV file that cannot be written makes the tones silent, never a stop or
// a hang: a FIFO nobody reads, a folder, a folder that does not exist.
TEST_F(TonesRun, AWavFileThatCannotBeWrittenLeavesTheToneSilent) {
  const char* targets[] = {"tones.fifo", "folder", "missing/tones.wav"};
  for (const char* target : targets) {
    SCOPED_TRACE(target);
    start(std::string("SKYVANE_SOUND=wav:") + target + "; mkfifo tones.fifo; mkdir folder");
    answer("x", "PLEASE ENTER YOUR SELECTION");
    answer("9", "wrong response");
    EXPECT_TRUE(eventually([&] { return pane_text(pane_).find("wrong response") == std::string::npos; }));
    stop_pane(pane_);
  }
}

// Once the tones have played, the device closes and the sound library is
// unloaded, at a key wait and in a pause alike; when no device opens at all,
// nothing of it is left either. The device here is the library's file
// device (raw samples), or a card that is not there.
TEST_F(TonesRun, NothingOfTheSoundLibraryStaysAfterTheTones) {
  struct Device {
    const char* what;
    const char* configuration;
    bool plays;
  } devices[] = {
      {"a device", "pcm.!default { type file slave.pcm { type null } file \"tones.raw\" format raw }", true},
      {"no device", "pcm.!default { type hw card 7 }", false},
  };
  for (const Device& device : devices) {
    SCOPED_TRACE(device.what);
    start("SKYVANE_SOUND=on ALSA_CONFIG_PATH=$PWD/alsa.conf; printf '%s\\n' " + shell_quoted(device.configuration) +
          " > alsa.conf");
    const int pid = pane_child_pid(pane_);
    ASSERT_GT(pid, 0);
    EXPECT_FALSE(maps_library(pid, "libasound"));  // nothing loaded before a tone
    answer("x", "PLEASE ENTER YOUR SELECTION");
    EXPECT_TRUE(eventually([&] { return !maps_library(pid, "libasound") && thread_count(pid) == 1; }))
        << thread_count(pid);
    // The sweep plays for about half a second of the two-to-three-second
    // pause; the rest of the pause holds no device either.
    answer("9", "wrong response");
    EXPECT_TRUE(eventually([&] { return !maps_library(pid, "libasound") && thread_count(pid) == 1; }, 1.5))
        << thread_count(pid);
    EXPECT_NE(pane_text(pane_).find("wrong response"), std::string::npos);
    // The device took the sweep (the file is new at each opening).
    if (device.plays) {
      EXPECT_GT(read_file_text(pane_.folder + "/tones.raw").size(), 2 * 44100 * 0.4);
    }
    stop_pane(pane_);
  }
}

bool sound_card_here() {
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

// Logged in from elsewhere with no sound server to reach, or on a machine
// with neither a sound server nor a card: the refusal tone is the terminal's
// bell, the other tones are silent, and the audio library is never loaded.
TEST_F(TonesRun, WithNoSoundToReachARefusalRingsTheBell) {
  struct Case {
    const char* what;
    const char* environment;
  } cases[] = {
      {"a remote login", "SSH_CONNECTION='192.0.2.1 50000 192.0.2.2 22'"},
      {"no server, no card", "SSH_CONNECTION="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (std::string(c.what) == "no server, no card" && sound_card_here()) continue;  // not this machine
    start(std::string("SKYVANE_SOUND=on XDG_RUNTIME_DIR=$PWD ") + c.environment +
          " HOME=$PWD; unset PULSE_SERVER ALSA_CONFIG_PATH; [ -n \"$SSH_CONNECTION\" ] || unset SSH_CONNECTION");
    const int pid = pane_child_pid(pane_);
    // What the program writes to the terminal from here on.
    const std::string pipe = "tmux -L " + pane_.socket + " pipe-pane -O 'cat > " + pane_.folder + "/output.raw'";
    ASSERT_EQ(std::system(pipe.c_str()), 0);
    answer("x", "PLEASE ENTER YOUR SELECTION");
    answer("1", "PRINTER");
    answer("2", "Enter your description");
    answer("Enter", "ENTER");
    // One bell, for the refusal; the four clicks are silent.
    auto bells = [&] {
      std::string output = read_file_text(pane_.folder + "/output.raw");
      return std::count(output.begin(), output.end(), '\a');
    };
    EXPECT_TRUE(eventually([&] { return bells() == 1; })) << bells();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(bells(), 1);
    EXPECT_FALSE(maps_library(pid, "libasound"));
    stop_pane(pane_);
  }
}

}  // namespace
