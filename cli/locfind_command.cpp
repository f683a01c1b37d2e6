/*
 * Answers a query for places by state without the full-screen program. The first operand picks a
 * row of the viewer table, whose file is read from the data folder. That text is then either shown
 * whole or split into rows, filtered by the second operand and laid out as an answer in the chosen
 * format. Mistakes in the operands are thrown as UsageError, while an unreadable file or a place
 * that matches nothing is written as a message and returns status_failed.
 */
#include "cli/locfind_command.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "cli/answer.h"
#include "cli/command.h"
#include "cli/output.h"
#include "console/text.h"
#include "console/version.h"
#include "host/file_text.h"
#include "locfind/place_match.h"
#include "locfind/state_choices.h"
#include "locfind/state_file.h"
#include "text/shown_text.h"

namespace {

// The constants at the end of this file take this table, so a further option needs its row's
// address here before run_places can read it.
constexpr const OptionSpec* options[] = {&format_option};

// The largest state file read; the largest one shipped is well under 1 MB.
constexpr std::size_t state_file_limit = std::size_t(16) << 20;

struct State {
  std::string name;  // as the state list shows it
  std::string file;  // "LL-CO"
};

// By code or by name, as the full-screen program's found places take it.
std::optional<State> find_state(std::string_view typed) {
  // The number counts from 1 and 0 means no match, so the zero test has to come before the
  // subtraction that makes it an index.
  const int number = locfind::find_state_number(typed);
  if (number == 0) return std::nullopt;
  const locfind::ViewerChoice& choice = locfind::viewer_command[static_cast<std::size_t>(number - 1)];
  return State{std::string(choice.state), std::string(locfind::state_file_name(choice.command))};
}

// Degrees are padded with blanks to degree_width and minutes and seconds with zeros, so that a
// column lines up: {9, 5, 3} with 'N' and width 2 gives " 9 05 03 N".
std::string dms_text(const int (&dms)[3], char side, int degree_width) {
  char text[32];
  std::snprintf(text, sizeof text, "%*d %02d %02d %c", degree_width, dms[0], dms[1], dms[2], side);
  return text;
}

int run_places(const ParsedOptions& parsed, CommandIo& io) {
  const OutputFormat format = output_format(parsed);
  if (parsed.operands.empty()) throw UsageError("missing STATE (a two-letter code such as CO, or a name)");
  // Two operands are allowed, so index 2 is the first one too many and the one to name.
  if (parsed.operands.size() > 2) throw UsageError("unexpected argument '" + echoed(parsed.operands[2]) + "'");
  const std::optional<State> state = find_state(parsed.operands[0]);
  if (!state) {
    throw UsageError("unknown state '" + echoed(parsed.operands[0]) + "' (a two-letter code such as CO, or a name)");
  }
  const std::string path = io.data_folder + "/locfind/" + state->file;
  std::string reason;
  std::optional<FileText> file = read_file_text(path, state_file_limit, reason);
  // A file over the limit still comes back as a value, only marked too_large, so the reason is
  // filled in here. The shift turns the limit back into megabytes: 16 << 20 gives "16 MB".
  if (file && file->too_large) reason = "larger than " + std::to_string(state_file_limit >> 20) + " MB";
  if (!file || file->too_large) {
    write_message(io, "cannot read the state file '" + path + "': " + reason);
    return status_failed;
  }
  const std::string& text = file->text;
  const bool wanted_place = parsed.operands.size() == 2;
  // The plain listing of a state skips the row parser and goes out as the file's own text. The
  // other formats need separate fields, so they go on to the rows below even when no place is
  // given.
  if (!wanted_place && format == OutputFormat::text) {
    io.out << shown_text(text, "\t\r\n");
    return status_ok;
  }
  std::vector<locfind::PlaceRow> found;
  locfind::PlaceSearch search = locfind::place_search(wanted_place ? parsed.operands[1] : "");
  locfind::PlaceRow place{};
  // The loop has no step of its own: next_place_row has to move at forward and fill place, and its
  // false ends the loop. Without a wanted place the name test is skipped and each row is kept.
  for (std::size_t at = 0; locfind::next_place_row(text, at, place);) {
    if (!wanted_place || locfind::place_name_holds(search, place.name)) found.push_back(place);
  }
  if (found.empty()) {
    write_message(io, "no place in " + state->name + " matches '" + echoed(parsed.operands[1]) + "'");
    return status_failed;
  }
  // Each position is given twice, in degrees, minutes and seconds and in decimal degrees. The
  // cells pushed below must keep the order of these six columns.
  Answer answer{.columns = {{.key = "name", .heading = "PLACE"},
                            {.key = "", .heading = "LATITUDE"},
                            {.key = "", .heading = "LONGITUDE"},
                            {.key = "latitude", .heading = "LAT", .decimals = 4},
                            {.key = "longitude", .heading = "LON", .decimals = 4},
                            {.key = "county", .heading = "COUNTY"}}};
  for (const locfind::PlaceRow& row : found) {
    // Latitudes need two digits of degrees and longitudes three, hence the different widths.
    answer.rows.push_back({{text_value(row.name)},
                           {text_value(dms_text(row.latitude, row.latitude_side, 2))},
                           {text_value(dms_text(row.longitude, row.longitude_side, 3))},
                           {number_value(locfind::latitude_degrees(row))},
                           {number_value(locfind::longitude_degrees(row))},
                           {text_value(row.county)}});
  }
  io.out << answer_in(answer, format);
  return status_ok;
}

// The states by code and by name, for the completion of STATE. A name's
// blanks are escaped, as bash inserts the word as it is.
std::vector<std::string> state_words(std::size_t operand) {
  std::vector<std::string> words;
  // Operands count from 0 here, and only the first one is a state; a place gets no suggestions.
  if (operand != 0) return words;
  for (const locfind::ViewerChoice& choice : locfind::viewer_command) {
    // Drops the first three characters of the file's name, so "LL-CO" leaves "CO". A name shorter
    // than that would make substr throw.
    words.push_back(std::string(locfind::state_file_name(choice.command)).substr(3));
  }
  // Sorted before the names are added, so the codes come first in alphabetical order and the names
  // follow in the table's order.
  std::sort(words.begin(), words.end());
  for (const locfind::ViewerChoice& choice : locfind::viewer_command) {
    std::string name;
    for (const char c : std::string_view(choice.state)) name += c == ' ' ? std::string("\\ ") : std::string(1, c);
    words.push_back(name);
  }
  return words;
}

const Command locfind_command{
    .name = "",
    .synopsis = "[STATE [PLACE]] [OPTION]...",
    .summary = "",
    .description =
        "Without arguments: the full-screen program. With a state, that state's file\n"
        "of places with their latitude and longitude; with a place too, the places\n"
        "whose names hold it, whatever the case, accents, punctuation or common\n"
        "abbreviations (\"st louis\" and \"Saint Louis\" find \"St. Louis\").\n\n"
        "  STATE                   a state by its two-letter code (CO) or its name\n"
        "                          (Colorado, \"New York\"), any case\n"
        "  PLACE                   a part of a place's name: springs, \"fort col\"",
    .options = options,
    .notes =
        "Latitudes are north positive, longitudes east positive (the places of the\n"
        "United States have negative longitudes), in decimal degrees.\n",
    .operand_words = state_words,
    .run = run_places,
};

}  // namespace

// A const at namespace scope is private to its source file by default; the extern declaration in
// the included header is what lets others link to this one.
const Program locfind_program{.name = "locfind", .version = skyvane_version, .own = &locfind_command};

int run_locfind_command_line(std::span<char* const> args, CommandIo& io) {
  return run_program(locfind_program, args, io);
}
