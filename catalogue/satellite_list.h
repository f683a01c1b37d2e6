#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lookangles/satellite_catalogue.h"
#include "pointing/calendar.h"

// A satellite catalogue as the programs read it: satellites with an
// east-positive longitude, their bands and, where known, their orbit's
// inclination.
//
// The file format, one satellite a line:
//     # a comment; blank lines are skipped
//     # Source: where the satellites come from
//     # Date: 2026-12-01
//     97.0W   C,Ku        Galaxy 19
//     -61.5   Ku   i=3.1  EchoStar 16 | an earlier name | another
//     -137.0  ?    n=12345 i=0.03 drift=-0.002  SOME OBJECT
// The fields are separated by blanks: the longitude ("97.0W", "61.5E", or
// signed degrees, east positive), the band ("C", "Ku", "C,Ku", any case, or
// "?" when not known), optionally "i=DEG" (the inclination in degrees),
// "n=NUMBER" (the object's catalogue number) and "drift=DEG" (degrees a day,
// east positive), then the name, which is the rest of the line; " | " parts
// the satellite's other names (earlier or combined ones) from its current
// one. "# Source:" and "# Date:" comments before the first satellite say
// where the catalogue comes from and of when it is.
//
// Limits, so that a wrong file gives a message and not a runaway: a line of
// at most 4096 bytes, a file of at most 16 MB, a name of at most 64
// characters, in UTF-8. A UTF-8 byte-order mark at the start is skipped.
constexpr std::size_t catalogue_line_limit = 4096;       // bytes
constexpr std::size_t catalogue_file_limit = 16u << 20;  // bytes
constexpr std::size_t catalogue_name_limit = 64;         // characters
constexpr std::size_t catalogue_problem_limit = 20;      // reported before reading stops

struct CatalogueSatellite {
  std::string name;
  float longitude_east = 0.0f;  // -180..180
  bool c_band = false;
  bool ku_band = false;              // neither: the band is not known ("?")
  std::optional<float> inclination;  // degrees, when the catalogue gives it
  std::optional<long> catalogue_number;
  std::optional<float> drift;        // degrees a day, east positive
  std::vector<std::string> aliases;  // earlier or combined names
};

// A satellite whose orbit is inclined by more than this wanders daily about
// its slot by as much, and a dish that does not track it loses signal.
constexpr float inclined_limit_deg = 0.5f;
bool is_inclined(const CatalogueSatellite& satellite);

// A band as typed: "c" or "ku", any case.
std::optional<Band> parse_band(std::string_view text);

// "C", "Ku", "C,Ku", or "?" when not known.
std::string band_text(const CatalogueSatellite& satellite);

// Whether text names the satellite, by its name or an alias: case, blanks
// and punctuation aside ("galaxy-27", "IA7").
bool satellite_has_name(const CatalogueSatellite& satellite, std::string_view text);
std::string name_key(std::string_view name);
// "97.0W", "61.5E": one decimal and the side.
std::string slot_text(float longitude_east);

struct CatalogueProblem {
  int line;  // 1-based
  std::string message;
};

struct CatalogueReading {
  std::vector<CatalogueSatellite> satellites;  // in file order, the good lines only
  std::vector<CatalogueProblem> problems;      // in line order; empty for a good file
  std::string source;                          // "# Source:", or ""
  std::optional<CalendarDate> date;            // "# Date:"
};

// Every line of the text; a line with a problem is reported and left out. A
// name that came before (in any case) is a duplicate. A binary text (a NUL
// byte) is one problem; after catalogue_problem_limit problems reading stops.
CatalogueReading read_catalogue(std::string_view text);

// Whether text is well-formed UTF-8 (no overlong forms, no surrogates).
bool is_utf8(std::string_view text);
// Characters (code points) of UTF-8 text.
std::size_t utf8_length(std::string_view text);

// A catalogue line for the satellite, as read_catalogue reads it back.
std::string catalogue_line(const CatalogueSatellite& satellite);

// What a user is told, once, when a catalogue dated `date` is more than two
// years old on `today`; nothing when it is younger or has no date. The text
// names the catalogue and the command that refreshes it.
std::optional<std::string> catalogue_age_notice(const std::string& source_name, const std::optional<CalendarDate>& date,
                                                const CalendarDate& today);

// The built-in catalogue of 1990, its C-band and Ku-band tables merged: a
// satellite standing in both tables at the same slot is one entry with both
// bands. In the tables' order, C band first.
std::vector<CatalogueSatellite> catalogue_of_1990();

enum class BandFilter { all, c_band, ku_band };
std::vector<CatalogueSatellite> satellites_in_band(std::vector<CatalogueSatellite> satellites, BandFilter band);
