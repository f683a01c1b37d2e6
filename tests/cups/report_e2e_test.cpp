// The real skyvane5 in a terminal, printing its reports to a queue of a
// private print server: what the queue's file receives must be what the
// device path writes, line for line as the reports are laid out, and a queue
// that cannot take the job stops the program with its error report.
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <signal.h>
#include <sys/stat.h>
#include <algorithm>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "tests/cups/child_process.h"
#include "tests/cups/cups_server.h"
#include "tests/support/tmux_pane.h"

namespace {

constexpr double screen_timeout = 15;  // seconds for one screen to appear

class PrintServerEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    missing = cups_server_missing_reason();
    if (missing.empty() && !program_exists("tmux")) missing = "tmux is not installed: skipped";
    if (missing.empty()) started = start_cups_server(server, error);
  }
  void TearDown() override { stop_cups_server(server); }

  CupsServer server;
  std::string missing;
  std::string error;
  bool started = false;
};

PrintServerEnvironment* environment = nullptr;

// One screen the user waits for, then what the user types there. The text
// must be on the screen at least `seen` times (prompts that repeat).
struct Step {
  std::string wait_for;
  std::string typed;   // typed as it stands
  bool enter = false;  // then Enter
  int seen = 1;
  std::function<void(const TmuxPane&)> then = nullptr;  // done before typing
};

// How the program is started: its printer, its print server, more of its
// environment, and whether it may stop on an error report before the steps
// are all seen (the rest are then skipped).
struct RunSetup {
  std::string printer = {};
  std::string server_socket = {};  // empty: the shared server
  std::vector<std::string> environment = {};
  bool may_stop_early = false;
};

const char error_wait[] = "Hit any key to return to system";

int count_of(const std::string& haystack, const std::string& needle) {
  int count = 0;
  for (auto at = haystack.find(needle); at != std::string::npos; at = haystack.find(needle, at + 1)) {
    ++count;
  }
  return count;
}

struct RunResult {
  bool completed = false;  // every step was seen
  std::string failure;     // what went wrong otherwise
  std::string last_screen;
  int status = -1;
};

// Runs skyvane5 with SKYVANE_PRINTER set, walks through the steps and waits
// for the program to end.
RunResult run_skyvane(const RunSetup& setup, const std::vector<Step>& steps) {
  RunResult run;
  std::vector<std::string> variables = {
      "SKYVANE_PRINTER=" + setup.printer,
      "CUPS_SERVER=" + (setup.server_socket.empty() ? environment->server.socket : setup.server_socket)};
  variables.insert(variables.end(), setup.environment.begin(), setup.environment.end());
  // The shell outlives a Ctrl+C meant for the program.
  TmuxPane pane = start_pane("trap : INT QUIT\n" + shell_quoted(SKYVANE5_PROGRAM), {.environment = variables});
  if (!pane.error.empty()) {
    run.failure = pane.error;
    stop_pane(pane);
    return run;
  }
  std::string last_typed;
  bool stopped_early = false;
  for (const Step& step : steps) {
    bool shown = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(screen_timeout);
    while (!shown && !stopped_early && std::chrono::steady_clock::now() < deadline) {
      shown = wait_for_text(pane, step.wait_for, 1, &run.last_screen) &&
              count_of(run.last_screen, step.wait_for) >= step.seen;
      stopped_early = !shown && setup.may_stop_early && run.last_screen.find(error_wait) != std::string::npos;
    }
    if (stopped_early) {
      last_typed = "x";
      break;
    }
    if (!shown) {
      run.failure = "never saw \"" + step.wait_for + "\"";
      stop_pane(pane);
      return run;
    }
    if (step.then) step.then(pane);
    if (!step.typed.empty()) send_text(pane, step.typed);
    if (step.enter) send_keys(pane, {"Enter"});
    last_typed = step.typed;
  }
  run.completed = true;
  // A program may throw away keys typed before it waits (the error report
  // does): the last key is pressed again until the program has ended.
  std::optional<int> status;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(screen_timeout);
  while (!status && std::chrono::steady_clock::now() < deadline) {
    status = wait_for_exit(pane, 0.5);
    if (!status && !last_typed.empty()) send_text(pane, last_typed);
  }
  run.last_screen = pane_text(pane);
  if (status) {
    run.status = *status;
  } else {
    run.failure = "the program did not end";
  }
  stop_pane(pane);
  return run;
}

// The report lines a test expects; date and time are checked by their form.
struct ExpectedLine {
  std::string text;
  bool pattern = false;
};

ExpectedLine pattern(std::string regex) { return {std::move(regex), true}; }

