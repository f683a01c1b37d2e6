// The headless platform: what tests link instead of the terminal. Keys come
// from a script, the clock is virtual and moves only when the program sleeps,
// and every sound, command and printed byte is recorded.
#include "console/headless.h"

#include <algorithm>
#include <chrono>
#include <deque>

#include "console/console.h"

namespace {

// An arbitrary base for the virtual clock; time_of_day subtracts it, so only the time elapsed
// since then counts.
constexpr double start_monotonic = 1000.0;

// Everything the fake platform remembers sits in this one struct, with its defaults, so reset can
// restore it by a single assignment. State kept elsewhere would leak from one test into the next.
struct HeadlessState {
  std::deque<std::string> keys;
  bool answer_after_discard = false;  // the key of "Hit any key"
  double monotonic = start_monotonic;
  platform::TimeOfDay start_time{1991, 7, 4, 10, 0, 0, 0};
  std::vector<headless::Tone> tones;
  double tones_end = 0;  // monotonic seconds at which the queued tones end
  platform::ToneReach tone_reach = platform::ToneReach::sound;
  double tone_lead = 0;
  int bells = 0;
  int presents = 0;
  std::vector<std::string> commands;
  std::vector<ChildCommand> children;
  int command_result = 0;
  std::string printer_bytes;
  bool printer_opened = false;
  int printer_failure = 0;
  std::size_t printer_failure_after = 0;
  int printer_close_failure = 0;
  bool redirected = false;
  headless::KeyObserver key_observer = nullptr;
  // Not owned: the Console must still exist when a waiting read_key hands it to the observer.
  const Console* shown = nullptr;  // the console of the last present
};

HeadlessState state;

}  // namespace

namespace headless {

// Also drops the key observer and the shown console, so an observer has to be set after this call.
void reset() { state = HeadlessState{}; }

void push_key(std::string_view key) { state.keys.emplace_back(key); }

void push_keys(const std::vector<std::string>& keys) {
  for (const auto& key : keys) push_key(key);
}

// One key for each character, then Enter, as the line editor would receive them.
void type_line(std::string_view line) {
  for (char c : line) push_key(std::string(1, c));
  push_key("\r");
}

std::size_t keys_left() { return state.keys.size(); }

// The clock goes back to its base so that time already slept is not added to the new start time.
void set_time_of_day(const platform::TimeOfDay& time) {
  state.start_time = time;
  state.monotonic = start_monotonic;
}

double now() { return state.monotonic; }
void advance(double seconds) { state.monotonic += seconds; }

const std::vector<Tone>& tones() { return state.tones; }
void set_tone_reach(platform::ToneReach reach) { state.tone_reach = reach; }
void set_tone_lead(double seconds) { state.tone_lead = seconds; }
int bells() { return state.bells; }
int presents() { return state.presents; }
const std::vector<std::string>& commands() { return state.commands; }
const std::vector<ChildCommand>& children() { return state.children; }
const std::string& printer_bytes() { return state.printer_bytes; }
bool printer_opened() { return state.printer_opened; }

// With after_bytes 0 the failure comes from printer_open; otherwise opening works and writing
// fails once that many bytes are recorded. With 3, three bytes are taken and the fourth returns
// the code. Code 0 means no failure.
void fail_printer(int code, std::size_t after_bytes) {
  state.printer_failure = code;
  state.printer_failure_after = after_bytes;
}

void fail_printer_close(int code) { state.printer_close_failure = code; }

void set_command_result(int code) { state.command_result = code; }
void set_redirected(bool redirected) { state.redirected = redirected; }
void set_key_observer(KeyObserver observer) { state.key_observer = observer; }

}  // namespace headless

