/*
 * Checks that read_place_rows turns the text of a state file into the right place rows. A small
 * fixture and the shipped LL-CO are first compared with known names, positions and counts. The
 * reader then runs beside a regular expression that serves as the reference, over the state files
 * and over lines made to be awkward. For that comparison both results become lists of text, so a
 * mismatch shows the rows themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "locfind/state_file.h"

namespace {

using locfind::PlaceRow;

// A header like the generator writes, rows with and without a county, a
// southern and an eastern place, and lines that only look like rows.
constexpr const char* fixture =
    "LL-XX   Nowhere: latitude and longitude of 4 places, by name\n"
    "\n"
    "PLACE                  LATITUDE       LONGITUDE      COUNTY\n"
    "                       DEG MIN SEC    DEG MIN SEC\n"
    "Acres Green             39  33  24 N  104  53  46 W  Douglas\n"
    "Fort Collins            40  35  07 N  105  05  04 W  Larimer\r\n"
    "Pago Pago               14  16  44 S  170  42  07 W\n"
    "Hagatna 2               13  28  32 N  144  45  00 E  Guam County  \n"
    "Broken Row              39  33  N  104  53  46 W\n"
    "\n";

// Four of the ten lines are places. The headings and blank lines have no position, and Broken Row
// lacks the seconds of its latitude. Among the good rows, Fort Collins ends with a carriage
// return, Pago Pago has no county, and Hagatna 2 has a figure in its name and blanks after its
// county.
TEST(StateFileReader, ReadsEveryPlaceRowAndNothingElse) {
  const auto rows = locfind::read_place_rows(fixture);
  // The loop below indexes expected by row number, so a wrong count must stop the test first.
  ASSERT_EQ(rows.size(), 4u);
  struct Expected {
    const char* name;
    double latitude;
    double longitude;
    const char* county;
  };
  // South and west are negative: 14 16 44 S is -(14 + 16/60 + 44/3600), about -14.279.
  const Expected expected[] = {
      {"Acres Green", 39 + 33 / 60.0 + 24 / 3600.0, -(104 + 53 / 60.0 + 46 / 3600.0), "Douglas"},
      {"Fort Collins", 40 + 35 / 60.0 + 7 / 3600.0, -(105 + 5 / 60.0 + 4 / 3600.0), "Larimer"},
      {"Pago Pago", -(14 + 16 / 60.0 + 44 / 3600.0), -(170 + 42 / 60.0 + 7 / 3600.0), ""},
      {"Hagatna 2", 13 + 28 / 60.0 + 32 / 3600.0, 144 + 45 / 60.0, "Guam County"},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(rows[i].name, expected[i].name);
    // The tolerance allows only for rounding. One second is about 0.00028 degrees, so a wrong
    // field cannot hide in it.
    EXPECT_NEAR(locfind::latitude_degrees(rows[i]), expected[i].latitude, 1e-12);
    EXPECT_NEAR(locfind::longitude_degrees(rows[i]), expected[i].longitude, 1e-12);
    EXPECT_EQ(rows[i].county, expected[i].county);
  }
}

TEST(StateFileReader, ReadsAShippedStateFileWhole) {
  // If the file cannot be opened the text stays empty, and the ASSERT on its first line ends the
  // test before the first row is touched.
  std::ifstream file(std::string(LOCFIND_DATA_DIR) + "/LL-CO");
  std::stringstream text;
  text << file.rdbuf();
  const auto rows = locfind::read_place_rows(text.str());
  // The file's own first line gives the count of its places.
  ASSERT_NE(text.str().find("of 227 places"), std::string::npos);
  EXPECT_EQ(rows.size(), 227u);
  EXPECT_EQ(rows.front().name, "Acres Green");
}

// The reader against the row pattern it replaced (a regular expression),
// which stands here as the reference: the same rows, field for field, over
// every shipped state file and over lines made to sit on its edges.
const std::regex row_pattern(
    R"(^(\S.*?)\s+(\d{1,2})\s+(\d{1,2})\s+(\d{1,2})\s+([NS])\s+(\d{1,3})\s+(\d{1,2})\s+(\d{1,2})\s+([EW])(?:\s+(.*?))?\s*$)");

// Splits the text into lines and keeps those that match the pattern as a whole. The name group is
// lazy, so the earliest position that completes the line is taken and later figures fall to the
// county.
std::vector<PlaceRow> rows_by_pattern(std::string_view text) {
  std::vector<PlaceRow> rows;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // The line is a string of its own because match holds iterators into it, which must stay valid
    // until the fields are copied.
    std::string line(text.substr(start, end - start));
    start = end + 1;
    // Only one carriage return at the end is dropped. Others stay in the line, where they count as
    // white space but cannot be part of a name or county.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::smatch match;
    if (!std::regex_match(line, match, row_pattern)) continue;
    PlaceRow row;
    row.name = match[1];
    // Groups 2 to 4 are the latitude and 6 to 8 the longitude, with the sides in 5 and 9. Each
    // holds one to three digits, so stoi cannot fail.
    for (int i = 0; i < 3; ++i) row.latitude[i] = std::stoi(match[2 + i]);
    row.latitude_side = match[5].str()[0];
    for (int i = 0; i < 3; ++i) row.longitude[i] = std::stoi(match[6 + i]);
    row.longitude_side = match[9].str()[0];
    // A row without a county leaves group 10 unmatched, which gives an empty string.
    row.county = match[10];
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string row_text(const PlaceRow& row) {
  std::ostringstream out;
  // The brackets make stray blanks at the ends of the name or county visible.
  out << '[' << row.name << "] " << row.latitude[0] << ' ' << row.latitude[1] << ' ' << row.latitude[2] << ' '
      << row.latitude_side << ' ' << row.longitude[0] << ' ' << row.longitude[1] << ' ' << row.longitude[2] << ' '
      << row.longitude_side << " [" << row.county << ']';
  return out.str();
}

std::vector<std::string> row_texts(const std::vector<PlaceRow>& rows) {
  std::vector<std::string> texts;
  for (const PlaceRow& row : rows) texts.push_back(row_text(row));
  return texts;
}

TEST(StateFileReader, SameRowsAsThePatternInEveryStateFile) {
  std::size_t total = 0;
  for (const auto& entry : std::filesystem::directory_iterator(LOCFIND_DATA_DIR)) {
    // Searching backwards from position 0 can only match at the start, so other files in the
    // directory are passed over.
    if (entry.path().filename().string().rfind("LL-", 0) != 0) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    const std::vector<std::string> read = row_texts(locfind::read_place_rows(text.str()));
    EXPECT_EQ(read, row_texts(rows_by_pattern(text.str()))) << entry.path();
    // The sum guards against an empty pass: with no files found, the comparisons would never run.
    total += read.size();
  }
  EXPECT_GT(total, 17000u);  // all 52 files were read
}

TEST(StateFileReader, SameRowsAsThePatternOnItsEdges) {
  // In the second Lake line the name is just "Lake", the position 40 1 2 N 3 4 5 W, and the
  // repeated figures become the county. "Name 12 Two" goes on past the 12 because no full position
  // follows it. A leading blank, a missing name or a return inside the name or county gives no
  // row.
  const char* const lines[] = {
      "A 1 2 3 N 4 5 6 W",
      "A\t1\t2\t3\tN\t4\t5\t6\tE\tCounty\t",
      "Name 12 Two  39  33  24 N  104  53  46 W  Douglas",  // a name with figures in it
      "Lake 40 1 2 N 3 4 5 W 40 1 2 N 3 4 5 W",             // the shortest name wins
      "Big  39 333 24 N  104  53  46 W",                    // three digits of minutes
      "Big  39 33 24 N  1044  53  46 W",
      "Big  39 33 24 n  104  53  46 W",
      "Big  39 33 24 N  104  53  46 WX",
      "Big  39 33 24 N  104  53  46 W  ",
      "Big  39 33 24 N  104  53  46 W  Two Words  ",
      "Big  39 33 24 N  104  53  46 W  Inner\rReturn",
      "Big\r 39 33 24 N  104  53  46 W",
      "Big \r39 33 24 N  104  53  46 W  X",
      "Big Old\r Name 39 33 24 N  104  53  46 W  X",
      " Lead  39 33 24 N  104  53  46 W",
      "Big  39 33 24 N  104  53  46 W\v\f",
      "Big  39 33 24N  104  53  46 W",
      "Big  39 33 24 N 104 53 46 W C\r",
      "Big  39 33 24 N  104  53  46",
      "39 33 24 N 104 53 46 W",
      "",
      "X",
  };
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\n";
  text += "No End  1 2 3 S 4 5 6 E  Last";  // no line feed at the end
  // All lines together test the splitting; the loop below takes each line alone, so a failure
  // names the line, and none of them ends with a line feed.
  EXPECT_EQ(row_texts(locfind::read_place_rows(text)), row_texts(rows_by_pattern(text)));
  for (const char* line : lines) {
    EXPECT_EQ(row_texts(locfind::read_place_rows(line)), row_texts(rows_by_pattern(line))) << line;
  }
}

}  // namespace
