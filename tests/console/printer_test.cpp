// The printer channel: lazy opening, CR LF line ends, the wrap after the 80th
// character, the item line-fit, and failures at the character that meets them.
#include <gtest/gtest.h>

#include "console/console.h"
#include "console/headless.h"
#include "console/program_end.h"
#include "tests/support/headless_run.h"

namespace {

// Output counts as redirected, so a test that stops with an error gets its report without a wait
// for a key. The module name is set because that report quotes it.
struct PrinterTest : ::testing::Test {
  Console con;
  void SetUp() override {
    headless::reset();
    con.module_name = "SKYVANE5";
    headless::set_redirected(true);
    clear_screen(con);
  }
};

TEST_F(PrinterTest, NothingPrintedNeverOpensTheDevice) {
  print_line(con, "screen only");
  EXPECT_FALSE(headless::printer_opened());
  EXPECT_FALSE(con.printer.open);
}

TEST_F(PrinterTest, LinesEndInOneCarriageReturnAndOneLineFeed) {
  printer_text(con, "DATE      ");
  printer_line(con, "07-04-1991");
  printer_line(con);
  printer_number(con, 45);
  printer_number_line(con, -0.5f);
  printer_picture(con, "###.##", 12.345f);
  // A number carries a blank or minus sign in front and a blank behind: 45 gives " 45 " and -0.5
  // gives "-.5 ". The picture ends its own line, and 12.345 fills its six places as " 12.35".
  EXPECT_EQ(headless::printer_bytes(), "DATE      07-04-1991\r\n\r\n 45 -.5 \r\n 12.35\r\n");
  EXPECT_TRUE(headless::printer_opened());
}

TEST_F(PrinterTest, LineReachingEightyCharactersEndsAtOnce) {
  printer_line(con, std::string(80, 'x'));
  // The wrap ends the line; ending it again prints an empty line.
  EXPECT_EQ(headless::printer_bytes(), std::string(80, 'x') + "\r\n\r\n");
  EXPECT_EQ(con.printer.column, 0);
}

TEST_F(PrinterTest, ItemThatDoesNotFitStartsOnANewLine) {
  printer_text(con, std::string(70, 'a'));
  // 70 + 11 = 81, one character past the line, so the whole item moves down instead of being
  // split.
  printer_text(con, std::string(11, 'b'));
  EXPECT_EQ(headless::printer_bytes(), std::string(70, 'a') + "\r\n" + std::string(11, 'b'));
}

TEST_F(PrinterTest, LongItemOnAnEmptyLineWrapsAfterItsEightiethCharacter) {
  printer_line(con, std::string(100, 'c'));
  EXPECT_EQ(headless::printer_bytes(), std::string(80, 'c') + "\r\n" + std::string(20, 'c') + "\r\n");
}

TEST_F(PrinterTest, PictureIsSentWithoutTheLineFitButCountsTowardsTheWrap) {
  printer_text(con, std::string(75, 'p'));
  // The eight characters would reach column 83. With no fit check, five of them fill the line to
  // 80, the wrap comes after "%1000", and ".00" starts the next line.
  printer_picture(con, "###.##", 1000);  // "%1000.00"
  EXPECT_EQ(headless::printer_bytes(), std::string(75, 'p') + "%1000" + "\r\n" + ".00\r\n");
}

TEST_F(PrinterTest, BackspaceAndControlCharactersAdjustTheColumn) {
  // Two letters bring the column to 2 and the backspace takes it back to 1. The escape character
  // that follows takes up no column.
  printer_text(con, "ab\b");
  EXPECT_EQ(con.printer.column, 1);
  printer_text(con, "\x1b");
  EXPECT_EQ(con.printer.column, 1);
}

TEST_F(PrinterTest, FailureToOpenStopsBeforeAnyByte) {
  headless::fail_printer(device_unavailable, 0);
  EXPECT_EQ(run_until_keys_run_out([&] { printer_line(con, "REPORT"); }).exit_status, device_unavailable);
  EXPECT_EQ(headless::printer_bytes(), "");
  EXPECT_NE(screen_text(con.screen).find("Device unavailable in module SKYVANE5 at address "), std::string::npos);
}

TEST_F(PrinterTest, FailureMidReportKeepsWhatWasPrintedBefore) {
  // The device takes five bytes, exactly "LINE1", so the failure meets the carriage return and the
  // second call is never reached.
  headless::fail_printer(out_of_paper, 5);
  EXPECT_EQ(run_until_keys_run_out([&] {
              printer_line(con, "LINE1");
              printer_line(con, "LINE2");
            }).exit_status,
            out_of_paper);
  EXPECT_EQ(headless::printer_bytes(), "LINE1");
}

}  // namespace
