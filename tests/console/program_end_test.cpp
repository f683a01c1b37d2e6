// Normal end, the error report and child commands.
#include <gtest/gtest.h>

#include <regex>

#include "console/console.h"
#include "console/headless.h"
#include "console/program_end.h"
#include "tests/support/headless_run.h"
#include "tests/support/screen_expect.h"

namespace {

// Output is not redirected here, so an error stop shows its key prompt unless a test switches
// redirection on first.
struct ProgramEndTest : ::testing::Test {
  Console con;
  void SetUp() override {
    headless::reset();
    con.module_name = "SKYVANE5";
    set_colors(con, 7, 1);
    clear_screen(con);
  }
};

TEST_F(ProgramEndTest, ErrorReportNamesTheModuleAndAPlaceAndWaitsForAKey) {
  // "PRINTING" leaves the cursor in the middle of row 5. The report has to begin on a fresh row 6,
  // with row 7 blank and the prompt in row 8.
  move_cursor(con, 5, 1);
  print_text(con, "PRINTING");
  EXPECT_EQ(run_until_keys_run_out([&] { stop_with_error(con, out_of_paper); }).exit_status, 27);
  std::string report = row_text(con.screen, 6);
  // The address can differ from build to build, so just its form is checked. The blanks at the end
  // of the pattern take up the rest of the screen row, because regex_match must cover the whole
  // string.
  EXPECT_TRUE(std::regex_match(report, std::regex("Out of paper in module SKYVANE5 at address "
                                                  "[0-9A-F]{4}:[0-9A-F]{4} *")))
      << report;
  EXPECT_TRUE(screen_is(con.screen, {{5, "PRINTING"}, {6, report}, {8, "Hit any key to return to system"}}));
  EXPECT_EQ(con.row, 9);
}

TEST_F(ProgramEndTest, TypedAheadKeysAreDiscardedBeforeTheKeyWait) {
  // Two keys are queued on purpose. If the wait took the first as its answer, "b" would still be
  // left; zero keys left shows that the queue was emptied.
  headless::push_keys({"a", "b"});
  EXPECT_THROW(stop_with_error(con, device_timeout), headless::ProgramExit);
  EXPECT_EQ(headless::keys_left(), 0u);
}

TEST_F(ProgramEndTest, RedirectedOutputGetsTheReportButNoKeyPrompt) {
  headless::set_redirected(true);
  // The name ends in a blank that the report keeps, hence the two blanks before "at" in the
  // expected text.
  con.module_name = "LOCFIND ";
  EXPECT_EQ(run_until_keys_run_out([&] { stop_with_error(con, device_unavailable); }).exit_status, 68);
  std::string text = screen_text(con.screen);
  EXPECT_NE(text.find("Device unavailable in module LOCFIND  at address "), std::string::npos);
  EXPECT_EQ(text.find("Hit any key"), std::string::npos);
}

TEST_F(ProgramEndTest, ErrorStopClosesThePrinterAndEndProgramEndsWithZero) {
  headless::set_redirected(true);
  // Printing one character opens the channel, which gives the error stop something to close.
  printer_text(con, "x");
  EXPECT_THROW(stop_with_error(con, device_fault), headless::ProgramExit);
  EXPECT_FALSE(con.printer.open);

  // A separate console is used because the first one has already been through a program end.
  Console other;
  EXPECT_EQ(run_until_keys_run_out([&] { end_program(other); }).exit_status, 0);
}

// A spooled job is taken by the server only when it is finished at the end:
// a refusal then is a printer stop with its report, never a normal end.
TEST_F(ProgramEndTest, PrinterThatRefusesWhatWasSentAtTheEndStopsWithItsError) {
  headless::set_redirected(true);
  printer_line(con, "REPORT");
  // The refusal is set up after the line has been sent, so the text itself goes through and the
  // error can only come from the close inside end_program.
  headless::fail_printer_close(device_io_error);
  try {
    end_program(con);
    FAIL();
  } catch (const headless::ProgramExit& exit) {
    EXPECT_EQ(exit.status, 57);
  }
  EXPECT_NE(screen_text(con.screen).find("Device I/O error in module SKYVANE5 at address "), std::string::npos);
  // The channel counts as closed even though the close was refused.
  EXPECT_FALSE(con.printer.open);

  // A program that printed nothing has no job to finish and ends normally.
  Console silent;
  try {
    end_program(silent);
    FAIL();
  } catch (const headless::ProgramExit& exit) {
    EXPECT_EQ(exit.status, 0);
  }
}

TEST_F(ProgramEndTest, EveryCodeHasItsMessage) {
  struct Case {
    int code;
    const char* message;
  } cases[] = {{5, "Illegal function call"}, {6, "Overflow"},          {7, "Out of memory"},
               {11, "Division by zero"},     {24, "Device timeout"},   {25, "Device fault"},
               {27, "Out of paper"},         {57, "Device I/O error"}, {68, "Device unavailable"}};
  for (auto c : cases) EXPECT_STREQ(error_message(c.code), c.message);
}

TEST_F(ProgramEndTest, ChildCommandsRunUpToTheirLengthLimit) {
  run_child(con, "NORTHDEV.EXE");
  // 124 characters is the longest command accepted; the call with 125 below stops the program.
  std::string longest(124, 'x');
  run_child(con, longest);
  EXPECT_EQ(headless::commands(), (std::vector<std::string>{"NORTHDEV.EXE", longest}));

  // Redirection is switched on just before the failing call, so that its error stop does not ask
  // for a key.
  headless::set_redirected(true);
  EXPECT_EQ(run_until_keys_run_out([&] { run_child(con, std::string(125, 'x')); }).exit_status, illegal_function_call);
  // Still two commands: the one that was too long is refused before it is run.
  EXPECT_EQ(headless::commands().size(), 2u);
}

TEST_F(ProgramEndTest, InterpreterThatCannotStartStopsTheProgram) {
  headless::set_redirected(true);
  // The result set here stands for an interpreter that fails to start, and run_child must stop the
  // program with that same code.
  headless::set_command_result(illegal_function_call);
  EXPECT_EQ(run_until_keys_run_out([&] { run_child(con, "LOCFIND.EXE"); }).exit_status, illegal_function_call);
}

}  // namespace

namespace {

TEST(OutOfMemory, SaysSoOnALineOfItsOwnAndEndsAtOnce) {
  headless::reset();
  headless::push_key("x");  // never read: there is no key wait
  Console con;
  clear_screen(con);
  print_text(con, "SCREEN");
  EXPECT_EQ(run_until_keys_run_out([&] { stop_without_memory(con); }).exit_status, out_of_memory);
  // "SCREEN" leaves the cursor in row 1, so the message has to move to row 2 first.
  EXPECT_TRUE(screen_is(con.screen, {{1, "SCREEN"}, {2, "Out of memory"}}));
  EXPECT_EQ(headless::keys_left(), 1u);
}

}  // namespace
