#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lookangles/satellite_catalogue.h"

// A catalogue as the command line uses it: satellites with an east-positive
// longitude, their bands and, where known, their orbit's inclination.
//
// The file format, one satellite a line:
//     # a comment; blank lines are skipped
//     97.0W   C,Ku        Galaxy 19
//     -61.5   Ku   i=3.1  EchoStar 16
// The fields are separated by blanks: the longitude ("97.0W", "61.5E", or
// signed degrees, east positive), the band ("C", "Ku" or "C,Ku", any case),
// optionally "i=DEG", the inclination in degrees, and the name, which is the
// rest of the line.

struct CatalogueSatellite {
  std::string name;
  float longitude_east = 0.0f;  // -180..180
  bool c_band = false;
  bool ku_band = false;
  std::optional<float> inclination;  // degrees, when the catalogue gives it
};

// A satellite whose orbit is inclined by more than this wanders daily about
// its slot, and a fixed dish loses it.
constexpr float inclined_limit_deg = 2.0f;
bool is_inclined(const CatalogueSatellite& satellite);

// A band as typed: "c" or "ku", any case.
std::optional<Band> parse_band(std::string_view text);

// "C", "Ku" or "C,Ku".
std::string band_text(const CatalogueSatellite& satellite);
// "97.0W", "61.5E": one decimal and the side.
std::string slot_text(float longitude_east);

struct CatalogueProblem {
  int line;  // 1-based
  std::string message;
};

struct CatalogueReading {
  std::vector<CatalogueSatellite> satellites;  // in file order, the good lines only
  std::vector<CatalogueProblem> problems;      // in line order; empty for a good file
};

// Every line of the text; a line with a problem is reported and left out. A
// name that came before (in any case) is a duplicate.
CatalogueReading read_catalogue(std::string_view text);

// The built-in catalogue of 1990, its C-band and Ku-band tables merged: a
// satellite standing in both tables at the same slot is one entry with both
// bands. In the tables' order, C band first.
std::vector<CatalogueSatellite> catalogue_of_1990();

enum class BandFilter { all, c_band, ku_band };
std::vector<CatalogueSatellite> satellites_in_band(const std::vector<CatalogueSatellite>& satellites, BandFilter band);
