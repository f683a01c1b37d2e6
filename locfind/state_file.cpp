#include "locfind/state_file.h"

#include <regex>

namespace locfind {

namespace {

// "Acres Green             39  33  24 N  104  53  46 W  Douglas"
const std::regex place_row_pattern(
    R"(^(\S.*?)\s+(\d{1,2})\s+(\d{1,2})\s+(\d{1,2})\s+([NS])\s+(\d{1,3})\s+(\d{1,2})\s+(\d{1,2})\s+([EW])(?:\s+(.*?))?\s*$)");

double signed_degrees(const int (&dms)[3], bool negative) {
  const double value = dms[0] + dms[1] / 60.0 + dms[2] / 3600.0;
  return negative ? -value : value;
}

}  // namespace

std::vector<PlaceRow> read_place_rows(std::string_view text) {
  std::vector<PlaceRow> rows;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::smatch match;
    if (!std::regex_match(line, match, place_row_pattern)) continue;
    PlaceRow row;
    row.name = match[1];
    for (int i = 0; i < 3; ++i) row.latitude[i] = std::stoi(match[2 + i]);
    row.latitude_side = match[5].str()[0];
    for (int i = 0; i < 3; ++i) row.longitude[i] = std::stoi(match[6 + i]);
    row.longitude_side = match[9].str()[0];
    row.county = match[10];
    rows.push_back(std::move(row));
  }
  return rows;
}

double latitude_degrees(const PlaceRow& row) { return signed_degrees(row.latitude, row.latitude_side == 'S'); }

double longitude_degrees(const PlaceRow& row) { return signed_degrees(row.longitude, row.longitude_side == 'W'); }

}  // namespace locfind
