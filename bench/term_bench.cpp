// Runs skyvane5, and locfind to its first screen, on 80 x 25 pseudo
// terminals beside dialog(1) and the floor (a minimal ncurses program
// painting skyvane5's first screen) and measures what a user sees and pays:
// start to the first complete screen, exit after the exit key, memory at the
// menu (peak, resident, proportional, private), shared libraries mapped,
// bytes sent, and the work done while idling at the menu, with sound off and,
// after a tone, on. CPU and wakeups are counted over every thread. Each
// figure is a ratio to its peer measured in turns in the same run (the median
// of the runs' ratios), with its goal. Then the bytes each step of the key
// script sends, against the cells the step changed (from the headless twin,
// screen_floors). Prints Markdown.
//   term_bench SKYVANE5 LOCFIND FLOORS_FILE FLOOR_PROGRAM SCREEN_FILE [DIALOG]
#include <dirent.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench/key_script.h"
#include "bench/ratio_table.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* terminal_types[] = {"xterm-256color", "tmux-256color"};
constexpr double idle_seconds = 10;
constexpr double first_byte_seconds = 10;  // longest wait for a step's first byte
constexpr int start_runs = 31;             // each program, each terminal type: a steadier median
constexpr int exit_runs = 9;
constexpr int idle_runs = 3;  // each sound setting

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A variable a run sets in the environment it inherits; no value removes it.
struct Setting {
  const char* name;
  const char* value;
};

// One program on a pseudo terminal of its own.
struct Child {
  pid_t pid = -1;
  int master = -1;
  Clock::time_point start;  // just before the fork
};

Child start_child(const std::vector<std::string>& command, const char* term, const std::vector<Setting>& settings) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  Child child;
  child.start = Clock::now();
  child.pid = forkpty(&child.master, nullptr, nullptr, &size);
  if (child.pid == 0) {
    setenv("TERM", term, 1);
    setenv("LANG", "C.UTF-8", 1);
    for (const Setting& setting : settings) {
      if (setting.value != nullptr)
        setenv(setting.name, setting.value, 1);
      else
        unsetenv(setting.name);
    }
    std::vector<char*> arguments;
    for (const std::string& argument : command) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    execvp(arguments[0], arguments.data());
    _exit(127);
  }
  return child;
}

void stop_child(Child& child) {
  if (child.pid <= 0) return;
  kill(child.pid, SIGTERM);
  // Keep reading: a program that restores the terminal must not block on it.
  auto give_up = Clock::now() + std::chrono::seconds(3);
  int status = 0;
  while (waitpid(child.pid, &status, WNOHANG) == 0) {
    if (Clock::now() > give_up) {
      kill(child.pid, SIGKILL);
      waitpid(child.pid, &status, 0);
      break;
    }
    pollfd output{child.master, POLLIN, 0};
    if (poll(&output, 1, 20) > 0) {
      char buffer[4096];
      if (read(child.master, buffer, sizeof buffer) <= 0) usleep(20000);
    }
  }
  close(child.master);
  child.pid = -1;
}

struct Burst {
  std::string bytes;
  double end_seconds = 0;  // since the start given, at the last byte
  double cpu_seconds = 0;  // the program's, by then (first_screen)
};

// Output until the program has been quiet for quiet_seconds (it waits), or
// no output at all for first_byte_seconds.
Burst read_burst(int master, Clock::time_point start, double quiet_seconds) {
  Burst burst;
  auto give_up = Clock::now() + std::chrono::duration<double>(first_byte_seconds);
  while (!burst.bytes.empty() || Clock::now() < give_up) {
    pollfd output{master, POLLIN, 0};
    int wait_ms = burst.bytes.empty() ? 100 : static_cast<int>(quiet_seconds * 1000);
    if (poll(&output, 1, wait_ms) <= 0) {
      if (!burst.bytes.empty()) break;
      continue;
    }
    char buffer[8192];
    ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;
    burst.bytes.append(buffer, static_cast<std::size_t>(n));
    burst.end_seconds = seconds_since(start);
  }
  return burst;
}

