// The spooler back-end against a real private print server: what reaches the
// queue's file, when a queue is refused, and what a vanished server does.
#include <gtest/gtest.h>

#include <signal.h>

#include <sys/stat.h>
#include <chrono>
#include <string>
#include <vector>

#include <cups/cups.h>

#include "console/real/printer_cups.h"
#include "tests/cups/child_process.h"
#include "tests/cups/cups_server.h"

namespace {

constexpr int device_unavailable = 68;
constexpr int device_io_error = 57;

// One server for the whole test program, stopped at the end whatever the
// tests did (and by the kernel if the program dies first).
class PrintServerEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    missing = cups_server_missing_reason();
    if (missing.empty()) started = start_cups_server(server, error);
  }
  void TearDown() override { stop_cups_server(server); }

  CupsServer server;
  std::string missing;
  std::string error;
  bool started = false;
};

PrintServerEnvironment* environment = nullptr;

class CupsPrinter : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!environment->missing.empty()) GTEST_SKIP() << environment->missing;
    ASSERT_TRUE(environment->started) << environment->error;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    queue = std::string(info->name());
    for (char& c : queue) {
      if (c == '/') c = '_';
    }
    ASSERT_EQ(add_file_queue(environment->server, queue), "");
  }
  void TearDown() override { cups_printer_close(); }

  std::string output() const { return read_whole_file(output_path()); }
  std::string output_path() const { return queue_output_path(environment->server, queue); }
  bool output_exists() const {
    struct stat info {};
    return stat(output_path().c_str(), &info) == 0;
  }

  // Writes every byte and reports the first refusal.
  static ::testing::AssertionResult write_all(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const int code = cups_printer_write(static_cast<unsigned char>(bytes[i]));
      if (code != 0) {
        return ::testing::AssertionFailure() << "byte " << i << " refused with " << code;
      }
    }
    return ::testing::AssertionSuccess();
  }

  std::string queue;
};

std::string every_byte_value() {
  std::string bytes;
  for (int value = 0; value < 256; ++value) bytes += static_cast<char>(value);
  return bytes + "\r\n\f\r\r\n\n";
}

// Well past libcups's own send buffer, so it is flushed several times on the
// way and the tail only goes out when the document is finished.
std::string larger_than_send_buffer() {
  std::string bytes;
  for (int line = 0; bytes.size() < 200 * 1024; ++line) {
    bytes += "LINE " + std::to_string(line) + " " + std::string(line % 79, '*') + "\r\n";
  }
  return bytes + "tail without line end";
}

struct StreamCase {
  const char* name;
  std::string bytes;
};

void PrintTo(const StreamCase& c, std::ostream* out) { *out << c.name; }

class CupsByteStream : public CupsPrinter, public ::testing::WithParamInterface<StreamCase> {};

TEST_P(CupsByteStream, ArrivesUnchangedAsOnePrintedJob) {
  const std::string& bytes = GetParam().bytes;
  ASSERT_EQ(cups_printer_open(queue), 0);
  ASSERT_TRUE(write_all(bytes));
  cups_printer_close();
  ASSERT_TRUE(wait_until_queue_idle(queue, 30)) << "job still unfinished";
  EXPECT_EQ(count_jobs(queue, true), 1);
  const std::string printed = output();
  EXPECT_EQ(printed.size(), bytes.size());
  EXPECT_TRUE(printed == bytes) << "the printed bytes differ from what was written";
}