std::vector<ExpectedLine> lines(std::initializer_list<const char*> texts) {
  std::vector<ExpectedLine> out;
  for (const char* text : texts) out.push_back({text});
  return out;
}

void append(std::vector<ExpectedLine>& to, const std::vector<ExpectedLine>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

void append_empty(std::vector<ExpectedLine>& to, int count) {
  for (int i = 0; i < count; ++i) to.push_back({""});
}

const char* const date_form = "[0-9]{2}-[0-9]{2}-[0-9]{4}";
const char* const time_form = "[0-9]{2}:[0-9]{2}:[0-9]{2}";

// Splits printed bytes into lines; every line must end in exactly CR LF, and
// no form feed or lone CR or LF may appear.
::testing::AssertionResult split_printed_lines(const std::string& bytes, std::vector<std::string>& out) {
  out.clear();
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      return ::testing::AssertionFailure() << "printed text ends without CR LF after line " << out.size();
    }
    const std::string line = bytes.substr(start, end - start);
    if (line.find_first_of("\r\n\f") != std::string::npos) {
      return ::testing::AssertionFailure() << "line " << out.size() + 1 << " holds a CR, LF or form feed";
    }
    if (line.size() > 80) {
      return ::testing::AssertionFailure() << "line " << out.size() + 1 << " is " << line.size() << " long";
    }
    out.push_back(line);
    start = end + 2;
  }
  return ::testing::AssertionSuccess();
}

// Checks the leading lines of the report against the expected ones.
::testing::AssertionResult report_starts_with(const std::vector<std::string>& printed,
                                              const std::vector<ExpectedLine>& expected) {
  if (printed.size() < expected.size()) {
    return ::testing::AssertionFailure() << printed.size() << " lines printed, expected at least " << expected.size();
  }
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const bool same = expected[i].pattern ? std::regex_match(printed[i], std::regex(expected[i].text))
                                          : printed[i] == expected[i].text;
    if (!same) {
      return ::testing::AssertionFailure()
             << "line " << i + 1 << ": \"" << printed[i] << "\", expected \"" << expected[i].text << "\"";
    }
  }
  return ::testing::AssertionSuccess();
}

// Date and time differ between two runs: both become fixed placeholders.
std::string mask_date_and_time(const std::string& bytes) {
  std::string masked = std::regex_replace(bytes, std::regex(date_form), "MM-DD-YYYY");
  return std::regex_replace(masked, std::regex(time_form), "HH:MM:SS");
}

std::vector<Step> focal_length_steps(const std::string& description) {
  return {
      {"PRESS  ANY  KEY  TO  START  THE  PROGRAM.", "x"},
      {"= FIND MAGNETIC DEVIATIONS (true north)", "1"},
      {"FOCAL  LENGTH  AND  F/D RATIO", "1"},
      {"Enter your description", description, true},
      {"Enter your diameter", "120", true},
      {"Enter your depth", "15", true},
      {"PRESS ANY KEY TO CONT.", "x"},
      {"FOCAL   LENGHT   HELP   MENU", "3"},
      {"Press any KEY to exit.", "x"},
  };
}

// The focal-length report for diameter 120 and depth 15 (focal length 60,
// f/D .5), from its box to its seven closing empty lines.
std::vector<ExpectedLine> focal_length_report(const std::vector<ExpectedLine>& description_lines) {
  std::vector<ExpectedLine> report = lines({
      "         * * * * * * * * * * * * * * * * * *",
      "         *                                 *",
      "         *  FOCAL  LENGTH  AND  F/D RATIO  *",
      "         *                                 *",
      "         * * * * * * * * * * * * * * * * * *",
      "",
      "",
  });
  report.push_back(pattern(std::string("         DATE      ") + date_form));
  report.push_back(pattern(std::string("         TIME      ") + time_form));
  append_empty(report, 2);
  append(report, description_lines);
  append(report, lines({
                     "",
                     "",
                     "         DIAMETER IN INCHES =  120 ",
                     "         DEPTH    IN INCHES =  15 ",
                     "",
                     "         THE FOCAL LENGTH IS  60  INCHES",
                     "",
                     "         THE  F/D  RATIO  IS  .5 ",
                     "",
                     "",
                     "*****************************************************",
                 }));
  append_empty(report, 7);
  return report;
}

const char raw_format[] = "application/vnd.cups-raw";
const char text_format[] = "text/plain";

struct ReportCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<ExpectedLine> expected;  // the whole report, or its head
  std::size_t line_count;              // lines of the whole report
  QueueDriver driver = QueueDriver::raw_only;
  const char* suffix = "";          // after the queue's name in SKYVANE_PRINTER
  const char* format = raw_format;  // the job's document format
};

