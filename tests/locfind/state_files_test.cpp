// The 52 committed state files: present, readable as columns, sorted, and
// right for places whose position is well known.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "locfind/state_choices.h"
#include "tests/locfind/locfind_run.h"

namespace {

struct Angle {
  int degrees, minutes, seconds;
  char letter;
};

struct PlaceRow {
  std::string name;
  Angle latitude, longitude;
  std::string county;
};

struct StateFile {
  std::vector<std::string> header;  // the lines above the column heads
  std::vector<PlaceRow> places;
  std::vector<std::string> bad_rows;
};

// A row: the name, latitude and longitude as degrees, minutes, seconds and
// a letter, then the county if any. A name too long for its column pushes its
// own row's figures to the right, so the row is read by its shape.
const std::regex place_row(
    R"(^(\S.*?) +(\d{1,2}) +(\d\d) +(\d\d) ([NS]) +(\d{1,3}) +(\d\d) +(\d\d) ([WE])(?:  (\S.*))?$)");

StateFile read_state_file(const std::string& path) {
  StateFile file;
  std::ifstream in(path);
  std::string line;
  bool in_rows = false;
  while (std::getline(in, line)) {
    if (!in_rows) {
      if (line.rfind("PLACE ", 0) == 0) {
        std::getline(in, line);  // DEG MIN SEC
        in_rows = true;
      } else {
        file.header.push_back(line);
      }
      continue;
    }
    std::smatch m;
    if (!std::regex_match(line, m, place_row)) {
      file.bad_rows.push_back(line);
      continue;
    }
    auto number = [&](int i) { return std::stoi(m[i].str()); };
    file.places.push_back({m[1].str(),
                           {number(2), number(3), number(4), m[5].str()[0]},
                           {number(6), number(7), number(8), m[9].str()[0]},
                           m[10].str()});
  }
  return file;
}

double minutes_of(const Angle& angle) { return angle.degrees * 60 + angle.minutes + angle.seconds / 60.0; }

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

TEST(LocfindStateFiles, EveryStateHasAReadableSortedFile) {
  for (const auto& choice : locfind::viewer_command) {
    std::string name(locfind::state_file_name(choice.command));
    SCOPED_TRACE(name);
    StateFile file = read_state_file(data_file(name));
    ASSERT_FALSE(file.header.empty()) << "missing or empty";
    EXPECT_EQ(file.header[0].rfind(name + "   ", 0), 0u) << file.header[0];
    std::string header;
    for (const auto& line : file.header) header += line + "\n";
    EXPECT_NE(header.find("GeoNames"), std::string::npos);
    EXPECT_NE(header.find("CC BY 4.0"), std::string::npos);
    EXPECT_NE(header.find("degrees, minutes and seconds"), std::string::npos);
    EXPECT_TRUE(file.bad_rows.empty()) << file.bad_rows.front();
    EXPECT_GT(file.places.size(), 20u);
    for (const PlaceRow& p : file.places) {
      // Every figure is one the site questions take: west longitude 0..180,
      // minutes and seconds below 60 (a rounded 60 must have been carried).
      EXPECT_EQ(p.latitude.letter, 'N') << p.name;
      EXPECT_TRUE(p.latitude.degrees >= 17 && p.latitude.degrees <= 72) << p.name;
      EXPECT_TRUE(p.longitude.letter == 'W' || p.longitude.letter == 'E') << p.name;
      EXPECT_TRUE(p.longitude.degrees >= 64 && p.longitude.degrees <= 180) << p.name;
      for (int part : {p.latitude.minutes, p.latitude.seconds, p.longitude.minutes, p.longitude.seconds})
        EXPECT_TRUE(part >= 0 && part < 60) << p.name;
      EXPECT_FALSE(p.name.empty());
    }
    for (std::size_t i = 1; i < file.places.size(); ++i)
      EXPECT_LE(lower(file.places[i - 1].name), lower(file.places[i].name))
          << file.places[i - 1].name << " before " << file.places[i].name;
  }
}

TEST(LocfindStateFiles, CapitalsStandWhereTheyAre) {
  // State capitals and the largest towns, to the nearest minute.
  struct Known {
    const char* file;
    const char* place;
    int lat_degrees, lat_minutes, lon_degrees, lon_minutes;  // north, west
    const char* county;
  };
  const Known known[] = {
      {"LL-GA", "Atlanta", 33, 45, 84, 23, "Fulton"},   {"LL-CO", "Denver", 39, 44, 104, 59, "Denver"},
      {"LL-MA", "Boston", 42, 22, 71, 4, "Suffolk"},    {"LL-AL", "Montgomery", 32, 22, 86, 18, "Montgomery"},
      {"LL-AK", "Juneau", 58, 18, 134, 25, ""},         {"LL-HI", "Honolulu", 21, 18, 157, 51, "Honolulu"},
      {"LL-DC", "Washington", 38, 54, 77, 2, ""},       {"LL-PR", "San Juan", 18, 28, 66, 6, "San Juan"},
      {"LL-AZ", "Phoenix", 33, 27, 112, 4, "Maricopa"}, {"LL-CA", "Sacramento", 38, 35, 121, 30, "Sacramento"},
      {"LL-TX", "Austin", 30, 16, 97, 45, "Travis"},    {"LL-WY", "Cheyenne", 41, 8, 104, 49, "Laramie"},
      {"LL-ME", "Augusta", 44, 19, 69, 47, "Kennebec"},
  };
  for (const Known& k : known) {
    SCOPED_TRACE(std::string(k.file) + " " + k.place);
    StateFile file = read_state_file(data_file(k.file));
    bool found = false;
    for (const PlaceRow& p : file.places) {
      if (p.name != k.place) continue;
      if (std::abs(minutes_of(p.latitude) - (k.lat_degrees * 60 + k.lat_minutes)) > 1.5) continue;
      if (std::abs(minutes_of(p.longitude) - (k.lon_degrees * 60 + k.lon_minutes)) > 1.5) continue;
      EXPECT_EQ(p.longitude.letter, 'W');
      if (*k.county) {
        EXPECT_EQ(p.county, k.county);
      }
      found = true;
    }
    EXPECT_TRUE(found);
  }
}
