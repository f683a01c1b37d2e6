#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace locfind {

// One place row of a state file, its angles as printed there: whole degrees,
// minutes and seconds with the hemisphere letter.
struct PlaceRow {
  std::string name;
  int latitude[3];      // degrees, minutes, seconds
  char latitude_side;   // 'N' or 'S'
  int longitude[3];     // degrees, minutes, seconds
  char longitude_side;  // 'W' or 'E'
  std::string county;   // empty where the file gives none
};

// The place rows of a state file's text, in file order; the heading lines
// and anything else that is not a place row are skipped.
std::vector<PlaceRow> read_place_rows(std::string_view text);

// The next place row at or after `at` into row, `at` then past its line;
// false at the end of the text. A search reads the file through this with one
// row, keeping only what it finds.
bool next_place_row(std::string_view text, std::size_t& at, PlaceRow& row);

// Signed decimal degrees, north and east positive.
double latitude_degrees(const PlaceRow& row);
double longitude_degrees(const PlaceRow& row);

}  // namespace locfind