void PrintTo(const ReportCase& c, std::ostream* out) { *out << c.name; }

// 57 characters: with "         THIS IS FOR A " before it the printer line
// reaches 80 and wraps, so " DISH" stands on a line of its own.
const std::string long_description = "PRIME FOCUS MESH DISH ON A POLAR MOUNT WITH A FEED HORN 7";

std::vector<ExpectedLine> look_angle_report_head() {
  std::vector<ExpectedLine> head = lines({
      "SATELLITE LOOK ANGLES",
      "",
      "",
      "EARTH STATION LOCATION ",
      "",
      "DENVER, CO",
      "",
      "",
      "LATITUDE   40  DEGREES  0  MIN.  0  SEC.",
      "LONGITUDE  105  DEGREES  0  MIN.  0  SEC.",
      "",
      "MAGNETIC DECLINATION IS  10  DEGREES",
      "",
      "",
      "Dish OFFSET adjustment =  6.3  degrees",
      "",
      "",
  });
  head.push_back(pattern(std::string("DATE   ") + date_form));
  head.push_back(pattern(std::string("TIME   ") + time_form));
  append_empty(head, 4);
  append(head, lines({
                   "      *************************",
                   "      *  C  BAND  SATELLITES  *",
                   "      *************************",
                   "",
                   " SAT    SAT   ELEV      AZ      AZ  ",
                   " LONG   NAME  ANGLE    TRUE     MAG 10 ",
               }));
  head.push_back(pattern(" 69     S-2  .*"));
  return head;
}

std::vector<Step> look_angle_steps() {
  return {
      {"PRESS  ANY  KEY  TO  START  THE  PROGRAM.", "x"},
      {"= FIND MAGNETIC DEVIATIONS (true north)", "6"},
      {"FINDING SATELLITES", "1"},
      {"WHICH SATELLITES DO YOU WANT TO PLOT", "3"},
      {"Would you like to use the Lat/Long Program?", "N"},
      {"Would you like to see a map for deviations?", "N"},
      {"   CITY", "DENVER", true},
      {"   STATE", "CO", true},
      {"   SITE LATITUDE DEGREES", "40", true},
      {"   MINUTES", "0", true},
      {"   SECONDS", "0", true},
      {"   SITE LONGITUDE DEGREES", "105", true},
      {"   MINUTES", "0", true, 2},
      {"   SECONDS", "0", true, 2},
      {"   MAGNETIC DECLINATION", "10", true},
      {"THESE ARE THE C BAND SATELLITES", "x"},
      {"THESE ARE THE KU BAND SATELLITES", "x"},
      {"S A T E L L I T E     H E L P    M E N U", "3"},
      {"Press any KEY to exit.", "x"},
  };
}

class CupsReport : public ::testing::TestWithParam<ReportCase> {
 protected:
  void SetUp() override {
    if (!environment->missing.empty()) GTEST_SKIP() << environment->missing;
    ASSERT_TRUE(environment->started) << environment->error;
    queue = std::string("report_") + GetParam().name;
    ASSERT_EQ(add_file_queue(environment->server, queue, GetParam().driver), "");
    folder = make_temporary_folder("skyvane-device");
    ASSERT_FALSE(folder.empty());
  }
  void TearDown() override { remove_folder(folder); }

  std::string queue;
  std::string folder;
};

TEST_P(CupsReport, QueueReceivesWhatTheDevicePathWrites) {
  const ReportCase& c = GetParam();

  const RunResult spooled = run_skyvane({.printer = "cups:" + queue + c.suffix}, c.steps);
  ASSERT_TRUE(spooled.completed) << spooled.failure << "\n" << spooled.last_screen;
  EXPECT_EQ(spooled.status, 0) << spooled.last_screen;
  ASSERT_TRUE(wait_until_queue_idle(queue, 30)) << "job still unfinished";
  EXPECT_EQ(count_jobs(queue, true), 1) << "one job per program run";
  EXPECT_EQ(finished_job_formats(queue), std::vector<std::string>{c.format});
  const std::string queued = read_whole_file(queue_output_path(environment->server, queue));

  const std::string device = folder + "/device.prn";
  write_whole_file(device, "");
  const RunResult direct = run_skyvane({.printer = device}, c.steps);
  ASSERT_TRUE(direct.completed) << direct.failure << "\n" << direct.last_screen;
  EXPECT_EQ(direct.status, 0) << direct.last_screen;
  const std::string written = read_whole_file(device);

  std::vector<std::string> printed;
  ASSERT_TRUE(split_printed_lines(queued, printed));
  EXPECT_EQ(printed.size(), c.line_count);
  EXPECT_TRUE(report_starts_with(printed, c.expected));
  EXPECT_EQ(mask_date_and_time(queued), mask_date_and_time(written));
}

