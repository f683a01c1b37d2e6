/*
 * Turns catalogue text into satellite records and back into lines, one satellite to a line:
 * longitude, band, optional keyed fields, then names parted by bars. read_catalogue eats the text
 * from the front through string views, and the field helpers shorten the view they are given, so
 * the order of their calls is the order of the format. A bad line becomes a numbered problem and
 * reading goes on with the next, until the problem limit or a NUL byte stops it. catalogue_line
 * writes the same layout, so a change to one side needs the other changed too. The remaining
 * functions match names, filter by band, judge the catalogue's age and build a list from the
 * per-band tables. Nothing is kept between calls.
 */
#include "catalogue/satellite_list.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "console/text.h"
#include "pointing/calendar.h"
#include "pointing/units.h"
#include "text/coordinates.h"
#include "text/fixed_decimals.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The next blank-separated field, removed from the front of line.
std::string_view take_field(std::string_view& line) {
  while (!line.empty() && is_blank(line.front())) line.remove_prefix(1);
  // An empty or all-blank line leaves end at 0, so the field comes back empty; callers take that
  // as "nothing left".
  std::size_t end = 0;
  while (end < line.size() && !is_blank(line[end])) ++end;
  std::string_view field = line.substr(0, end);
  line.remove_prefix(end);
  return field;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// Takes "?", one band, or two different bands in either order. Flags may already be set when it
// returns false, so the caller must drop the satellite then.
bool read_band(std::string_view field, CatalogueSatellite& satellite) {
  if (field == "?") return true;  // not known
  const std::size_t comma = field.find(',');
  const std::optional<Band> first = parse_band(field.substr(0, comma));
  if (!first) return false;
  satellite.c_band = *first == Band::c_band;
  satellite.ku_band = *first == Band::ku_band;
  if (comma == std::string_view::npos) return true;
  const std::optional<Band> second = parse_band(field.substr(comma + 1));
  // "C,C" is refused as a repeat. "C," and "C,Ku,C" fail as well, because what follows the first
  // comma must be exactly one band.
  if (!second || *second == *first) return false;
  satellite.c_band = satellite.ku_band = true;
  return true;
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// The text after "# Key:" in a comment, or nothing.
std::optional<std::string_view> header_value(std::string_view comment, std::string_view key) {
  // Drops the '#', so the comment must not be empty. The key must be given in lower case with its
  // colon, since only the comment's side is lowered. A key with nothing after it counts as no
  // header.
  comment.remove_prefix(1);
  comment = trimmed(comment);
  if (comment.size() <= key.size() || lower_case(comment.substr(0, key.size())) != key) return std::nullopt;
  return trimmed(comment.substr(key.size()));
}

// "key=VALUE" at the front of rest, when there is one; rest then starts after it.
std::optional<std::string_view> take_keyed(std::string_view& rest, std::string_view key) {
  // Works on a copy so that rest stays untouched when the key does not match; the caller can then
  // try another key or read the same field as part of the name. A bare "i=" without a value is
  // also no match and so falls to the name.
  std::string_view after = rest;
  const std::string_view field = take_field(after);
  if (field.size() <= key.size() || !same_ignoring_case(field.substr(0, key.size()), key)) return std::nullopt;
  rest = after;
  return field.substr(key.size());
}

// A number with a fixed count of decimals, never "-0.00".
std::string decimals_text(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string out = text;
  // Rounding can leave a sign on nothing: -0.001 with two decimals prints as "-0.00", which holds
  // only '-', '0' and '.', and so becomes "0.00".
  if (out.front() == '-' && out.find_first_not_of("-0.") == std::string::npos) out.erase(0, 1);
  return out;
}

// Bytes from 0x80 up belong to multi-byte UTF-8 characters; keeping them lets names in other
// scripts have a key at all.
bool is_name_char(unsigned char c) { return std::isalnum(c) || c >= 0x80; }

}  // namespace

std::optional<Band> parse_band(std::string_view text) {
  if (same_ignoring_case(text, "c")) return Band::c_band;
  if (same_ignoring_case(text, "ku")) return Band::ku_band;
  return std::nullopt;
}

// An unknown inclination counts as not inclined, and so does one exactly at the limit.
bool is_inclined(const CatalogueSatellite& satellite) {
  return satellite.inclination && *satellite.inclination > inclined_limit_deg;
}

std::string band_text(const CatalogueSatellite& satellite) {
  if (satellite.c_band && satellite.ku_band) return "C,Ku";
  if (!satellite.c_band && !satellite.ku_band) return "?";
  return satellite.c_band ? "C" : "Ku";
}

// The key for loose matching: spaces and ASCII punctuation go and letters are lowered, so "Sat
// 10-02" and "SAT 1002" both give "sat1002".
std::string name_key(std::string_view name) {
  std::string key;
  for (const char c : name) {
    if (is_name_char(static_cast<unsigned char>(c)))
      key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return key;
}

bool satellite_has_name(const CatalogueSatellite& satellite, std::string_view text) {
  const std::string key = name_key(text);
  // Text of punctuation alone has an empty key, which would otherwise equal the key of any name
  // that is also only punctuation.
  if (key.empty()) return false;
  if (name_key(satellite.name) == key) return true;
  return std::any_of(satellite.aliases.begin(), satellite.aliases.end(),
                     [&](const std::string& alias) { return name_key(alias) == key; });
}

std::string slot_text(float longitude_east) {
  std::string text;
  append_fixed(text, std::fabs(double(longitude_east)), 1);
  text += longitude_east < 0.0f ? 'W' : 'E';
  return text;
}

// Each lead byte sets how many bytes follow, its own payload bits, and the least code point that
// needs that length. Plain ASCII takes the short way out.
bool is_utf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    std::size_t follow = 0;
    unsigned long code = 0, least = 0;
    if (byte < 0x80) {
      ++i;
      continue;
    } else if ((byte & 0xE0) == 0xC0) {
      follow = 1, code = byte & 0x1F, least = 0x80;
    } else if ((byte & 0xF0) == 0xE0) {
      follow = 2, code = byte & 0x0F, least = 0x800;
    } else if ((byte & 0xF8) == 0xF0) {
      follow = 3, code = byte & 0x07, least = 0x10000;
    } else {
      return false;
    }
    // Checks that the whole sequence is there before the loop reads it: a three-byte lead with
    // only one byte after it ends here.
    if (text.size() - i <= follow) return false;
    for (std::size_t k = 1; k <= follow; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    // Refuses overlong forms, codes past the Unicode range and surrogates. C0 AF, for instance,
    // decodes to 0x2F, below the 0x80 that two bytes require.
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += follow + 1;
  }
  return true;
}

// Counts the bytes that are not continuation bytes, which is the number of code points if the text
// is valid UTF-8; read_catalogue checks that first.
std::size_t utf8_length(std::string_view text) {
  return std::size_t(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

CatalogueReading read_catalogue(std::string_view text) {
  CatalogueReading reading;
  // Left in place, the mark would stick to the first line and hide its '#' or spoil its longitude.
  if (text.substr(0, byte_order_mark.size()) == byte_order_mark) text.remove_prefix(byte_order_mark.size());
  const std::size_t nul = text.find('\0');
  if (nul != std::string_view::npos) {
    // The line number is one more than the newlines before the NUL. No satellites are returned in
    // this case, even from lines ahead of it.
    const auto line = 1 + std::count(text.begin(), text.begin() + std::ptrdiff_t(nul), '\n');
    reading.problems.push_back({int(line), "a binary file (a NUL byte), not a catalogue"});
    return reading;
  }
  std::unordered_map<std::string, int> names_seen;  // lower-case name to its line
  // Room for a name a line up to a quarter million lines (a blank file of
  // 16 MB must not claim a table of 16 million), so it seldom grows.
  const auto lines = std::size_t(std::count(text.begin(), text.end(), '\n')) + 1;
  names_seen.reserve(std::min(lines, std::size_t(1) << 18));
  bool in_header = true;
  int line_number = 0;
  while (!text.empty()) {
    ++line_number;
    const std::size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    // Without a final newline the rest of the text is the last line. A carriage return before the
    // newline stays in line and goes when it is trimmed.
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);

    auto problem = [&](std::string message) { reading.problems.push_back({line_number, std::move(message)}); };
    // Tested before the line is looked at, so the list can hold one entry more than the limit:
    // this closing message.
    if (reading.problems.size() >= catalogue_problem_limit) {
      problem("more than " + std::to_string(catalogue_problem_limit) + " bad lines: the rest is not read");
      break;
    }
    if (line.size() > catalogue_line_limit) {
      problem("line longer than " + std::to_string(catalogue_line_limit) + " bytes");
      continue;
    }
    const std::string_view content = trimmed(line);
    if (content.empty()) continue;
    if (content.front() == '#') {
      // Header keys count only above the first line that is neither blank nor a comment, even if
      // that line turns out bad. Of repeated keys the last one holds.
      if (!in_header) continue;
      if (const auto source = header_value(content, "source:")) {
        reading.source = std::string(*source);
      } else if (const auto date = header_value(content, "date:")) {
        reading.date = parse_date(*date);
      }
      continue;
    }
    in_header = false;
    if (!is_utf8(content)) {
      problem("not UTF-8");
      continue;
    }

    std::string_view rest = content;
    CatalogueSatellite satellite;
    const std::string_view longitude = take_field(rest);
    const std::optional<float> east = parse_longitude(longitude);
    // A colon is refused here whatever parse_longitude makes of it, which leaves decimal degrees
    // as the accepted form.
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
    bool good = true;
    // Takes the keyed fields in any order, the last of a repeated key winning. The first field
    // that matches no key ends the loop, and the name starts there. A bad value is still stored,
    // but good then drops the whole satellite.
    for (bool more = true; more && good;) {
      more = false;
      if (const auto value = take_keyed(rest, "i=")) {
        const std::optional<float> degrees = parse_decimal(*value);
        if (!degrees || *degrees < 0.0f || *degrees > 90.0f) {
          problem("bad inclination " + quoted("i=" + std::string(*value)) + " (i=DEG, 0 to 90)");
          good = false;
        }
        satellite.inclination = degrees;
        more = true;
      } else if (const auto number = take_keyed(rest, "n=")) {
        long parsed = 0;
        const auto [end, error] = std::from_chars(number->data(), number->data() + number->size(), parsed);
        // from_chars stops at the first non-digit, so the end must be compared to refuse "123x";
        // it also accepts a minus sign, which the lower bound catches.
        if (error != std::errc() || end != number->data() + number->size() || parsed <= 0 || parsed > 999999999) {
          problem("bad catalogue number " + quoted("n=" + std::string(*number)) + " (n=NUMBER, digits)");
          good = false;
        }
        satellite.catalogue_number = parsed;
        more = true;
      } else if (const auto drift = take_keyed(rest, "drift=")) {
        const std::optional<float> degrees = parse_decimal(*drift);
        if (!degrees || std::fabs(*degrees) > 360.0f) {
          problem("bad drift " + quoted("drift=" + std::string(*drift)) + " (drift=DEG a day, east positive)");
          good = false;
        }
        satellite.drift = degrees;
        more = true;
      }
    }
    if (!good) continue;
    std::vector<std::string_view> names;
    // Splits at each bar: "A | B" gives "A" and "B". Text without a bar, even empty text, still
    // gives one entry, so names.front() is there to read.
    for (std::string_view names_left = rest;;) {
      const std::size_t bar = names_left.find('|');
      names.push_back(trimmed(names_left.substr(0, bar)));
      if (bar == std::string_view::npos) break;
      names_left.remove_prefix(bar + 1);
    }
    if (names.front().empty()) {
      problem("no name after the band");
      continue;
    }
    // The first name is known to be filled by now, so an empty one found here must follow a bar,
    // as in "A||B" or "A|".
    const auto empty = std::find(names.begin(), names.end(), std::string_view());
    if (empty != names.end()) {
      problem("an empty name after '|'");
      continue;
    }
    const auto too_long = std::find_if(names.begin(), names.end(),
                                       [](std::string_view name) { return utf8_length(name) > catalogue_name_limit; });
    if (too_long != names.end()) {
      problem("name longer than " + std::to_string(catalogue_name_limit) + " characters");
      continue;
    }
    satellite.name = std::string(names.front());
    for (std::size_t i = 1; i < names.size(); ++i) satellite.aliases.emplace_back(names[i]);
    // Only main names are compared, and just by case: "Sat 1" and "Sat-1" may both stand, and
    // aliases may repeat. The line is entered after all other checks, so a rejected line does not
    // reserve its name.
    const auto [earlier, first] = names_seen.try_emplace(lower_case(satellite.name), line_number);
    if (!first) {
      problem("duplicate of line " + std::to_string(earlier->second) + ": " + satellite.name);
      continue;
    }
    reading.satellites.push_back(std::move(satellite));
  }
  return reading;
}

std::string catalogue_line(const CatalogueSatellite& satellite) {
  // Two decimals: an element set places a satellite closer than a slot's tenth.
  char slot[24];
  std::snprintf(slot, sizeof slot, "%7.2f%c", std::fabs(double(satellite.longitude_east)),
                satellite.longitude_east < 0.0f ? 'W' : 'E');
  std::string line = std::string(slot) + "  " + band_text(satellite);
  // Pads to column 16 so that the next fields line up: "  97.00W  C" has 11 characters and gets 5
  // spaces. The fallback of one space keeps the band apart from what follows.
  line += std::string(line.size() < 16 ? 16 - line.size() : 1, ' ');
  if (satellite.catalogue_number) line += "n=" + std::to_string(*satellite.catalogue_number) + " ";
  if (satellite.inclination) line += "i=" + decimals_text(*satellite.inclination, 2) + " ";
  if (satellite.drift) line += "drift=" + decimals_text(*satellite.drift, 3) + " ";
  line += satellite.name;
  for (const std::string& alias : satellite.aliases) line += " | " + alias;
  if (line.size() <= catalogue_line_limit) return line;
  // Too long to read back laid out so: each number in its shortest text and
  // no padding, which is never longer than the line it was read from.
  auto shortest = [](float value) {
    // Fixed notation keeps exponents out, and 64 characters hold any finite float written so. The
    // longitude is then signed degrees east, "-97" in place of "97.00W".
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr;
    return std::string(text, end);
  };
  line = shortest(satellite.longitude_east) + " " + band_text(satellite) + " ";
  if (satellite.catalogue_number) line += "n=" + std::to_string(*satellite.catalogue_number) + " ";
  if (satellite.inclination) line += "i=" + shortest(*satellite.inclination) + " ";
  if (satellite.drift) line += "drift=" + shortest(*satellite.drift) + " ";
  line += satellite.name;
  for (const std::string& alias : satellite.aliases) line += "|" + alias;
  return line;
}

std::optional<std::string> catalogue_age_notice(const std::string& source_name, const std::optional<CalendarDate>& date,
                                                const CalendarDate& today) {
  if (!date) return std::nullopt;
  // Two years on the same day of the month; 29 February ends on 1 March.
  CalendarDate limit{date->year + 2, date->month, date->day};
  // Writing the date out and parsing it again tests whether the day exists, before days_from_civil
  // is asked to count with it.
  if (!parse_date(date_text(limit))) limit = {date->year + 2, 3, 1};
  // The anniversary itself still passes: a catalogue of 15 March 2020 brings the notice from 16
  // March 2022.
  if (days_from_civil(today) <= days_from_civil(limit)) return std::nullopt;
  return "the catalogue " + source_name + " is of " + date_text(*date) +
         ", more than two years old: 'skyvane5 catalogue update FILE' brings it up to date from the element sets "
         "of geostationary objects in FILE";
}

// Goes through the table of each band and merges entries with the same name and the same longitude
// into one satellite carrying both bands. The same name at another longitude stays a separate
// satellite.
std::vector<CatalogueSatellite> catalogue_of_1990() {
  std::vector<CatalogueSatellite> satellites;
  for (const Band band : {Band::c_band, Band::ku_band}) {
    for (const SatelliteEntry& entry : catalogue_for_band(band)) {
      std::string name(trimmed(entry.report_name));
      const float east = longitude_east_from_west(entry.longitude_west);
      auto same = std::find_if(satellites.begin(), satellites.end(),
                               [&](const CatalogueSatellite& s) { return s.name == name && s.longitude_east == east; });
      if (same == satellites.end()) {
        CatalogueSatellite satellite;
        satellite.name = name;
        satellite.longitude_east = east;
        satellites.push_back(std::move(satellite));
        // push_back may move the vector's storage, so the iterator is taken afresh before the band
        // flag is set through it.
        same = satellites.end() - 1;
      }
      (band == Band::c_band ? same->c_band : same->ku_band) = true;
    }
  }
  return satellites;
}

// Filters its own copy and keeps the order. A satellite with both bands passes either filter; one
// whose band is unknown passes only "all".
std::vector<CatalogueSatellite> satellites_in_band(std::vector<CatalogueSatellite> satellites, BandFilter band) {
  std::erase_if(satellites, [band](const CatalogueSatellite& satellite) {
    return !(band == BandFilter::all || (band == BandFilter::c_band && satellite.c_band) ||
             (band == BandFilter::ku_band && satellite.ku_band));
  });
  return satellites;
}