INSTANTIATE_TEST_SUITE_P(Streams, CupsByteStream,
                         ::testing::Values(StreamCase{"one_byte", "A"},
                                           StreamCase{"every_byte_value", every_byte_value()},
                                           StreamCase{"larger_than_send_buffer", larger_than_send_buffer()}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// How the queue stands when the program opens it, and the answer it gets.
enum class QueueCondition { accepting, stopped, rejecting, unknown_name };

struct OpenCase {
  const char* name;
  QueueCondition condition;
  int expected;
};

void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.name; }

class CupsQueueCondition : public CupsPrinter, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(CupsQueueCondition, OpenAnswersAndNothingReachesARefusedQueue) {
  const OpenCase& c = GetParam();
  std::string name = queue;
  switch (c.condition) {
    case QueueCondition::accepting:
      break;
    case QueueCondition::stopped:
      ASSERT_EQ(stop_queue(queue), "");
      break;
    case QueueCondition::rejecting:
      ASSERT_EQ(reject_jobs(queue), "");
      break;
    case QueueCondition::unknown_name:
      name = queue + "_missing";
      break;
  }
  ASSERT_EQ(cups_printer_open(name), c.expected);
  // Bytes after a refused open are refused as well and go nowhere.
  const int write_code = cups_printer_write('X');
  EXPECT_EQ(write_code, c.expected == 0 ? 0 : device_unavailable);
  cups_printer_close();
  if (c.expected != 0) {
    EXPECT_EQ(count_jobs(queue, false), 0);
    EXPECT_EQ(count_jobs(queue, true), 0);
    EXPECT_FALSE(output_exists());
  } else {
    ASSERT_TRUE(wait_until_queue_idle(queue, 30));
    EXPECT_EQ(output(), "X");
  }
}

INSTANTIATE_TEST_SUITE_P(Conditions, CupsQueueCondition,
                         ::testing::Values(OpenCase{"accepting", QueueCondition::accepting, 0},
                                           OpenCase{"stopped", QueueCondition::stopped, device_unavailable},
                                           OpenCase{"rejecting", QueueCondition::rejecting, device_unavailable},
                                           OpenCase{"unknown_name", QueueCondition::unknown_name, device_unavailable}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(CupsPrinter, DefaultQueueIsUsedForAnEmptyNameAndMissedWhenThereIsNone) {
  ASSERT_EQ(make_default_queue(queue), "");
  EXPECT_TRUE(cups_has_default_queue());
  ASSERT_EQ(cups_printer_open(""), 0);
  ASSERT_TRUE(write_all("to the default\r\n"));
  cups_printer_close();
  ASSERT_TRUE(wait_until_queue_idle(queue, 30));
  EXPECT_EQ(output(), "to the default\r\n");

  // Removing the default queue leaves the server without one.
  ASSERT_EQ(remove_queue(queue), "");
  EXPECT_FALSE(cups_has_default_queue());
  EXPECT_EQ(cups_printer_open(""), device_unavailable);
}

TEST_F(CupsPrinter, AProgramThatPrintsNothingLeavesNoJob) {
  ASSERT_EQ(cups_printer_open(queue), 0);
  cups_printer_close();
  cups_printer_close();
  EXPECT_EQ(count_jobs(queue, false), 0);
  EXPECT_EQ(count_jobs(queue, true), 0);
  EXPECT_FALSE(output_exists());
}

TEST_F(CupsPrinter, WriteWithoutAnOpenQueueIsRefused) {
  EXPECT_EQ(cups_printer_write('A'), device_unavailable);
  EXPECT_EQ(count_jobs(queue, false), 0);
}

// The queue was fine when opened but turned jobs away before the first byte:
// the job cannot be made, and that is the channel failing to open.
TEST_F(CupsPrinter, QueueThatStartsRejectingBeforeTheFirstByte) {
  ASSERT_EQ(cups_printer_open(queue), 0);
  ASSERT_EQ(reject_jobs(queue), "");
  EXPECT_EQ(cups_printer_write('A'), device_unavailable);
  EXPECT_EQ(cups_printer_write('B'), device_unavailable);
  cups_printer_close();
  EXPECT_EQ(count_jobs(queue, false), 0);
  EXPECT_FALSE(output_exists());
}

// A second open in one run finishes the first job before starting anew.
TEST_F(CupsPrinter, ReopeningFinishesTheJobSoFar) {
  ASSERT_EQ(cups_printer_open(queue), 0);
  ASSERT_TRUE(write_all("first\r\n"));
  ASSERT_EQ(cups_printer_open(queue), 0);
  ASSERT_TRUE(wait_until_queue_idle(queue, 30));
  EXPECT_EQ(count_jobs(queue, true), 1);
  EXPECT_EQ(output(), "first\r\n");
}

// The server goes away in the middle of a job: a write fails without any
// report from a device, which is the printer that is not there (not the
// program killed by a broken pipe); later writes and the finish keep that
// answer, and closing does not hang.
TEST_F(CupsPrinter, ServerGoneInTheMiddleOfAJob) {
  CupsServer doomed;
  std::string error;
  ASSERT_TRUE(start_cups_server(doomed, error)) << error;
  ASSERT_EQ(add_file_queue(doomed, "doomed"), "");
  ASSERT_EQ(cups_printer_open("doomed"), 0);
  ASSERT_TRUE(write_all("before the server went\r\n"));

  kill(doomed.pid, SIGKILL);
  int code = 0;
  std::size_t written = 0;
  constexpr std::size_t bound = 4 * 1024 * 1024;
  while (code == 0 && written < bound) {
    code = cups_printer_write('x');
    ++written;
  }
  EXPECT_EQ(code, device_unavailable) << "after " << written << " bytes";
  EXPECT_EQ(cups_printer_write('y'), device_unavailable);

  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(cups_printer_close(), device_unavailable);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  stop_cups_server(doomed);

  // Back to the shared server for whatever runs next in this process.
  use_cups_server(environment->server);
  ASSERT_EQ(cups_printer_open(queue), 0);
}

// A report small enough to stay in the client's send buffer meets the lost
// server only when the document is finished: that is the failed write.
TEST_F(CupsPrinter, ServerGoneBeforeTheFinish) {
  CupsServer doomed;
  std::string error;
  ASSERT_TRUE(start_cups_server(doomed, error)) << error;
  ASSERT_EQ(add_file_queue(doomed, "doomed"), "");
  ASSERT_EQ(cups_printer_open("doomed"), 0);
  ASSERT_TRUE(write_all("a short report\r\n"));
  stop_cups_server(doomed);
  EXPECT_EQ(cups_printer_close(), device_unavailable);
  use_cups_server(environment->server);
}

// A server that stops taking data but keeps its socket (stopped, not gone):
// the writes that cannot go out fail after a while instead of the bytes
// being dropped, and the finish gives up as well.
TEST_F(CupsPrinter, ServerThatStopsReadingFailsTheWrite) {
  CupsServer doomed;
  std::string error;
  ASSERT_TRUE(start_cups_server(doomed, error)) << error;
  ASSERT_EQ(add_file_queue(doomed, "doomed"), "");
  ASSERT_EQ(cups_printer_open("doomed"), 0);
  ASSERT_TRUE(write_all("before the server stalled\r\n"));

  ASSERT_TRUE(pause_cups_server(doomed));
  int code = 0;
  std::size_t written = 0;
  constexpr std::size_t bound = 16 * 1024 * 1024;
  while (code == 0 && written < bound) {
    code = cups_printer_write('x');
    ++written;
  }
  EXPECT_EQ(code, device_unavailable) << "after " << written << " bytes";
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(cups_printer_close(), device_unavailable);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
  // Otherwise the server took the bytes and nothing above was shown.
  EXPECT_TRUE(cups_server_stayed_paused(doomed)) << "the server was woken during the stall";
  resume_cups_server(doomed);
  stop_cups_server(doomed);
  use_cups_server(environment->server);
}

// The server stands but turns the document down when it is finished (the
// queue's driver changed on the way and takes no plain text now): the
// server's report of an error.
TEST_F(CupsPrinter, DocumentRefusedByTheServerAtTheFinish) {
  const std::string changing = queue + "_q";
  ASSERT_EQ(add_file_queue(environment->server, changing, QueueDriver::plain_text), "");
  ASSERT_EQ(cups_printer_open(changing), 0);
  ASSERT_TRUE(write_all("sent as plain text\r\n"));
  ASSERT_EQ(add_file_queue(environment->server, changing, QueueDriver::raw_only), "");
  EXPECT_EQ(cups_printer_close(), device_io_error);
  EXPECT_EQ(count_jobs(changing, true), 0);
}

// Plain text unless the queue is a raw one or raw is asked for; the bytes
// reach the printer unchanged either way.
struct FormatCase {
  const char* name;
  QueueDriver driver;
  const char* suffix;       // after the queue's name in the target
  const char* format;       // the job's document format on the server
  bool by_default = false;  // the queue is the default, the target names none
};

void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

class CupsDocumentFormat : public CupsPrinter, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(CupsDocumentFormat, ChosenByTheQueueAndTheTarget) {
  const FormatCase& c = GetParam();
  const std::string formatted = queue + "_q";
  ASSERT_EQ(add_file_queue(environment->server, formatted, c.driver), "");
  const std::string report = "  LINE ONE\r\n\r\nLINE THREE\r\n";
  if (c.by_default) {
    ASSERT_EQ(make_default_queue(formatted), "");
  }
  ASSERT_EQ(cups_printer_open((c.by_default ? "" : formatted) + c.suffix), 0);
  ASSERT_TRUE(write_all(report));
  ASSERT_EQ(cups_printer_close(), 0);
  ASSERT_TRUE(wait_until_queue_idle(formatted, 30));
  EXPECT_EQ(finished_job_formats(formatted), std::vector<std::string>{c.format});
  if (c.driver != QueueDriver::spooler_raw) {
    EXPECT_EQ(read_whole_file(queue_output_path(environment->server, formatted)), report);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, CupsDocumentFormat,
    ::testing::Values(
        FormatCase{"plain_text_queue", QueueDriver::plain_text, "", "text/plain"},
        FormatCase{"plain_text_queue_asked_raw", QueueDriver::plain_text, ",raw", "application/vnd.cups-raw"},
        FormatCase{"raw_only_queue", QueueDriver::raw_only, "", "application/vnd.cups-raw"},
        FormatCase{"spooler_raw_queue", QueueDriver::spooler_raw, "", "application/vnd.cups-raw"},
        FormatCase{"default_queue_asked_raw", QueueDriver::plain_text, ",raw", "application/vnd.cups-raw", true}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  environment = new PrintServerEnvironment;
  ::testing::AddGlobalTestEnvironment(environment);
  return RUN_ALL_TESTS();
}