namespace platform {

void present(const Console& con) {
  ++state.presents;
  state.shown = &con;
}

std::string read_key(bool wait) {
  // The observer runs before the key is taken, so it sees the screen the key answers together with
  // that key, or an empty view when the script has run out. Polling does not call it.
  if (wait && state.key_observer && state.shown)
    state.key_observer(*state.shown, state.keys.empty() ? std::string_view{} : state.keys.front());
  if (state.keys.empty()) {
    if (!wait) return {};
    if (state.answer_after_discard) {
      state.answer_after_discard = false;
      return "\r";
    }
    // A real terminal would block here; throwing ends a test whose script is too short instead of
    // hanging it.
    throw headless::KeysExhausted{};
  }
  std::string key = state.keys.front();
  state.keys.pop_front();
  return key;
}

// Drops the rest of the script, including keys meant for later prompts. One Enter is then supplied
// to a waiting read that finds the queue empty, so the prompt after the discard can be answered.
void discard_keys() {
  state.keys.clear();
  state.answer_after_discard = true;
}

double monotonic_seconds() { return state.monotonic; }

void sleep_seconds(double seconds) {
  if (seconds > 0) state.monotonic += seconds;
}

TimeOfDay time_of_day() {
  using namespace std::chrono;
  const TimeOfDay& start = state.start_time;
  // The sum is cut to whole hundredths, and the added 1e-6 keeps a product that lands just under a
  // whole number from losing one.
  double start_of_day = ((start.hours * 60.0 + start.minutes) * 60.0 + start.seconds) + start.hundredths / 100.0;
  // Whole hundredths since the start day's midnight.
  long long hundredths = static_cast<long long>((start_of_day + (state.monotonic - start_monotonic)) * 100.0 + 1e-6);
  long long day_hundredths = 24LL * 60 * 60 * 100;
  // Time past midnight moves the date: a start at 23:59:59 plus 2 seconds is 8640100 hundredths,
  // which gives one day more and a remainder of 100, or 00:00:01.
  sys_days day = sys_days{year{start.year} / start.month / start.day} + days{hundredths / day_hundredths};
  hundredths %= day_hundredths;
  year_month_day date{day};
  TimeOfDay now{};
  now.year = int(date.year());
  now.month = int(unsigned(date.month()));
  now.day = int(unsigned(date.day()));
  now.hours = int(hundredths / 360000);
  now.minutes = int(hundredths / 6000 % 60);
  now.seconds = int(hundredths / 100 % 60);
  now.hundredths = int(hundredths % 100);
  return now;
}

// Tones queue end to end: two of 0.5 seconds started at 1000.0 are recorded at 1000.0 and 1000.5.
// The tone is recorded whatever reach is returned, and the clock does not move.
ToneReach tone_start(double frequency, double seconds) {
  double start = std::max(state.monotonic, state.tones_end);
  state.tones.push_back({frequency, seconds, start});
  state.tones_end = start + seconds;
  return state.tone_reach;
}

// Never negative, even when the clock has passed the end of the last tone.
double tones_queued_seconds() { return std::max(0.0, state.tones_end - state.monotonic); }
double tone_lead_seconds() { return state.tone_lead; }

void bell() { ++state.bells; }

int printer_open() {
  if (state.printer_failure && state.printer_failure_after == 0) return state.printer_failure;
  state.printer_opened = true;
  return 0;
}

int printer_write(unsigned char byte) {
  if (state.printer_failure && state.printer_failure_after != 0 &&
      state.printer_bytes.size() >= state.printer_failure_after)
    return state.printer_failure;
  state.printer_bytes.push_back(static_cast<char>(byte));
  return 0;
}

int printer_close() { return state.printer_close_failure; }

void printer_report_end() {}

// Nothing is run; the line and the full command are recorded, and each call returns the result set
// beforehand.
int run_command(const ChildCommand& command) {
  state.commands.push_back(command.line);
  state.children.push_back(command);
  return state.command_result;
}

bool console_redirected() { return state.redirected; }

// Throws instead of ending the process, so a test can catch the status and carry on.
void exit_program(int status) { throw headless::ProgramExit{status}; }

}  // namespace platform
