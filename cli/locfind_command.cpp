#include "cli/locfind_command.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "cli/output.h"
#include "console/text.h"
#include "console/version.h"
#include "locfind/place_match.h"
#include "locfind/state_choices.h"
#include "locfind/state_file.h"

namespace {

constexpr OptionSpec options[] = {{"format", true}, {"version", false}};

constexpr std::string_view help = R"(Usage: locfind [STATE [PLACE]] [OPTION]...
Without arguments: the full-screen program. With a state, that state's file
of places with their latitude and longitude; with a place too, the places
whose names hold it, whatever the case, accents, punctuation or common
abbreviations ("st louis" and "Saint Louis" find "St. Louis").

  STATE                   a state by its two-letter code (CO) or its name
                          (Colorado, "New York"), any case
  PLACE                   a part of a place's name: springs, "fort col"
  --format text|csv|json  text: the state's file as it is, or a table of the
                          places found; csv: a header row and one row a place;
                          json: a list of places (default text)
  --help                  show this help
  --version               show the version

Latitudes are north positive, longitudes east positive (the places of the
United States have negative longitudes), in decimal degrees.
)";

struct State {
  std::string name;  // as the state list shows it
  std::string file;  // "LL-CO"
};

// By code or by name, as the full-screen program's found places take it.
std::optional<State> find_state(std::string_view typed) {
  const int number = locfind::find_state_number(typed);
  if (number == 0) return std::nullopt;
  const locfind::ViewerChoice& choice = locfind::viewer_command[static_cast<std::size_t>(number - 1)];
  return State{std::string(choice.state), std::string(locfind::state_file_name(choice.command))};
}

std::string dms_text(const int (&dms)[3], char side, int degree_width) {
  char text[32];
  std::snprintf(text, sizeof text, "%*d %02d %02d %c", degree_width, dms[0], dms[1], dms[2], side);
  return text;
}

int run_places(const ParsedOptions& parsed, CommandIo& io) {
  const OutputFormat format = output_format(parsed);
  if (parsed.operands.empty()) throw UsageError("missing STATE (a two-letter code such as CO, or a name)");
  if (parsed.operands.size() > 2) throw UsageError("unexpected argument '" + parsed.operands[2] + "'");
  const std::optional<State> state = find_state(parsed.operands[0]);
  if (!state) {
    throw UsageError("unknown state '" + parsed.operands[0] + "' (a two-letter code such as CO, or a name)");
  }
  const std::string path = io.data_folder + "/locfind/" + state->file;
  std::ifstream file(path, std::ios::binary);
  std::ostringstream read;
  if (file) read << file.rdbuf();
  if (!file || file.bad()) {
    io.err << io.program << ": cannot read the state file '" << path << "': " << std::strerror(errno) << "\n";
    return status_failed;
  }
  const std::string text = read.str();
  const bool wanted_place = parsed.operands.size() == 2;
  if (!wanted_place && format == OutputFormat::text) {
    io.out << text;
    return status_ok;
  }
  std::vector<locfind::PlaceRow> found;
  locfind::PlaceSearch search = locfind::place_search(wanted_place ? parsed.operands[1] : "");
  for (locfind::PlaceRow& row : locfind::read_place_rows(text)) {
    if (!wanted_place || locfind::place_name_holds(search, row.name)) found.push_back(std::move(row));
  }
  if (found.empty()) {
    io.err << io.program << ": no place in " << state->name << " matches '" << parsed.operands[1] << "'\n";
    return status_failed;
  }
  if (format == OutputFormat::json) {
    JsonWriter json;
    json.begin_list();
    for (const locfind::PlaceRow& row : found) {
      json.begin_object()
          .string("name", row.name)
          .number("latitude", locfind::latitude_degrees(row), 4)
          .number("longitude", locfind::longitude_degrees(row), 4)
          .string("county", row.county)
          .end_object();
    }
    io.out << json.end_list().text();
  } else if (format == OutputFormat::csv) {
    io.out << csv_row({"name", "latitude", "longitude", "county"});
    for (const locfind::PlaceRow& row : found) {
      io.out << csv_row(
          {row.name, fixed(locfind::latitude_degrees(row), 4), fixed(locfind::longitude_degrees(row), 4), row.county});
    }
  } else {
    TextTable table{.headings = {"PLACE", "LATITUDE", "LONGITUDE", "LAT", "LON", "COUNTY"},
                    .right_aligned = {false, false, false, true, true, false},
                    .rows = {}};
    for (const locfind::PlaceRow& row : found) {
      table.rows.push_back({row.name, dms_text(row.latitude, row.latitude_side, 2),
                            dms_text(row.longitude, row.longitude_side, 3), fixed(locfind::latitude_degrees(row), 4),
                            fixed(locfind::longitude_degrees(row), 4), row.county});
    }
    io.out << table_text(table);
  }
  return status_ok;
}

}  // namespace

int run_locfind_command_line(std::span<char* const> args, CommandIo& io) {
  try {
    const ParsedOptions parsed = parse_options(args, options);
    if (parsed.has("help")) {
      io.out << help;
      return status_ok;
    }
    if (parsed.has("version")) {
      io.out << "locfind " << skyvane_version << "\n";
      return status_ok;
    }
    return run_places(parsed, io);
  } catch (const UsageError& error) {
    io.err << io.program << ": " << error.what() << "\n";
    return status_bad_usage;
  }
}
