/*
 * Reads the sites of --sites and lays each out as the leading cells of an answer's row.
 * sites_from_options refuses clashing options, reads the file within its size limit and passes the
 * text to read_sites, with --height as the height for lines that give none. read_sites collects
 * problems and goes on to the next line, while sites_from_options turns any problem into a
 * UsageError, so its caller gets the sites of a wholly good file or none.
 */
#include "cli/site_list.h"

#include <algorithm>

#include "cli/command.h"
#include "cli/site_options.h"
#include "console/single.h"
#include "host/file_text.h"
#include "text/coordinates.h"
#include "text/shown_text.h"

namespace {

// The line break is absent because read_sites cuts at it first; the carriage return of a CR LF
// ending is dropped as a blank.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The next word of text from at, and at past it.
std::string_view next_word(std::string_view text, std::size_t& at) {
  while (at < text.size() && is_blank(text[at])) ++at;
  const std::size_t start = at;
  while (at < text.size() && !is_blank(text[at])) ++at;
  // At the end of the text this is an empty word, with at left at the text's size.
  return text.substr(start, at - start);
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

constexpr std::string_view standard_input_words[] = {"-"};

}  // namespace

const OptionSpec sites_option{
    .name = "sites",
    .kind = ValueKind::file,
    .value_name = "FILE|-",
    .choices = standard_input_words,
    .help =
        "many sites instead of --lat and --lon: a file (- for standard input) of lines \"LAT LON [HEIGHT] "
        "[NAME]\"; one table with each site's columns first",
    .expected = "a file, or - for standard input",
};

SiteReading read_sites(std::string_view text, float default_height_m) {
  SiteReading reading;
  int number = 0;
  // Reading stops at the limit, so a file of quite another kind gives 20 messages and not one for
  // each line.
  while (!text.empty() && reading.problems.size() < site_problem_limit) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++number;
    auto problem = [&](std::string message) { reading.problems.push_back({number, std::move(message)}); };
    // Measured before the comment is cut off, so a long comment counts too. A line of 4096 bytes
    // passes.
    if (line.size() > site_line_limit) {
      problem("line longer than " + std::to_string(site_line_limit) + " bytes");
      continue;
    }
    // Unlike in the catalogue format, a '#' ends the line wherever it stands: "40 -100 Dish #2"
    // has the name "Dish".
    line = trimmed(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    std::size_t at = 0;
    const std::string_view lat_text = next_word(line, at);
    const std::string_view lon_text = next_word(line, at);
    const std::optional<float> latitude = parse_latitude(lat_text);
    if (!latitude) {
      problem("bad latitude '" + echoed(lat_text) + "' (" + latitude_forms + ")");
      continue;
    }
    if (lon_text.empty()) {
      problem("no longitude after the latitude");
      continue;
    }
    const std::optional<float> longitude = parse_longitude(lon_text);
    if (!longitude) {
      problem("bad longitude '" + echoed(lon_text) + "' (" + longitude_forms + ")");
      continue;
    }
    float height = default_height_m;
    // The third word is read with a second position, and at follows only if the word is a number.
    // In "-33.9 151.2 58 Sydney office" the height is 58 and the name "Sydney office"; in "40.5N
    // 100W Home" the name still starts at "Home". A name that begins with a number loses it to the
    // height: "40 -100 7 Hills" is "Hills" at 7 m.
    std::size_t name_at = at;
    const std::string_view third = next_word(line, name_at);
    if (const std::optional<float> metres = parse_decimal(third)) {
      // The limits are those of --height, both ends allowed.
      if (*metres < height_option.low || *metres > height_option.high) {
        problem("bad height '" + echoed(third) + "' (" + expected_text(height_option) + ")");
        continue;
      }
      height = *metres;
      at = name_at;
    }
    // The name may be empty, and names are not compared, so two sites can share one.
    reading.sites.push_back({.place = {.latitude_deg = *latitude, .longitude_deg = *longitude, .height_m = height},
                             .name = std::string(trimmed(line.substr(at))),
                             .line = number});
  }
  return reading;
}

// The order has to match site_cells, since cells carry no key and belong to a column by position.
std::vector<AnswerColumn> site_columns() {
  return {{.key = "site", .heading = "SITE"},
          {.key = "site_latitude", .heading = "LAT", .decimals = 4},
          {.key = "site_longitude", .heading = "LON", .decimals = 4},
          {.key = "site_height_m", .heading = "HEIGHT", .unit = " m", .decimals = 1, .text_decimals = 0}};
}

std::vector<AnswerCell> site_cells(const NamedSite& site) {
  return {{text_value(site.name)},
          {number_value(site.place.latitude_deg), latitude_text(site.place.latitude_deg)},
          {number_value(site.place.longitude_deg), longitude_text(site.place.longitude_deg)},
          {number_value(site.place.height_m)}};
}

std::optional<std::vector<NamedSite>> sites_from_options(const ParsedOptions& parsed, const CommandIo& io) {
  const std::string* path = option_text(parsed, sites_option);
  if (path == nullptr) return std::nullopt;
  // Tested before the file is opened, so a clash is reported without waiting for standard input.
  if (has_option(parsed, lat_option) || has_option(parsed, lon_option)) {
    throw UsageError("--sites and --lat or --lon cannot be given together");
  }
  if (path->empty()) throw UsageError(bad_value(sites_option, ""));
  // Used in messages only; read_file_text is given the path as typed.
  const std::string name = *path == "-" ? "(standard input)" : *path;
  std::string reason;
  const std::optional<FileText> file = read_file_text(*path, site_file_limit, reason);
  if (!file) throw UsageError("cannot read the sites '" + name + "': " + reason);
  if (file->too_large) {
    // The shift turns bytes into whole megabytes: 16 << 20 back to 16.
    throw UsageError("the sites '" + name + "' are more than " + std::to_string(site_file_limit >> 20) + " MB");
  }
  const float default_height = to_single(number_option(parsed, height_option));
  const SiteReading reading = read_sites(file->text, default_height);
  if (!reading.problems.empty()) {
    // Each bad line is written before the throw, because the error itself carries only their
    // count.
    for (const SiteProblem& problem : reading.problems) {
      write_message(io, name + ":" + std::to_string(problem.line) + ": " + problem.message);
    }
    const std::size_t count = reading.problems.size();
    throw UsageError("the sites '" + name + "' have " + std::to_string(count) +
                     (count == 1 ? " bad line" : " bad lines") + ": nothing answered");
  }
  // A file of comments and blank lines has no problems but no sites either; thus a returned list
  // is not empty.
  if (reading.sites.empty()) throw UsageError("the sites '" + name + "' hold no site");
  return reading.sites;
}
