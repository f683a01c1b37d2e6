// Runs skyvane5 on an 80 x 25 pseudo terminal under each terminal type and
// measures what a user's terminal sees: time to the first complete screen,
// the bytes each step of the key script makes the program send, CPU time and
// wakeups while it idles at the menu, and peak memory. A menu of dialog(1)
// idles beside it in the same window, for comparison. The cells each step
// changed come from the headless twin (screen_floors) and are the floor no
// renderer can go below. Prints one Markdown table.
//   term_bench SKYVANE5 FLOORS_FILE [DIALOG]
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/key_script.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* terminal_types[] = {"xterm-256color", "tmux-256color"};
constexpr double idle_seconds = 10;
constexpr double first_byte_seconds = 10;  // longest wait for a step's first byte

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// One program on a pseudo terminal of its own.
struct Child {
  pid_t pid = -1;
  int master = -1;
  Clock::time_point start;  // just before the fork
};

Child start_child(const std::vector<std::string>& command, const char* term) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  Child child;
  child.start = Clock::now();
  child.pid = forkpty(&child.master, nullptr, nullptr, &size);
  if (child.pid == 0) {
    setenv("TERM", term, 1);
    setenv("SKYVANE_SOUND", "off", 1);
    setenv("LANG", "C.UTF-8", 1);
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

std::string proc_file(pid_t pid, const char* name) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/" + name);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// CPU time in seconds, from the scheduler's nanosecond count.
double cpu_seconds(pid_t pid) {
  std::istringstream stat(proc_file(pid, "schedstat"));
  double nanoseconds = 0;
  stat >> nanoseconds;
  return nanoseconds / 1e9;
}

// A field of /proc/PID/status as a number (kB for the memory fields).
long status_field(pid_t pid, const std::string& name) {
  std::istringstream status(proc_file(pid, "status"));
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(name + ":", 0) == 0) return std::atol(line.c_str() + name.size() + 1);
  return -1;
}

long context_switches(pid_t pid) {
  return status_field(pid, "voluntary_ctxt_switches") + status_field(pid, "nonvoluntary_ctxt_switches");
}

struct IdleFigures {
  double cpu_ms = 0;
  long wakeups = 0;
  std::size_t bytes = 0;
};

struct Snapshot {
  double cpu = 0;
  long switches = 0;
};

Snapshot snapshot(pid_t pid) { return {cpu_seconds(pid), context_switches(pid)}; }