std::string read_text(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A field of a /proc status file as a number (kB for the memory fields).
long status_field(const std::string& status_path, const std::string& name) {
  std::istringstream status(read_text(status_path));
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(name + ":", 0) == 0) return std::atol(line.c_str() + name.size() + 1);
  return -1;
}

std::string proc_path(pid_t pid) { return "/proc/" + std::to_string(pid); }

// The process's work so far, summed over every thread it has now: CPU from
// the scheduler's nanosecond counts, wakeups as context switches.
struct Snapshot {
  double cpu_seconds = 0;
  long switches = 0;
  int threads = 0;
};

Snapshot snapshot(pid_t pid) {
  Snapshot totals;
  const std::string tasks = proc_path(pid) + "/task";
  DIR* folder = opendir(tasks.c_str());
  if (folder == nullptr) return totals;
  while (dirent* entry = readdir(folder)) {
    if (entry->d_name[0] == '.') continue;
    const std::string task = tasks + "/" + entry->d_name;
    std::istringstream schedstat(read_text(task + "/schedstat"));
    double nanoseconds = 0;
    schedstat >> nanoseconds;
    totals.cpu_seconds += nanoseconds / 1e9;
    totals.switches += status_field(task + "/status", "voluntary_ctxt_switches") +
                       status_field(task + "/status", "nonvoluntary_ctxt_switches");
    ++totals.threads;
  }
  closedir(folder);
  return totals;
}

// Shared libraries in the address space, each counted once.
int libraries_mapped(pid_t pid) {
  std::istringstream maps(read_text(proc_path(pid) + "/maps"));
  std::set<std::string> libraries;
  std::string line;
  while (std::getline(maps, line)) {
    std::size_t slash = line.find('/');
    if (slash == std::string::npos) continue;
    std::string path = line.substr(slash);
    std::size_t name = path.rfind('/');
    if (path.find(".so", name) != std::string::npos) libraries.insert(path);
  }
  return static_cast<int>(libraries.size());
}

// What runs and how it is driven: the keys from its first screen to its
// menu (each step read until the output is quiet that long), and the keys
// from there that end it, the last of them the exit key.
struct KeyStep {
  std::string keys;
  double quiet_seconds;
};

struct Subject {
  std::string name;
  std::vector<std::string> command;
  std::vector<Setting> settings;
  std::vector<KeyStep> to_menu;
  std::vector<KeyStep> to_exit;
};

bool type_step(const Child& child, const KeyStep& step) {
  if (!step.keys.empty() && write(child.master, step.keys.data(), step.keys.size()) < 0) return false;
  read_burst(child.master, Clock::now(), step.quiet_seconds);
  return true;
}

Burst first_screen(const Subject& subject, const char* term) {
  Child child = start_child(subject.command, term, subject.settings);
  Burst burst = read_burst(child.master, child.start, 0.3);
  // It waits for a key: all it has done is its start, from the fork on.
  burst.cpu_seconds = snapshot(child.pid).cpu_seconds;
  stop_child(child);
  return burst;
}

// Ours and a peer started in turns: medians of each and of the runs' ratios.
struct Pair {
  double ours = 0;
  double peer = 0;
  double ratio = NAN;
};

Pair pair_of(const std::vector<double>& ours, const std::vector<double>& peer) {
  std::vector<double> ratios;
  for (std::size_t i = 0; i < ours.size() && i < peer.size(); ++i)
    if (peer[i] > 0) ratios.push_back(ours[i] / peer[i]);
  return {median(ours), median(peer), ratios.size() == ours.size() && !ratios.empty() ? median(ratios) : NAN};
}

struct StartPairs {
  Pair ms;
  Pair cpu_ms;
  Pair bytes;
};