INSTANTIATE_TEST_SUITE_P(
    Reports, CupsReport,
    ::testing::Values(ReportCase{"focal_length", focal_length_steps("10 FOOT MESH"),
                                 focal_length_report(lines({"         THIS IS FOR A 10 FOOT MESH DISH"})), 30},
                      ReportCase{"focal_length_wrapping", focal_length_steps(long_description),
                                 focal_length_report({{"         THIS IS FOR A " + long_description}, {" DISH"}}), 31},
                      // Header 23, C band 4 + 2 + 22, two empty lines, Ku band 3 + 1 + 2 + 22.
                      ReportCase{"look_angles_both_bands", look_angle_steps(), look_angle_report_head(), 81},
                      // A driverless printer's queue takes the report as plain
                      // text, unless raw is asked for.
                      ReportCase{"look_angles_plain_text_queue", look_angle_steps(), look_angle_report_head(), 81,
                                 QueueDriver::plain_text, "", text_format},
                      ReportCase{"focal_length_plain_text_queue_asked_raw", focal_length_steps("10 FOOT MESH"),
                                 focal_length_report(lines({"         THIS IS FOR A 10 FOOT MESH DISH"})), 30,
                                 QueueDriver::plain_text, ",raw", raw_format}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// A queue that cannot take the job: the first printed character stops the
// program with the error report, and nothing is queued.
// The last: the print library cannot be loaded (an empty file stands in its
// place), so no queue can be reached at all.
enum class QueueTrouble { stopped, rejecting, unknown, library_missing };

struct TroubleCase {
  const char* name;
  QueueTrouble trouble;
};

void PrintTo(const TroubleCase& c, std::ostream* out) { *out << c.name; }

class CupsTrouble : public ::testing::TestWithParam<TroubleCase> {
 protected:
  void SetUp() override {
    if (!environment->missing.empty()) GTEST_SKIP() << environment->missing;
    ASSERT_TRUE(environment->started) << environment->error;
    queue = std::string("trouble_") + GetParam().name;
    ASSERT_EQ(add_file_queue(environment->server, queue), "");
  }
  void TearDown() override { remove_folder(folder); }
  std::string queue;
  std::string folder;
};

TEST_P(CupsTrouble, StopsWithDeviceUnavailable) {
  std::string target = queue;
  RunSetup setup;
  switch (GetParam().trouble) {
    case QueueTrouble::stopped:
      ASSERT_EQ(stop_queue(queue), "");
      break;
    case QueueTrouble::rejecting:
      ASSERT_EQ(reject_jobs(queue), "");
      break;
    case QueueTrouble::unknown:
      target = queue + "_nowhere";
      break;
    case QueueTrouble::library_missing:
      folder = make_temporary_folder("skyvane-no-cups");
      ASSERT_TRUE(write_whole_file(folder + "/libcups.so.2", ""));
      setup.environment.push_back("LD_LIBRARY_PATH=" + folder);
      break;
  }
  setup.printer = "cups:" + target;
  std::vector<Step> steps = focal_length_steps("10 FOOT MESH");
  steps.resize(6);  // up to the depth: the report starts right after it
  steps.push_back({"Hit any key to return to system", "x"});

  const RunResult run = run_skyvane(setup, steps);
  ASSERT_TRUE(run.completed) << run.failure << "\n" << run.last_screen;
  EXPECT_TRUE(std::regex_search(run.last_screen,
                                std::regex("Device unavailable in module SKYVANE5 at address [0-9A-F]{4}:[0-9A-F]{4}")))
      << run.last_screen;
  EXPECT_EQ(run.status, 68);
  EXPECT_EQ(count_jobs(queue, false), 0);
  EXPECT_EQ(count_jobs(queue, true), 0);
  struct stat info {};
  EXPECT_NE(stat(queue_output_path(environment->server, queue).c_str(), &info), 0) << "the queue printed something";
}

INSTANTIATE_TEST_SUITE_P(Queues, CupsTrouble,
                         ::testing::Values(TroubleCase{"stopped", QueueTrouble::stopped},
                                           TroubleCase{"rejecting", QueueTrouble::rejecting},
                                           TroubleCase{"unknown", QueueTrouble::unknown},
                                           TroubleCase{"library_missing", QueueTrouble::library_missing}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// Whatever a look-angle report printed before the C band listing waits for
// its key: the head of the report, no Ku band yet.
::testing::AssertionResult printed_up_to_the_c_band(const std::string& bytes) {
  std::vector<std::string> printed;
  if (auto split = split_printed_lines(bytes, printed); !split) return split;
  if (auto head = report_starts_with(printed, look_angle_report_head()); !head) return head;
  if (bytes.find("KU  BAND") != std::string::npos) return ::testing::AssertionFailure() << "the Ku band was printed";
  return ::testing::AssertionSuccess();
}

// The steps of a look-angle report up to its C band listing, where the
// action is done instead of the key.
std::vector<Step> look_angle_steps_to_c_band(std::function<void(const TmuxPane&)> action) {
  std::vector<Step> steps = look_angle_steps();
  const auto c_band = std::find_if(steps.begin(), steps.end(),
                                   [](const Step& step) { return step.wait_for == "THESE ARE THE C BAND SATELLITES"; });
  c_band->then = std::move(action);
  c_band->typed.clear();
  steps.erase(c_band + 1, steps.end());
  return steps;
}

// The print server stops while the look-angle listings are on the screen:
// the program goes on to its end and the job cannot be finished there (or a
// write fails before): the printer stop, never a silent normal end.
TEST(CupsServerLost, InTheMiddleOfAReportStopsWithDeviceUnavailable) {
  if (!environment->missing.empty()) GTEST_SKIP() << environment->missing;
  CupsServer doomed;
  std::string error;
  ASSERT_TRUE(start_cups_server(doomed, error)) << error;
  ASSERT_EQ(add_file_queue(doomed, "doomed"), "");
  use_cups_server(environment->server);

  std::vector<Step> steps = look_angle_steps();
  for (Step& step : steps) {
    if (step.wait_for == "THESE ARE THE C BAND SATELLITES")
      step.then = [&](const TmuxPane&) { stop_cups_server(doomed); };
  }
  const RunResult run =
      run_skyvane({.printer = "cups:doomed", .server_socket = doomed.socket, .may_stop_early = true}, steps);
  stop_cups_server(doomed);
  ASSERT_TRUE(run.completed) << run.failure << "\n" << run.last_screen;
  EXPECT_TRUE(std::regex_search(run.last_screen,
                                std::regex("Device unavailable in module SKYVANE5 at address [0-9A-F]{4}:[0-9A-F]{4}")))
      << run.last_screen;
  EXPECT_EQ(run.status, 68);
}

// An ending signal while the job is open, at the C band listing: the job is
// finished the way Ctrl+C finishes it, and what was sent prints.
struct EndCase {
  const char* name;
  int signal_number;  // 0: Ctrl+C typed
  int status;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class CupsEndedBySignal : public ::testing::TestWithParam<EndCase> {
 protected:
  void SetUp() override {
    if (!environment->missing.empty()) GTEST_SKIP() << environment->missing;
    ASSERT_TRUE(environment->started) << environment->error;
    queue = std::string("ended_") + GetParam().name;
    ASSERT_EQ(add_file_queue(environment->server, queue, QueueDriver::plain_text), "");
  }
  std::string queue;
};

TEST_P(CupsEndedBySignal, FinishesTheJobWithWhatWasSent) {
  const EndCase& c = GetParam();
  const RunResult run = run_skyvane({.printer = "cups:" + queue}, look_angle_steps_to_c_band([&](const TmuxPane& pane) {
                                      if (c.signal_number == 0) {
                                        // Typed ahead of the key wait, it may
                                        // be thrown away: typed until it ends.
                                        for (int i = 0; i < 20 && !wait_for_exit(pane, 0.5); ++i) {
                                          send_keys(pane, {"C-c"});
                                        }
                                      } else {
                                        kill(pane_child_pid(pane), c.signal_number);
                                      }
                                    }));
  ASSERT_TRUE(run.completed) << run.failure << "\n" << run.last_screen;
  EXPECT_EQ(run.status, c.status) << run.last_screen;
  ASSERT_TRUE(wait_until_queue_idle(queue, 30)) << "job still unfinished";
  EXPECT_EQ(count_jobs(queue, true), 1);
  EXPECT_TRUE(printed_up_to_the_c_band(read_whole_file(queue_output_path(environment->server, queue))));
}

INSTANTIATE_TEST_SUITE_P(Endings, CupsEndedBySignal,
                         ::testing::Values(EndCase{"terminate", SIGTERM, 143}, EndCase{"hang_up", SIGHUP, 129},
                                           EndCase{"interrupt_key", 0, 130}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  environment = new PrintServerEnvironment;
  ::testing::AddGlobalTestEnvironment(environment);
  return RUN_ALL_TESTS();
}
