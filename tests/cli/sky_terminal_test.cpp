// skyvane5 sky shown in a real terminal: tmux passes no picture protocol, so
// the chart is drawn in character cells, its texts as real text; a key ends
// it and gives the shell its terminal back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/tmux_pane.h"

namespace {

// Denver on a fixed day, and three satellites well apart on its arc.
constexpr char sky_arguments[] = " sky --lat 39.74 --lon -104.99 --date 2026-06-01 --catalogue three.txt";
constexpr char three_satellites[] =
    "61.5W C Alpha\n"
    "101.0W C Bravo\n"
    "129.0W Ku Charlie\n";
// The title: the site to two decimals with its hemispheres, and the date.
constexpr char title[] = "The sky from 39.74N 104.99W on 2026-06-01";
// North of the equator the chart runs from east through south to west. The
// arc peaks at 44 degrees over Denver (the satellite on its own meridian:
// atan((cos 39.74 - 6378/42164) / sin 39.74)), so the grid goes up in tens
// to 60, ten clear above the highest satellite.
const std::vector<std::string> compass_points = {"E", "SE", "S", "SW", "W"};
const std::vector<std::string> elevations = {"60", "50", "40", "30", "20", "10", "0"};
const std::vector<std::string> names = {"Alpha", "Bravo", "Charlie"};

// Braille with dots set, U+2801..U+28FF: the blank pattern U+2800 fills
// the chart's empty cells.
bool is_braille(const std::string& cell) {
  return cell.size() == 3 && cell[0] == '\xe2' && cell[1] >= '\xa0' && cell[1] <= '\xa3' && cell != "\u2800";
}
bool is_box_drawing(const std::string& cell) {  // U+2500..U+257F
  return cell.size() == 3 && cell[0] == '\xe2' && (cell[1] == '\x94' || cell[1] == '\x95');
}

struct ShownText {
  std::string text;
  int row;     // 0-based
  int column;  // of its first cell
};

std::vector<ShownText> texts_of(const std::vector<std::vector<std::string>>& rows) {
  std::vector<ShownText> texts;
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (const TextRun& run : text_runs(rows[r])) texts.push_back({run.text, static_cast<int>(r), run.first});
  return texts;
}

std::optional<ShownText> find_text(const std::vector<ShownText>& texts, const std::string& wanted) {
  for (const ShownText& t : texts)
    if (t.text == wanted) return t;
  return std::nullopt;
}

struct CellsCase {
  const char* name;
  const char* picture;  // SKYVANE_PICTURE, "" for the terminal's own choice
  bool (*drawn)(const std::string& cell);
  bool (*never)(const std::string& cell);  // the other style's cells
};

void PrintTo(const CellsCase& c, std::ostream* out) { *out << c.name; }

class SkyInTerminal : public ::testing::TestWithParam<CellsCase> {};

// The chart in a shell of an 80 x 25 pane, then a key: status 0, and the
// shell's prompt on a blank screen with the cursor shown and the modes the
// shell had.
TEST_P(SkyInTerminal, TheChartShowsItsTextsAsTextUntilAKeyGivesTheShellItsTerminal) {
  const CellsCase& c = GetParam();
  TmuxPane pane = start_shell_pane();
  ASSERT_EQ(pane.error, "");
  const auto file = [&](const std::string& name) { return read_file_text(pane.folder + "/" + name); };
  std::ofstream(pane.folder + "/three.txt") << three_satellites;
  ASSERT_TRUE(wait_for_text(pane, shell_prompt, 20)) << pane_text(pane);
  type_command(pane, std::string("export TERM=tmux-256color TERM_PROGRAM= SKYVANE_PICTURE=") + c.picture +
                         "; stty -g > modes-before; " + shell_quoted(SKYVANE5_PROGRAM) + sky_arguments +
                         " 2> errors; echo $? > status");

  // Every text of the chart, and nothing else, as text. The chart is polled
  // until they all show: tmux may show a part of it written so far.
  std::map<std::string, int> expected{{title, 1}};
  for (const auto* list : {&compass_points, &elevations, &names})
    for (const std::string& text : *list) ++expected[text];
  std::string capture;
  std::vector<std::vector<std::string>> rows;
  std::vector<ShownText> texts;
  std::map<std::string, int> found;
  eventually([&] {
    capture = pane_text(pane);
    rows = screen_cells(capture);
    texts = texts_of(rows);
    found.clear();
    for (const ShownText& t : texts) ++found[t.text];
    return found == expected;
  });
  EXPECT_EQ(found, expected) << capture;
  ASSERT_EQ(rows.size(), 25U) << capture;
  EXPECT_EQ(pane_format(pane, "#{cursor_flag}"), "0");

  // The title heads the screen, centred.
  if (const auto head = find_text(texts, title)) {
    EXPECT_EQ(head->row, 0) << capture;
    const int right = 80 - head->column - static_cast<int>(std::string(title).size());
    EXPECT_LE(std::abs(head->column - right), 1) << capture;
  }
  // The compass points along one row under the chart, in their order; each
  // elevation at the left edge, the highest on top, labels a grid line drawn
  // across its row.
  int last_column = -1;
  std::optional<int> compass_row;
  for (const std::string& point : compass_points) {
    const auto shown_point = find_text(texts, point);
    if (!shown_point) continue;
    if (!compass_row) compass_row = shown_point->row;
    EXPECT_EQ(shown_point->row, *compass_row) << point << ":\n" << capture;
    EXPECT_GT(shown_point->column, last_column) << point << ":\n" << capture;
    last_column = shown_point->column;
  }
  int last_row = 0;
  for (const std::string& value : elevations) {
    const auto label = find_text(texts, value);
    if (!label) continue;
    EXPECT_LE(label->column + static_cast<int>(value.size()), 3) << value << ":\n" << capture;
    EXPECT_GT(label->row, last_row) << value << ":\n" << capture;
    if (compass_row) {
      EXPECT_LT(label->row, *compass_row) << value << ":\n" << capture;
    }
    last_row = label->row;
    int drawn = 0;
    for (const std::string& cell : rows[static_cast<std::size_t>(label->row)]) drawn += c.drawn(cell) ? 1 : 0;
    EXPECT_GE(drawn, 60) << "no grid line at " << value << ":\n" << capture;
  }
  // A mark for each satellite, and only the cells' style of drawing.
  int marks = 0;
  for (const auto& row : rows) {
    for (const std::string& cell : row) {
      marks += cell == "\u25cf" ? 1 : 0;
      EXPECT_FALSE(c.never(cell)) << capture;
    }
  }
  EXPECT_EQ(marks, 3) << capture;

  // A key within a tick of the drawing is thrown away: pressed again after a
  // pause until the command has ended (keys 20 ms apart read as one long key).
  EXPECT_TRUE(eventually([&] {
    send_keys(pane, {"q"});
    return eventually([&] { return !file("status").empty(); }, 0.5);
  })) << pane_text(pane);
  EXPECT_EQ(file("status"), "0\n");
  EXPECT_EQ(file("errors"), "");
  send_keys(pane, {"C-u"});  // a key pressed after the end waits in the shell's line
  type_command(pane, "stty -g > modes-after");
  ASSERT_TRUE(eventually([&] { return !file("modes-after").empty(); })) << pane_text(pane);
  EXPECT_EQ(file("modes-after"), file("modes-before"));
  // The screen was left blank with the cursor at the top: the shell's two
  // prompts are all there is, and the cursor shows after the second.
  std::string after;
  EXPECT_TRUE(eventually([&] {
    after = pane_text(pane);
    return screen_cells(after).size() == 25 && pane_format(pane, "#{cursor_y}") == "1";
  })) << after;
  std::vector<std::string> left;
  for (const auto& row : screen_cells(after)) {
    std::string text;
    for (const std::string& cell : row) text += cell;
    left.push_back(text.erase(text.find_last_not_of(' ') + 1));
  }
  std::vector<std::string> wanted(25);
  wanted[0] = std::string(shell_prompt) + "stty -g > modes-after";
  wanted[1] = std::string(shell_prompt).erase(sizeof shell_prompt - 2);
  EXPECT_EQ(left, wanted) << after;
  EXPECT_EQ(pane_format(pane, "#{cursor_flag}"), "1");
  EXPECT_EQ(pane_format(pane, "#{alternate_on}"), "0");
  stop_pane(pane);
}

INSTANTIATE_TEST_SUITE_P(Styles, SkyInTerminal,
                         ::testing::Values(CellsCase{"braille", "", is_braille, is_box_drawing},
                                           CellsCase{"line_drawing", "text", is_box_drawing, is_braille}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