StartPairs start_pairs(const Subject& ours, const Subject& peer, const char* term) {
  std::vector<double> times[2], cpu[2], sizes[2];
  for (int run = 0; run < start_runs; ++run) {
    int index = 0;
    for (const Subject* subject : {&ours, &peer}) {
      Burst burst = first_screen(*subject, term);
      times[index].push_back(burst.end_seconds * 1000);
      cpu[index].push_back(burst.cpu_seconds * 1000);
      sizes[index].push_back(static_cast<double>(burst.bytes.size()));
      ++index;
    }
  }
  return {pair_of(times[0], times[1]), pair_of(cpu[0], cpu[1]), pair_of(sizes[0], sizes[1])};
}

// From the exit key to the end of the process, in ms, for each run.
std::vector<double> exit_ms(const Subject& subject, const char* term) {
  std::vector<double> times;
  for (int run = 0; run < exit_runs; ++run) {
    Child child = start_child(subject.command, term, subject.settings);
    read_burst(child.master, child.start, 0.3);
    for (std::size_t i = 0; i + 1 < subject.to_exit.size(); ++i) type_step(child, subject.to_exit[i]);
    const std::string& key = subject.to_exit.back().keys;
    Clock::time_point pressed = Clock::now();
    if (write(child.master, key.data(), key.size()) < 0) break;
    // What the ending writes fits the terminal's buffer: wait for the end itself.
    int status = 0;
    waitpid(child.pid, &status, 0);
    times.push_back(seconds_since(pressed) * 1000);
    close(child.master);
  }
  return times;
}

struct IdleFigures {
  double cpu_ms = 0;
  double wakeups = 0;
  double bytes = 0;
  double peak_kb = 0;          // VmHWM
  double resident_kb = 0;      // VmRSS
  double proportional_kb = 0;  // Pss: shared pages divided among their users
  double private_kb = 0;       // pages no other process maps
  double libraries = 0;
  double threads = 0;
};

// The subjects reach their menus, then idle through the same window; the
// figures of every run, [subject][run].
std::vector<std::vector<IdleFigures>> idle_figures(const std::vector<const Subject*>& subjects, const char* term) {
  const std::size_t count = subjects.size();
  std::vector<std::vector<IdleFigures>> figures(count);
  for (int run = 0; run < idle_runs; ++run) {
    std::vector<Child> children;
    for (const Subject* subject : subjects) {
      children.push_back(start_child(subject->command, term, subject->settings));
      read_burst(children.back().master, children.back().start, 0.3);
      for (const KeyStep& step : subject->to_menu) type_step(children.back(), step);
    }
    // The tones have played by now; let what follows them settle.
    usleep(500000);
    std::vector<Snapshot> before;
    for (const Child& child : children) before.push_back(snapshot(child.pid));
    std::vector<std::size_t> sent(count, 0);
    auto idle_end = Clock::now() + std::chrono::duration<double>(idle_seconds);
    while (Clock::now() < idle_end) {
      std::vector<pollfd> outputs;
      for (const Child& child : children) outputs.push_back({child.master, POLLIN, 0});
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(idle_end - Clock::now()).count();
      if (poll(outputs.data(), outputs.size(), static_cast<int>(std::max<long long>(left, 1))) <= 0) continue;
      for (std::size_t i = 0; i < count; ++i) {
        if (!(outputs[i].revents & POLLIN)) continue;
        char buffer[4096];
        sent[i] += static_cast<std::size_t>(std::max<ssize_t>(read(children[i].master, buffer, sizeof buffer), 0));
      }
    }
    for (std::size_t i = 0; i < count; ++i) {
      Snapshot after = snapshot(children[i].pid);
      const std::string status = proc_path(children[i].pid) + "/status";
      const std::string rollup = proc_path(children[i].pid) + "/smaps_rollup";
      IdleFigures one;
      one.cpu_ms = (after.cpu_seconds - before[i].cpu_seconds) * 1000;
      one.wakeups = static_cast<double>(after.switches - before[i].switches);
      one.bytes = static_cast<double>(sent[i]);
      one.peak_kb = static_cast<double>(status_field(status, "VmHWM"));
      one.resident_kb = static_cast<double>(status_field(status, "VmRSS"));
      one.proportional_kb = static_cast<double>(status_field(rollup, "Pss"));
      one.private_kb =
          static_cast<double>(status_field(rollup, "Private_Clean") + status_field(rollup, "Private_Dirty"));
      one.libraries = libraries_mapped(children[i].pid);
      one.threads = after.threads;
      figures[i].push_back(one);
      stop_child(children[i]);
    }
  }
  return figures;
}

