/*
 * Turns catalogue text into satellites and a list of problems, merges the built-in tables of the
 * two bands into the same form, and filters and words the result. A line is used up from the
 * front: longitude, band, perhaps an i= field, and what is left is the name. The first fault ends
 * the work on a line, so a line that is neither blank nor a comment gives either one satellite or
 * one problem. Fields are views into the caller's text until they are copied into a name or a
 * message.
 */
#include "cli/satellite_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cli/coordinates.h"
#include "console/text.h"
#include "pointing/units.h"

namespace {

// A carriage return counts as a blank, so lines ending in CR LF read like those ending in LF
// alone.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The next blank-separated field, removed from the front of line.
std::string_view take_field(std::string_view& line) {
  while (!line.empty() && is_blank(line.front())) line.remove_prefix(1);
  std::size_t end = 0;
  while (end < line.size() && !is_blank(line[end])) ++end;
  // When only blanks were left this is an empty view, which read_catalogue takes as a missing
  // field.
  std::string_view field = line.substr(0, end);
  line.remove_prefix(end);
  return field;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// On false the flags may already hold the first band, so the caller has to drop the satellite.
// "C,Ku" sets both flags; "C," and "C,C" fail, and so does "C,Ku,C", whose second part is "Ku,C".
bool read_band(std::string_view field, CatalogueSatellite& satellite) {
  const std::size_t comma = field.find(',');
  // Without a comma the count is npos, and substr gives the whole field.
  const std::optional<Band> first = parse_band(field.substr(0, comma));
  if (!first) return false;
  satellite.c_band = *first == Band::c_band;
  satellite.ku_band = *first == Band::ku_band;
  if (comma == std::string_view::npos) return true;
  const std::optional<Band> second = parse_band(field.substr(comma + 1));
  if (!second || *second == *first) return false;
  satellite.c_band = satellite.ku_band = true;
  return true;
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

}  // namespace

std::optional<Band> parse_band(std::string_view text) {
  const std::string band = lower_case(text);
  if (band == "c") return Band::c_band;
  if (band == "ku") return Band::ku_band;
  return std::nullopt;
}

// An unknown inclination counts as not inclined, and so does one of exactly the limit.
bool is_inclined(const CatalogueSatellite& satellite) {
  return satellite.inclination && *satellite.inclination > inclined_limit_deg;
}

// Expects at least one flag to be set, as read_catalogue and catalogue_of_1990 leave it.
std::string band_text(const CatalogueSatellite& satellite) {
  if (satellite.c_band && satellite.ku_band) return "C,Ku";
  return satellite.c_band ? "C" : "Ku";
}

// The letter carries the sign, so -97.0 becomes "97.0W" and zero is east. The side comes from the
// unrounded value: -0.04 reads "0.0W".
std::string slot_text(float longitude_east) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f%c", std::fabs(double(longitude_east)), longitude_east < 0.0f ? 'W' : 'E');
  return text;
}

CatalogueReading read_catalogue(std::string_view text) {
  CatalogueReading reading;
  std::vector<std::pair<std::string, int>> names_seen;  // lower-case name, line
  int line_number = 0;
  while (!text.empty()) {
    // Counted before blank and comment lines are skipped, so the numbers in messages match the
    // file.
    ++line_number;
    const std::size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    // A last line without a line break uses up all the text, which ends the loop.
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    const std::string_view content = trimmed(line);
    // Only a '#' in front makes a comment here; one inside a name stays part of it.
    if (content.empty() || content.front() == '#') continue;

    auto problem = [&](std::string message) { reading.problems.push_back({line_number, std::move(message)}); };
    std::string_view rest = content;
    CatalogueSatellite satellite;
    const std::string_view longitude = take_field(rest);
    const std::optional<float> east = parse_longitude(longitude);
    // A colon is refused even where parse_longitude could read it: this format takes decimal
    // degrees only.
    if (!east || longitude.find(':') != std::string_view::npos) {
      problem("bad longitude " + quoted(longitude) + " (97.0W, 61.5E or signed degrees east)");
      continue;
    }
    satellite.longitude_east = *east;
    const std::string_view band = take_field(rest);
    if (band.empty()) {
      problem("no band after the longitude (C, Ku or C,Ku)");
      continue;
    }
    if (!read_band(band, satellite)) {
      problem("bad band " + quoted(band) + " (C, Ku or C,Ku)");
      continue;
    }
    // Looks one field ahead on a copy. For "Galaxy 19" the field is "Galaxy", rest stays where it
    // was and the name remains whole.
    std::string_view after_band = rest;
    const std::string_view maybe_inclination = take_field(after_band);
    // Once a field starts with "i=" it has to be a good inclination; it is not tried as the start
    // of a name.
    if (maybe_inclination.size() >= 2 && (maybe_inclination[0] == 'i' || maybe_inclination[0] == 'I') &&
        maybe_inclination[1] == '=') {
      const std::optional<float> degrees = parse_decimal(maybe_inclination.substr(2));
      if (!degrees || *degrees < 0.0f || *degrees > 90.0f) {
        problem("bad inclination " + quoted(maybe_inclination) + " (i=DEG, 0 to 90)");
        continue;
      }
      satellite.inclination = *degrees;
      rest = after_band;
    }
    satellite.name = std::string(trimmed(rest));
    if (satellite.name.empty()) {
      problem("no name after the band");
      continue;
    }
    const std::string key = lower_case(satellite.name);
    const auto earlier =
        std::find_if(names_seen.begin(), names_seen.end(), [&](const auto& seen) { return seen.first == key; });
    if (earlier != names_seen.end()) {
      problem("duplicate of line " + std::to_string(earlier->second) + ": " + satellite.name);
      continue;
    }
    names_seen.emplace_back(key, line_number);
    reading.satellites.push_back(std::move(satellite));
  }
  return reading;
}

std::vector<CatalogueSatellite> catalogue_of_1990() {
  std::vector<CatalogueSatellite> satellites;
  for (const Band band : {Band::c_band, Band::ku_band}) {
    for (const SatelliteEntry& entry : catalogue_for_band(band)) {
      std::string name(trimmed(entry.report_name));
      const float east = longitude_east_from_west(entry.longitude_west);
      // Comparing floats exactly works because both longitudes come from the same conversion of a
      // table value.
      auto same = std::find_if(satellites.begin(), satellites.end(),
                               [&](const CatalogueSatellite& s) { return s.name == name && s.longitude_east == east; });
      if (same == satellites.end()) {
        satellites.push_back({.name = name, .longitude_east = east, .inclination = std::nullopt});
        // push_back may move the elements, so the iterator is taken afresh before the band flag is
        // set through it.
        same = satellites.end() - 1;
      }
      (band == Band::c_band ? same->c_band : same->ku_band) = true;
    }
  }
  return satellites;
}

std::vector<CatalogueSatellite> satellites_in_band(const std::vector<CatalogueSatellite>& satellites, BandFilter band) {
  std::vector<CatalogueSatellite> chosen;
  for (const CatalogueSatellite& satellite : satellites) {
    // A satellite with both bands passes either filter, and all asks for no flag.
    if (band == BandFilter::all || (band == BandFilter::c_band && satellite.c_band) ||
        (band == BandFilter::ku_band && satellite.ku_band)) {
      chosen.push_back(satellite);
    }
  }
  return chosen;
}
