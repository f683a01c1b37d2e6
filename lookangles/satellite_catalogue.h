#pragma once

#include <array>
#include <string_view>

// One geostationary satellite of the built-in catalogue.
struct SatelliteEntry {
  float longitude_west;               // orbital slot, degrees west of Greenwich
  std::string_view screen_long_text;  // 8 characters, the LONG column on the screen
  std::string_view report_long_text;  // 8 characters, the LONG column in the report
  std::string_view screen_name;       // 5 characters: 3-letter name and 2 blanks
  std::string_view report_name;       // 5 characters; differs only for the first C-band entry
};

enum class Band { c_band, ku_band };

constexpr int catalogue_size = 22;
// Positions 1..11 are the left column of a listing, 12..22 the right one.
constexpr int left_column_entries = 11;

using Catalogue = std::array<SatelliteEntry, catalogue_size>;

// Both in listing order, ascending longitude.
extern const Catalogue c_band_catalogue;
extern const Catalogue ku_band_catalogue;

const Catalogue& catalogue_for_band(Band band);