Pair idle_pair(const std::vector<IdleFigures>& ours, const std::vector<IdleFigures>& peer, double IdleFigures::*field) {
  std::vector<double> a, b;
  for (const IdleFigures& run : ours) a.push_back(run.*field);
  for (const IdleFigures& run : peer) b.push_back(run.*field);
  return pair_of(a, b);
}

// The key script's steps under one terminal type, sound off.
std::vector<Burst> script_run(const std::string& program, const char* term) {
  std::vector<Burst> steps;
  Child child = start_child({program}, term, {{"SKYVANE_SOUND", "off"}});
  if (child.pid < 0) return steps;
  steps.push_back(read_burst(child.master, child.start, bench_steps[0].quiet_seconds));
  for (std::size_t index = 1; index < bench_step_count; ++index) {
    const BenchStep& step = bench_steps[index];
    if (!step.keys.empty() && write(child.master, step.keys.data(), step.keys.size()) < 0) break;
    steps.push_back(read_burst(child.master, Clock::now(), step.quiet_seconds));
  }
  stop_child(child);
  return steps;
}

// The comparison program, idling at a menu of the same size.
std::vector<std::string> dialog_command(const std::string& dialog) {
  return {dialog,
          "--title",
          "SKYVANE",
          "--menu",
          "PLEASE ENTER YOUR SELECTION",
          "17",
          "60",
          "7",
          "1",
          "FIND FOCAL LENGTH & F/D RATIO",
          "2",
          "FIND CONCRETE VOL. FOR SQUARE PAD",
          "3",
          "FIND CONCRETE VOL. FOR PIER MOUNT",
          "4",
          "FIND MAGNETIC DEVIATIONS (true north)",
          "5",
          "FIND LONGITUDE & LATUTIDES FOR U.S. CITIES",
          "6",
          "FIND THE SATELLITE LOOK ANGLES",
          "7",
          "EXIT TO DOS"};
}

// The text the bytes write, without escape sequences and control characters:
// a renderer may set colours between the characters of a word typed one key
// at a time.
std::string printed_text(const std::string& bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\033') {
      // Control characters (shift in and out, moves) write nothing.
      if (static_cast<unsigned char>(bytes[i]) >= 0x20 && bytes[i] != 0x7f) text += bytes[i];
      continue;
    }
    if (i + 1 >= bytes.size()) break;
    const char kind = bytes[i + 1];
    if (kind == '[') {  // CSI: parameters up to a final byte @ to ~
      i += 2;
      while (i < bytes.size() && !(bytes[i] >= '@' && bytes[i] <= '~')) ++i;
    } else if (kind == ']') {  // OSC: up to BEL or ESC backslash
      i += 2;
      while (i < bytes.size() && bytes[i] != '\a' && bytes[i] != '\033') ++i;
      if (i < bytes.size() && bytes[i] == '\033') ++i;
    } else if (kind == '(' || kind == ')' || kind == '#') {  // character set, one more byte
      i += 2;
    } else {
      i += 1;
    }
  }
  return text;
}

struct Floor {
  int cells = -1;
  std::string word;  // "-": none to look for
};

std::vector<Floor> read_floors(const std::string& path) {
  std::vector<Floor> floors(bench_step_count);
  std::ifstream file(path);
  std::size_t index = 0;
  Floor floor;
  while (file >> index >> floor.cells >> floor.word)
    if (index < floors.size()) floors[index] = floor;
  return floors;
}