IdleFigures idle_figures(const Snapshot& before, const Snapshot& after, std::size_t bytes) {
  return {(after.cpu - before.cpu) * 1000, after.switches - before.switches, bytes};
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

struct TermRun {
  std::vector<Burst> steps;  // one per bench step; step 0 timed from the start
  IdleFigures idle;
  long peak_kb = -1;
  bool dialog_ran = false;
  Burst dialog_first;
  IdleFigures dialog_idle;
  long dialog_peak_kb = -1;
};

TermRun run_terminal(const std::string& program, const std::string& dialog, const char* term) {
  TermRun run;
  Child ours = start_child({program}, term);
  if (ours.pid < 0) return run;
  run.steps.push_back(read_burst(ours.master, ours.start, bench_steps[0].quiet_seconds));
  for (std::size_t index = 1; index < bench_step_count; ++index) {
    const BenchStep& step = bench_steps[index];
    if (!step.keys.empty() && write(ours.master, step.keys.data(), step.keys.size()) < 0) break;
    run.steps.push_back(read_burst(ours.master, Clock::now(), step.quiet_seconds));
    if (index != menu_step) continue;

    // Both programs idle at their menus through the same window.
    Child theirs = start_child(dialog_command(dialog), term);
    if (theirs.pid > 0) run.dialog_first = read_burst(theirs.master, theirs.start, 0.3);
    run.dialog_ran = theirs.pid > 0 && !run.dialog_first.bytes.empty();
    Snapshot ours_before = snapshot(ours.pid);
    Snapshot theirs_before = run.dialog_ran ? snapshot(theirs.pid) : Snapshot{};
    std::size_t ours_bytes = 0, theirs_bytes = 0;
    auto idle_end = Clock::now() + std::chrono::duration<double>(idle_seconds);
    while (Clock::now() < idle_end) {
      pollfd outputs[2] = {{ours.master, POLLIN, 0}, {run.dialog_ran ? theirs.master : -1, POLLIN, 0}};
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(idle_end - Clock::now()).count();
      if (poll(outputs, 2, static_cast<int>(std::max<long long>(left, 1))) <= 0) continue;
      char buffer[4096];
      if (outputs[0].revents & POLLIN) ours_bytes += std::max<ssize_t>(read(ours.master, buffer, sizeof buffer), 0);
      if (outputs[1].revents & POLLIN) theirs_bytes += std::max<ssize_t>(read(theirs.master, buffer, sizeof buffer), 0);
    }
    run.idle = idle_figures(ours_before, snapshot(ours.pid), ours_bytes);
    if (run.dialog_ran) {
      run.dialog_idle = idle_figures(theirs_before, snapshot(theirs.pid), theirs_bytes);
      run.dialog_peak_kb = status_field(theirs.pid, "VmHWM");
    }
    stop_child(theirs);
  }
  run.peak_kb = status_field(ours.pid, "VmHWM");
  stop_child(ours);
  return run;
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

std::string ratio_text(double ours, double theirs) {
  if (theirs > 0) return format("%.2f", ours / theirs);
  return ours > 0 ? "- (theirs 0)" : "- (both 0)";
}

void print_row(const std::string& figure, const std::vector<std::string>& values, const std::string& floor) {
  std::printf("| %s |", figure.c_str());
  for (const std::string& value : values) std::printf(" %s |", value.c_str());
  std::printf(" %s |\n", floor.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: term_bench SKYVANE5 FLOORS_FILE [DIALOG]\n");
    return 2;
  }
  const std::string program = argv[1];
  const std::vector<Floor> floors = read_floors(argv[2]);
  const std::string dialog = argc > 3 ? argv[3] : "dialog";
  signal(SIGPIPE, SIG_IGN);

  std::vector<TermRun> runs;
  for (const char* term : terminal_types) {
    runs.push_back(run_terminal(program, dialog, term));
    if (runs.back().steps.size() != bench_step_count) {
      std::fprintf(stderr, "term_bench: the run under %s stopped early\n", term);
      return 1;
    }
  }

  // Each figure once per terminal type.
  auto per_run = [&](auto figure) {
    std::vector<std::string> values;
    for (const TermRun& run : runs) values.push_back(figure(run));
    return values;
  };
  auto cells_text = [&](std::size_t step) { return std::to_string(floors[step].cells) + " cells"; };
  auto step_row = [&](const std::string& figure, std::size_t step) {
    print_row(figure,
              per_run([&](const TermRun& run) { return bytes_text(run.steps[step].bytes.size(), floors[step].cells); }),
              cells_text(step));
  };

  int road_steps = 0, road_cells = 0;
  for (std::size_t step = 0; step < bench_step_count; ++step)
    if (bench_steps[step].on_road) {
      ++road_steps;
      road_cells += floors[step].cells;
    }
  auto road_bytes = [](const TermRun& run) {
    std::size_t bytes = 0;
    for (std::size_t step = 0; step < bench_step_count; ++step)
      if (bench_steps[step].on_road) bytes += run.steps[step].bytes.size();
    return bytes;
  };

  std::printf("skyvane5 on an 80 x 25 pseudo terminal, %ld cores; cells changed: the floor no renderer goes below\n\n",
              sysconf(_SC_NPROCESSORS_ONLN));
  std::printf("| figure |");
  for (const char* term : terminal_types) std::printf(" %s |", term);
  std::printf(" cells changed |\n|---|");
  for (std::size_t i = 0; i < std::size(terminal_types); ++i) std::printf("---:|");
  std::printf("---:|\n");

  print_row("start to first complete screen, ms",
            per_run([](const TermRun& run) { return format("%.1f", run.steps[first_screen_step].end_seconds * 1000); }),
            "");
  step_row("first screen, bytes", first_screen_step);
  step_row("start screen to menu, bytes", menu_step);
  step_row("menu to wrong-response screen, bytes", wrong_response_step);
  step_row("wrong-response screen to menu redraw, bytes", menu_redraw_step);
  step_row("look-angle listing (Enter to the C-band listing), bytes", listing_step);
  print_row("look-angle road (menu key 6 to the C-band listing, " + std::to_string(road_steps) + " steps), bytes",
            per_run([&](const TermRun& run) { return bytes_text(road_bytes(run), road_cells); }),
            std::to_string(road_cells) + " cells");
  print_row("idle at the menu 10 s: CPU, ms",
            per_run([](const TermRun& run) { return format("%.3f", run.idle.cpu_ms); }), "");
  print_row("idle at the menu 10 s: wakeups, bytes sent", per_run([](const TermRun& run) {
              return std::to_string(run.idle.wakeups) + ", " + std::to_string(run.idle.bytes);
            }),
            "");
  print_row("peak memory (VmHWM), kB", per_run([](const TermRun& run) { return std::to_string(run.peak_kb); }), "");

  const bool dialog_everywhere =
      std::all_of(runs.begin(), runs.end(), [](const TermRun& run) { return run.dialog_ran; });
  if (!dialog_everywhere) {
    print_row("dialog --menu",
              per_run([](const TermRun& run) { return std::string(run.dialog_ran ? "ran" : "did not run"); }), "");
  } else {
    print_row("dialog --menu: start to first complete screen, ms",
              per_run([](const TermRun& run) { return format("%.1f", run.dialog_first.end_seconds * 1000); }), "");
    print_row("dialog --menu: first screen, bytes",
              per_run([](const TermRun& run) { return std::to_string(run.dialog_first.bytes.size()); }), "");
    print_row("dialog --menu: idle 10 s: CPU, ms",
              per_run([](const TermRun& run) { return format("%.3f", run.dialog_idle.cpu_ms); }), "");
    print_row("dialog --menu: idle 10 s: wakeups, bytes sent", per_run([](const TermRun& run) {
                return std::to_string(run.dialog_idle.wakeups) + ", " + std::to_string(run.dialog_idle.bytes);
              }),
              "");
    print_row("dialog --menu: peak memory (VmHWM), kB",
              per_run([](const TermRun& run) { return std::to_string(run.dialog_peak_kb); }), "");
    print_row("ours / dialog: start to first complete screen", per_run([](const TermRun& run) {
                return ratio_text(run.steps[first_screen_step].end_seconds, run.dialog_first.end_seconds);
              }),
              "");
    print_row("ours / dialog: first screen bytes", per_run([](const TermRun& run) {
                return ratio_text(static_cast<double>(run.steps[first_screen_step].bytes.size()),
                                  static_cast<double>(run.dialog_first.bytes.size()));
              }),
              "");
    print_row("ours / dialog: idle CPU",
              per_run([](const TermRun& run) { return ratio_text(run.idle.cpu_ms, run.dialog_idle.cpu_ms); }), "");
    print_row("ours / dialog: peak memory", per_run([](const TermRun& run) {
                return ratio_text(static_cast<double>(run.peak_kb), static_cast<double>(run.dialog_peak_kb));
              }),
              "");
  }

  // The terminal runs must have gone the same road as the twin: each step's
  // output carries a word its new screen shows.
  std::string missed;
  for (std::size_t r = 0; r < runs.size(); ++r)
    for (std::size_t step = 0; step < bench_step_count; ++step) {
      const std::string& word = floors[step].word;
      if (word != "-" && printed_text(runs[r].steps[step].bytes).find(word) == std::string::npos)
        missed += std::string(" ") + terminal_types[r] + ":step " + std::to_string(step) + "(" + word + ")";
    }
  std::printf("\nroad check (each step's output shows its new screen): %s\n",
              missed.empty() ? "ok" : ("MISSED" + missed).c_str());
  return missed.empty() ? 0 : 1;
}
