// Two sessions printing to one file: each report stays whole. The second
// waits while the first is sent (the look-angle report is written while its
// screens are drawn, key by key), and gives up after a bounded time with the
// printer's "Device timeout".
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/tmux_pane.h"

namespace {

std::string printing_script(const std::string& program, const std::string& report) {
  return "export TERM=tmux-256color SKYVANE_SOUND=off SKYVANE_PRINTER=" + shell_quoted(report) + "\n" + program + "\n";
}

// The pieces of the file, each beginning with its report's first line.
std::vector<std::string> reports_in(const std::string& text, const std::string& first_line) {
  std::vector<std::string> reports;
  std::size_t at = text.find(first_line);
  if (at != 0) reports.push_back(text.substr(0, at));  // bytes before any report
  while (at != std::string::npos) {
    std::size_t next = text.find(first_line, at + first_line.size());
    reports.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  return reports;
}

const std::string skyvane5 = SKYVANE5_PROGRAM;

// Menu to the C-band listing with the report on and both bands.
void type_look_angles(const TmuxPane& pane, const std::string& city, const std::string& state) {
  send_keys(pane, {"x", "6", "1", "3", "N", "N"});
  for (const std::string& line : {city, state, std::string("33"), std::string("45"), std::string("0"),
                                  std::string("84"), std::string("23"), std::string("0"), std::string("-3")}) {
    send_text(pane, line);
    send_keys(pane, {"Enter"});
  }
}

TEST(PrinterFileLock, TwoSessionsReportsFollowEachOtherWhole) {
  const std::string folder = "/tmp/skyvane-printer-lock-" + std::to_string(getpid());
  std::filesystem::create_directories(folder);
  const std::string report = folder + "/shared-report.txt";
  TmuxPane first = start_pane(printing_script(skyvane5, report));
  TmuxPane second = start_pane(printing_script(skyvane5, report));

  ASSERT_TRUE(wait_for_text(first, "PRESS  ANY  KEY")) << pane_text(first);
  type_look_angles(first, "Atlanta", "GA");
  ASSERT_TRUE(wait_for_text(first, "THESE ARE THE C BAND SATELLITES")) << pane_text(first);
  // The first report is half sent; the second session's waits for it.
  ASSERT_TRUE(wait_for_text(second, "PRESS  ANY  KEY")) << pane_text(second);
  type_look_angles(second, "Boston", "MA");
  EXPECT_FALSE(wait_for_text(second, "THESE ARE THE C BAND", 2)) << pane_text(second);

  send_keys(first, {"x"});
  ASSERT_TRUE(wait_for_text(first, "THESE ARE THE KU BAND SATELLITES")) << pane_text(first);
  EXPECT_FALSE(wait_for_text(second, "THESE ARE THE C BAND", 1)) << pane_text(second);
  send_keys(first, {"x"});
  ASSERT_TRUE(wait_for_text(first, "S A T E L L I T E     H E L P    M E N U")) << pane_text(first);
  // The first report is whole: the second goes on.
  ASSERT_TRUE(wait_for_text(second, "THESE ARE THE C BAND SATELLITES")) << pane_text(second);
  send_keys(second, {"x"});
  ASSERT_TRUE(wait_for_text(second, "THESE ARE THE KU BAND SATELLITES")) << pane_text(second);
  send_keys(second, {"x"});
  ASSERT_TRUE(wait_for_text(second, "S A T E L L I T E     H E L P    M E N U")) << pane_text(second);
  send_keys(first, {"3"});
  send_keys(second, {"3"});
  ASSERT_TRUE(wait_for_text(first, "Press any KEY to exit.") && wait_for_text(second, "Press any KEY to exit."));
  send_keys(first, {"x"});
  send_keys(second, {"x"});
  EXPECT_EQ(wait_for_exit(first), 0);
  EXPECT_EQ(wait_for_exit(second), 0);

  const std::vector<std::string> reports = reports_in(read_file_text(report), "SATELLITE LOOK ANGLES\r\n");
  ASSERT_EQ(reports.size(), 2u) << read_file_text(report);
  const struct {
    const std::string& text;
    const char* site;
    const char* other_site;
  } expected[] = {{reports[0], "Atlanta, GA\r\n", "Boston"}, {reports[1], "Boston, MA\r\n", "Atlanta"}};
  for (const auto& one : expected) {
    EXPECT_NE(one.text.find(one.site), std::string::npos) << one.text;
    EXPECT_EQ(one.text.find(one.other_site), std::string::npos) << one.text;
    // Header, then both bands in order, to the last row of the Ku band.
    std::size_t c_band = one.text.find("      *  C  BAND  SATELLITES  *\r\n");
    std::size_t ku_band = one.text.find("      *  KU  BAND  SATELLITES  *\r\n");
    ASSERT_NE(c_band, std::string::npos) << one.text;
    ASSERT_NE(ku_band, std::string::npos) << one.text;
    EXPECT_LT(c_band, ku_band);
    EXPECT_LT(one.text.find(one.site), c_band);
  }
  stop_pane(first);
  stop_pane(second);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

// Another program holds the file for longer than a report waits: the printer
// stops the program as one that is not ready, and nothing of it is written.
TEST(PrinterFileLock, ReportThatWaitsTooLongStopsWithDeviceTimeout) {
  TmuxPane pane = start_pane(
      "touch report.txt\n"
      "flock report.txt sh -c 'echo held > held; exec sleep 60' &\n"
      "while [ ! -s held ]; do sleep 0.05; done\n" +
      printing_script(std::string(REAL_DEMO_PROGRAM) + " print", "report.txt") + "kill $!\n");
  ASSERT_TRUE(wait_for_text(pane, "Hit any key to return to system", 60)) << pane_text(pane);
  EXPECT_NE(pane_text(pane).find("Device timeout in module SKYVANE5 at address "), std::string::npos)
      << pane_text(pane);
  EXPECT_EQ(read_file_text(pane.folder + "/report.txt"), "");
  // A key once the short pause before the wait is over (keys typed in it are dropped).
  EXPECT_TRUE(eventually([&] {
    send_keys(pane, {"x"});
    return wait_for_exit(pane, 0.5).has_value();
  }));
  stop_pane(pane);
}

}  // namespace