std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

// Bytes against the cells they had to change.
std::string bytes_text(std::size_t bytes, int cells) {
  std::string text = std::to_string(bytes);
  if (cells > 0) text += format(" (%.2f/cell)", static_cast<double>(bytes) / cells);
  return text;
}

void print_row(const std::string& figure, const std::vector<std::string>& values, const std::string& floor) {
  std::printf("| %s |", figure.c_str());
  for (const std::string& value : values) std::printf(" %s |", value.c_str());
  std::printf(" %s |\n", floor.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6) {
    std::fprintf(stderr, "usage: term_bench SKYVANE5 LOCFIND FLOORS_FILE FLOOR_PROGRAM SCREEN_FILE [DIALOG]\n");
    return 2;
  }
  const std::string program = argv[1];
  const std::string locfind_program = argv[2];
  const std::vector<Floor> floors = read_floors(argv[3]);
  const std::string floor_program = argv[4];
  const std::string screen_file = argv[5];
  const std::string dialog = argc > 6 ? argv[6] : "dialog";
  signal(SIGPIPE, SIG_IGN);

  // Sound as the user has it (the machine's own device, if any), switched
  // off, and through the sound library's file device: a device that is there.
  const std::string device_configuration = "/tmp/term_bench-" + std::to_string(getpid()) + "-alsa.conf";
  std::ofstream(device_configuration) << "pcm.!default { type file slave.pcm { type null } file \"/dev/null\" "
                                         "format raw }\n";
  const std::vector<Setting> sound_own = {{"SKYVANE_SOUND", nullptr}, {"ALSA_CONFIG_PATH", nullptr}};
  const std::vector<Setting> sound_off = {{"SKYVANE_SOUND", "off"}};
  const std::vector<Setting> sound_device = {{"SKYVANE_SOUND", nullptr},
                                             {"ALSA_CONFIG_PATH", device_configuration.c_str()}};
  // To the menu through the wrong response: its sweep is the tone.
  const std::vector<KeyStep> menu_after_tone = {{"x", 0.3}, {"9", 1.0}, {"", 0.3}};
  const std::vector<KeyStep> skyvane5_exit = {{"x", 0.3}, {"7", 0.3}, {" ", 0}};
  const Subject ours{"skyvane5", {program}, sound_own, menu_after_tone, skyvane5_exit};
  const Subject ours_off{"skyvane5", {program}, sound_off, menu_after_tone, skyvane5_exit};
  const Subject ours_device{"skyvane5", {program}, sound_device, menu_after_tone, skyvane5_exit};
  const Subject theirs{"dialog", dialog_command(dialog), {}, {}, {{"\r", 0}}};
  const Subject floor{"floor", {floor_program, screen_file}, {}, {}, {{"x", 0}}};
  const Subject locfind{"locfind", {locfind_program}, sound_own, {}, {}};

  if (first_screen(theirs, terminal_types[0]).bytes.empty()) {
    std::fprintf(stderr, "term_bench: %s did not run\n", dialog.c_str());
    return 1;
  }
  std::vector<RatioRow> rows;
  for (const char* term : terminal_types) {
    const std::string in = std::string(", ") + term;
    StartPairs dialog_pair = start_pairs(ours, theirs, term);
    StartPairs locfind_pair = start_pairs(locfind, theirs, term);
    StartPairs floor_pair = start_pairs(ours, floor, term);
    rows.push_back({"skyvane5: start to first complete screen" + in + ", ms", dialog_pair.ms.ours, "dialog",
                    dialog_pair.ms.peer, dialog_pair.ms.ratio, 0.9, "%.1f"});
    rows.push_back({"locfind: start to first complete screen" + in + ", ms", locfind_pair.ms.ours, "dialog",
                    locfind_pair.ms.peer, locfind_pair.ms.ratio, 1.0, "%.1f"});
    rows.push_back({"skyvane5: CPU to first complete screen" + in + ", ms", dialog_pair.cpu_ms.ours, "dialog",
                    dialog_pair.cpu_ms.peer, dialog_pair.cpu_ms.ratio, 0, "%.2f"});
    rows.push_back({"locfind: CPU to first complete screen" + in + ", ms", locfind_pair.cpu_ms.ours, "dialog",
                    locfind_pair.cpu_ms.peer, locfind_pair.cpu_ms.ratio, 0, "%.2f"});
    rows.push_back({"skyvane5: start to first complete screen" + in + ", ms", floor_pair.ms.ours, "floor",
                    floor_pair.ms.peer, floor_pair.ms.ratio, 0, "%.1f"});
    rows.push_back({"skyvane5: first screen" + in + ", bytes", floor_pair.bytes.ours, "floor", floor_pair.bytes.peer,
                    floor_pair.bytes.ratio, 0, "%.0f"});
  }
  {
    std::vector<double> ours_exit = exit_ms(ours, terminal_types[0]), dialog_exit = exit_ms(theirs, terminal_types[0]);
    Pair exit_pair = pair_of(ours_exit, dialog_exit);
    rows.push_back({"skyvane5: exit after the exit key, ms", exit_pair.ours, "dialog", exit_pair.peer, exit_pair.ratio,
                    0, "%.2f"});
  }
  // [skyvane5: sound off, own, device; dialog; floor; locfind at its first screen]
  const std::vector<std::vector<IdleFigures>> idle =
      idle_figures({&ours_off, &ours, &ours_device, &theirs, &floor, &locfind}, terminal_types[0]);
  const std::vector<IdleFigures>& dialog_idle = idle[3];
  auto idle_row = [&](const std::string& figure, std::size_t subject, double IdleFigures::*field, double goal,
                      const char* pattern) {
    Pair pair = idle_pair(idle[subject], dialog_idle, field);
    rows.push_back({figure, pair.ours, "dialog", pair.peer, pair.ratio, goal, pattern});
  };
  idle_row("skyvane5: peak memory at the menu (VmHWM), sound off, kB", 0, &IdleFigures::peak_kb, 1.4, "%.0f");
  idle_row("skyvane5: resident at the menu (VmRSS), sound off, kB", 0, &IdleFigures::resident_kb, 0, "%.0f");
  idle_row("skyvane5: proportional at the menu (Pss), sound off, kB", 0, &IdleFigures::proportional_kb, 0, "%.0f");
  idle_row("skyvane5: private at the menu, sound off, kB", 0, &IdleFigures::private_kb, 0, "%.0f");
  const char* sounds[] = {"sound off", "after a tone, the machine's own device", "after a tone, a device (file)"};
  for (std::size_t s = 1; s < 3; ++s)
    idle_row(std::string("skyvane5: peak memory at the menu (VmHWM), ") + sounds[s] + ", kB", s, &IdleFigures::peak_kb,
             0, "%.0f");
  for (std::size_t s = 0; s < 3; ++s)
    idle_row(std::string("skyvane5: shared libraries mapped at the menu, ") + sounds[s], s, &IdleFigures::libraries, 0,
             "%.0f");
  for (std::size_t s = 1; s < 3; ++s)
    idle_row(std::string("skyvane5: threads at the menu, ") + sounds[s], s, &IdleFigures::threads, 0, "%.0f");
  for (std::size_t s = 1; s < 3; ++s) {
    idle_row(std::string("skyvane5: idle 10 s at the menu, wakeups, ") + sounds[s], s, &IdleFigures::wakeups, 0,
             "%.0f");
    idle_row(std::string("skyvane5: idle 10 s at the menu, CPU ms, ") + sounds[s], s, &IdleFigures::cpu_ms, 0, "%.3f");
  }
  idle_row("skyvane5: idle 10 s at the menu, bytes sent, sound off", 0, &IdleFigures::bytes, 0, "%.0f");
  idle_row("locfind: peak memory at its first screen (VmHWM), kB", 5, &IdleFigures::peak_kb, 0, "%.0f");
  idle_row("locfind: shared libraries mapped", 5, &IdleFigures::libraries, 0, "%.0f");
  std::remove(device_configuration.c_str());

  std::vector<std::vector<Burst>> scripts;
  for (const char* term : terminal_types) {
    scripts.push_back(script_run(program, term));
    if (scripts.back().size() != bench_step_count) {
      std::fprintf(stderr, "term_bench: the key script under %s stopped early\n", term);
      return 1;
    }
  }

  std::printf(
      "80 x 25 pseudo terminals, %ld cores. Ours and its peer run in turns: times are medians of %d runs (exit\n"
      "%d), idle figures of %d runs of %.0f s at the menu after the wrong response (its sweep is the tone),\n"
      "counted over every thread; the ratio is the median of the runs' ratios. Start and exit with sound as\n"
      "the user has it. CPU is the program's own from its fork to the complete screen (a loaded machine\n"
      "stretches the times, not the CPU). The floor paints skyvane5's first screen with ncurses alone.\n\n",
      sysconf(_SC_NPROCESSORS_ONLN), start_runs, exit_runs, idle_runs, idle_seconds);
  print_ratio_head();
  bool all_met = true;
  for (const RatioRow& row : rows) all_met = print_ratio_row(row) && all_met;
  std::printf("\ngoals: %s\n", all_met ? "all met" : "NOT all met");

  // Bytes of each step against the cells it changed.
  std::printf("\n| step, bytes (sound off) |");
  for (const char* term : terminal_types) std::printf(" %s |", term);
  std::printf(" cells changed |\n|---|");
  for (std::size_t i = 0; i < std::size(terminal_types); ++i) std::printf("---:|");
  std::printf("---:|\n");
  auto per_script = [&](auto figure) {
    std::vector<std::string> values;
    for (const std::vector<Burst>& steps : scripts) values.push_back(figure(steps));
    return values;
  };
  auto step_row = [&](const std::string& figure, std::size_t step) {
    print_row(figure, per_script([&](const std::vector<Burst>& steps) {
                return bytes_text(steps[step].bytes.size(), floors[step].cells);
              }),
              std::to_string(floors[step].cells) + " cells");
  };
  int road_steps = 0, road_cells = 0;
  for (std::size_t step = 0; step < bench_step_count; ++step)
    if (bench_steps[step].on_road) {
      ++road_steps;
      road_cells += floors[step].cells;
    }
  step_row("first screen", first_screen_step);
  step_row("start screen to menu", menu_step);
  step_row("menu to wrong-response screen", wrong_response_step);
  step_row("wrong-response screen to menu redraw", menu_redraw_step);
  step_row("look-angle listing (Enter to the C-band listing)", listing_step);
  print_row("look-angle road (menu key 6 to the C-band listing, " + std::to_string(road_steps) + " steps)",
            per_script([&](const std::vector<Burst>& steps) {
              std::size_t bytes = 0;
              for (std::size_t step = 0; step < bench_step_count; ++step)
                if (bench_steps[step].on_road) bytes += steps[step].bytes.size();
              return bytes_text(bytes, road_cells);
            }),
            std::to_string(road_cells) + " cells");

  // The terminal runs must have gone the same road as the twin: each step's
  // output carries a word its new screen shows.
  std::string missed;
  for (std::size_t r = 0; r < scripts.size(); ++r)
    for (std::size_t step = 0; step < bench_step_count; ++step) {
      const std::string& word = floors[step].word;
      if (word != "-" && printed_text(scripts[r][step].bytes).find(word) == std::string::npos)
        missed += std::string(" ") + terminal_types[r] + ":step " + std::to_string(step) + "(" + word + ")";
    }
  std::printf("\nroad check (each step's output shows its new screen): %s\n",
              missed.empty() ? "ok" : ("MISSED" + missed).c_str());
  return missed.empty() ? 0 : 1;
}
