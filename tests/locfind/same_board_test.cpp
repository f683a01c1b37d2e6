// Both programs send the user to one author, one board with one telephone
// number, and one network started with one second board in a named town.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/headless.h"
#include "console/screen.h"
#include "locfind/screens.h"
#include "shell/screens.h"
#include "tests/support/headless_run.h"

namespace {

std::string trimmed(std::string text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The screen as the function left it while waiting for its key.
struct Shown {
  Console con;
  template <typename Show>
  explicit Shown(Show show) {
    headless::reset();
    set_colors(con, 7, 1);
    run_until_keys_run_out([&] { show(con); });
  }
  std::string row(int number) const { return trimmed(row_text(con.screen, number)); }
  // Rows first to last as one text, one blank between rows.
  std::string rows(int first, int last) const {
    std::string text;
    for (int number = first; number <= last; ++number) text += (text.empty() ? "" : " ") + row(number);
    return text;
  }
};

// The text between two others in a row: the name a sentence gives.
std::string between(const std::string& text, const std::string& before, const std::string& after) {
  const std::size_t start = text.find(before);
  if (start == std::string::npos) return "(no \"" + before + "\" in \"" + text + "\")";
  const std::size_t end = text.find(after, start + before.size());
  if (end == std::string::npos) return "(no \"" + after + "\" in \"" + text + "\")";
  return text.substr(start + before.size(), end - start - before.size());
}

bool says(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(SameBoard, BothProgramsNameOneAuthorBoardNumberNetworkAndSecondBoard) {
  const Shown start([](Console& con) { show_start_screen(con); });
  const Shown farewell([](Console& con) { show_exit_screen(con); });
  const Shown title([](Console& con) { locfind::show_title_screen(con); });
  const Shown closing([](Console& con) { locfind::show_locfind_exit_screen(con); });

  // Where each screen names the board and its number on a row of their own.
  const std::string board = start.row(19);
  const std::string number = start.row(20);
  ASSERT_FALSE(board.empty());
  ASSERT_FALSE(number.empty());
  EXPECT_EQ(farewell.row(15), board);
  EXPECT_EQ(farewell.row(19), number);
  EXPECT_EQ(title.row(17), board);
  EXPECT_EQ(title.row(18), number);
  EXPECT_EQ(closing.row(12), board);
  EXPECT_EQ(closing.row(13), number);

  // The author, by name, in both.
  const std::string author = between(title.row(5), "This program was written by ", " (Sysop) of ");
  EXPECT_EQ(between(closing.row(4), "This program was written by ", " (Sysop) of "), author);
  EXPECT_EQ(between(title.row(5), " (Sysop) of ", ".  This"), board);
  EXPECT_EQ(between(closing.row(4), " (Sysop) of ", ".  You"), board);
  EXPECT_TRUE(says(start.row(6), author + ", Sysop of " + board)) << start.row(6);

  // The board's town: the same on the start screen and the exit screen.
  const std::string town = between(farewell.row(17), "", ",");
  EXPECT_TRUE(says(start.row(6), board + " in " + town)) << start.row(6);
  EXPECT_TRUE(says(farewell.row(5), board + ", " + town)) << farewell.row(5);

  // The network and the second board, named and placed in their town alike.
  const std::string network_text = farewell.rows(8, 11);
  const std::string network = between(network_text, "on the ", ", the computer network");
  const std::string second = between(network_text, "and the ", " of ");
  const std::string second_town = between(network_text, second + " of ", ".");
  for (const std::string& name : {network, second, second_town}) EXPECT_FALSE(name.empty());
  EXPECT_NE(second_town, town);
  for (const Shown* screen : {&title, &closing}) {
    const std::string text = screen == &title ? title.rows(13, 15) : closing.rows(8, 10);
    EXPECT_TRUE(says(text, board + " and the " + second + " of " + second_town + " have formed")) << text;
    EXPECT_TRUE(says(text, "computer network, the " + network + ", with conferences on")) << text;
    EXPECT_TRUE(says(text, "cable related topics.")) << text;
  }
}

}  // namespace
