/*
 * Shows the satellite catalogue or rebuilds the user's own from a file of orbit element sets;
 * run_catalogue picks run_show or run_update by the first operand. Showing filters the chosen
 * catalogue by band and name. Updating keeps one set for each geostationary object, matches it to
 * the base catalogue by number or name, builds the new file as text, reads that text back as a
 * check and then replaces the file. Both end in write_satellites, which sends the table to io.out;
 * an update that fails returns or throws before that table is written.
 */
#include "cli/catalogue_command.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "catalogue/element_sets.h"
#include "cli/answer.h"
#include "cli/catalogue_choice.h"
#include "cli/output.h"
#include "cli/site_options.h"
#include "console/single.h"
#include "console/text.h"
#include "host/file_text.h"
#include "text/coordinates.h"
#include "text/shown_text.h"

namespace {

// The range here lets 0 through; max_inclination() refuses it afterwards, which is why expected
// says above 0.
const OptionSpec max_inclination_option{
    .name = "max-inclination",
    .kind = ValueKind::number,
    .value_name = "DEG",
    .low = 0.0,
    .high = 90.0,
    .fallback = "5",
    .help = "update keeps objects inclined less than DEG, 0 to 90",
    .expected = "degrees, above 0 and at most 90",
};

// One list serves both actions, so run_show and run_update each refuse the option that belongs to
// the other.
constexpr const OptionSpec* options[] = {&catalogue_option, &band_filter_option, &max_inclination_option,
                                         &format_option};

std::vector<std::string> action_words(std::size_t operand) {
  if (operand == 0) return {"show", "update"};
  return {};
}

// Element sets of a whole geostationary belt fit many times in this.
constexpr std::size_t element_file_limit = std::size_t(64) << 20;

// An object must be inclined less than the limit, so 0 would keep none. The fallback is 5, so a
// refused value was typed and option_text has it to quote.
double max_inclination(const ParsedOptions& parsed) {
  const double degrees = to_single(number_option(parsed, max_inclination_option));
  if (degrees <= 0.0) {
    throw UsageError(bad_value(max_inclination_option, *option_text(parsed, max_inclination_option)));
  }
  return degrees;
}

// Compares the source with the known places in turn. A file named with --catalogue that is the
// user's own path is therefore told as "your own".
std::string where_from(const ChosenCatalogue& catalogue, const CommandIo& io) {
  if (catalogue.source == user_catalogue_path(io.config_home)) return "your own";
  if (catalogue.source == installed_catalogue_path(io.data_folder)) return "installed with the programs";
  if (catalogue.source == "built-in 1990") return "built into the programs";
  return "given by --catalogue";
}

// The satellites as a table, csv or json, after the lines that say where they come from.
void write_satellites(const std::vector<CatalogueSatellite>& satellites, OutputFormat format,
                      const std::vector<std::pair<std::string, std::string>>& about, CommandIo& io) {
  // Columns hold views, so the capitalised headings need storage that lasts until answer_in
  // returns. They are all built before a view is taken: growing the vector moves its strings, and
  // a view of a short one would be left dangling.
  std::vector<std::string> headings;
  for (const auto& entry : about) {
    headings.push_back(entry.first);
    headings.back()[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(headings.back()[0])));
  }
  Answer answer{.columns = {{.key = "name", .heading = "SATELLITE"},
                            {.key = "longitude", .heading = "SLOT", .decimals = 2},
                            {.key = "band", .heading = "BAND"},
                            {.key = "number", .heading = "NUMBER"},
                            {.key = "inclination", .heading = "INCL", .decimals = 2},
                            {.key = "drift", .heading = "DRIFT", .decimals = 3},
                            {.key = "inclined", .heading = "NOTE", .yes = "inclined", .no = ""},
                            {.key = "aliases", .heading = "ALSO"}},
                .rows_key = "satellites"};
  for (std::size_t i = 0; i < about.size(); ++i) {
    answer.fields.push_back({{.key = about[i].first, .heading = headings[i]}, {text_value(about[i].second)}});
  }
  // Negative longitudes are west: -97 placed by an element set shows as "97.00W", while csv and
  // json keep the signed number.
  for (const CatalogueSatellite& s : satellites) {
    // Two decimals where an element set placed the satellite, a slot's one elsewhere.
    const std::string slot = s.catalogue_number
                                 ? fixed(std::fabs(s.longitude_east), 2) + (s.longitude_east < 0.0f ? "W" : "E")
                                 : slot_text(s.longitude_east);
    // Cells follow the order of the columns above. A satellite without a number, inclination or
    // drift gets null, not 0, which would be a real value.
    answer.rows.push_back({{text_value(s.name)},
                           {number_value(s.longitude_east), slot},
                           {text_value(band_text(s))},
                           {s.catalogue_number ? whole_value(*s.catalogue_number) : null_value()},
                           {s.inclination ? number_value(*s.inclination) : null_value()},
                           {s.drift ? number_value(*s.drift) : null_value()},
                           {truth_value(is_inclined(s))},
                           {texts_value(s.aliases)}});
  }
  io.out << answer_in(answer, format);
}

std::vector<std::pair<std::string, std::string>> about_catalogue(const ChosenCatalogue& catalogue, std::size_t shown,
                                                                 const CommandIo& io) {
  std::vector<std::pair<std::string, std::string>> about = {
      {"catalogue", catalogue.source},
      {"from", where_from(catalogue, io)},
      {"date", catalogue.date ? date_text(*catalogue.date) : "not given"},
  };
  if (!catalogue.origin.empty()) about.emplace_back("source", catalogue.origin);
  about.emplace_back("satellites", std::to_string(shown) + " of " + std::to_string(catalogue.satellites.size()));
  return about;
}

// operands[0] is the action itself, so two operands mean a NAME was given. The options are read
// before the catalogue, so a bad one is refused without loading a file.
int run_show(const ParsedOptions& parsed, CommandIo& io) {
  if (has_option(parsed, max_inclination_option)) throw UsageError("--max-inclination is for catalogue update");
  if (parsed.operands.size() > 2) {
    throw UsageError("show takes one NAME at most: '" + echoed(parsed.operands[2]) + "'");
  }
  const OutputFormat format = output_format(parsed);
  const BandFilter band = band_filter_from_options(parsed);
  const ChosenCatalogue catalogue = choose_catalogue(parsed, io);
  tell_catalogue_age(catalogue, io);
  std::vector<CatalogueSatellite> shown = satellites_in_band(catalogue.satellites, band);
  if (parsed.operands.size() == 2) {
    const std::string& name = parsed.operands[1];
    // The band filter has already run, so a satellite outside the band is not found even by its
    // exact name.
    std::erase_if(shown, [&](const CatalogueSatellite& s) { return !satellite_has_name(s, name); });
    // An unknown name fails the command; an empty band without a NAME still gives a table, with no
    // rows, and succeeds.
    if (shown.empty()) {
      write_message(io, "no satellite named '" + echoed(name) + "' in the catalogue " + catalogue.source);
      return status_failed;
    }
  }
  write_satellites(shown, format, about_catalogue(catalogue, shown.size(), io), io);
  return status_ok;
}

// An element set's name as a catalogue can hold it: UTF-8, 64 characters, no '|'.
std::string usable_name(const ElementSet& set) {
  std::string name;
  for (const char c : set.name) {
    const auto byte = static_cast<unsigned char>(c);
    name += (byte < 0x20 || byte >= 0x7f || c == '|') ? '?' : c;
  }
  // Cut first, then trimmed, so a space left at the cut goes as well.
  name = name.substr(0, catalogue_name_limit);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  // A name of spaces or nothing would be unusable; the number 12345 gives "OBJECT 12345".
  return name.empty() ? "OBJECT " + std::to_string(set.catalogue_number) : name;
}

// The names to try for an element set: "GALAXY 27 (IA-7)" also as "GALAXY 27" and "IA-7".
std::vector<std::string> names_to_match(const std::string& name) {
  std::vector<std::string> names = {name};
  const std::size_t open = name.find('(');
  // Searching from the opening parenthesis keeps close after open, so the length taken below
  // cannot underflow.
  const std::size_t close = name.find(')', open == std::string::npos ? 0 : open);
  if (open != std::string::npos && close != std::string::npos) {
    names.push_back(name.substr(0, open));
    names.push_back(name.substr(open + 1, close - open - 1));
  }
  return names;
}

struct UpdatedSatellite {
  CatalogueSatellite satellite;
  bool matched;
};

int run_update(const ParsedOptions& parsed, CommandIo& io) {
  if (has_option(parsed, band_filter_option)) throw UsageError("--band is for catalogue show");
  if (parsed.operands.size() != 2) {
    throw UsageError(parsed.operands.size() < 2 ? "update needs a FILE of element sets (- for standard input)"
                                                : "update takes one FILE: '" + echoed(parsed.operands[2]) + "'");
  }
  const std::string* catalogue_given = option_text(parsed, catalogue_option);
  // Standard input can be read through once, so the second reader would find nothing.
  if (parsed.operands[1] == "-" && catalogue_given != nullptr && *catalogue_given == "-") {
    throw UsageError("standard input cannot be both the element sets and the catalogue");
  }
  const OutputFormat format = output_format(parsed);
  const double max_inclination_deg = max_inclination(parsed);
  const std::string target = user_catalogue_path(io.config_home);
  if (target.empty()) {
    write_message(io, "no folder for your catalogue: set HOME or XDG_CONFIG_HOME");
    return status_failed;
  }
  // The base may be the very file that is replaced at the end, so it is loaded whole here.
  const ChosenCatalogue base = choose_catalogue(parsed, io);

  const std::string& path = parsed.operands[1];
  const std::string name = path == "-" ? standard_input_name : path;
  std::string reason;
  const std::optional<FileText> file = read_file_text(path, element_file_limit, reason);
  if (!file) {
    write_message(io, "cannot read '" + name + "': " + reason);
    return status_failed;
  }
  if (file->too_large) {
    write_message(io, name + ":" + std::to_string(1 + std::count(file->text.begin(), file->text.end(), '\n')) +
                          ": the file is larger than " + std::to_string(element_file_limit >> 20) +
                          " MB: nothing written");
    return status_failed;
  }
  const ElementReading reading = read_element_sets(file->text);
  if (!reading.problems.empty()) {
    // Tells at most catalogue_problem_limit problems, then one line with how many are left; the
    // total follows in either case.
    std::size_t told = 0;
    for (const ElementProblem& problem : reading.problems) {
      if (++told > catalogue_problem_limit) {
        write_message(io,
                      name + ": and " + std::to_string(reading.problems.size() - catalogue_problem_limit) + " more");
        break;
      }
      write_message(io, name + ":" + std::to_string(problem.line) + ": " + problem.message);
    }
    write_message(io, std::to_string(reading.problems.size()) +
                          (reading.problems.size() == 1 ? " bad element set" : " bad element sets") + " in " + name +
                          ": nothing written");
    return status_failed;
  }

  // One set an object: the latest epoch.
  std::vector<ElementSet> kept;
  // Maps a catalogue number to its index in kept; indices stay valid while kept grows, pointers
  // would not.
  std::unordered_map<long, std::size_t> by_number;
  for (const ElementSet& set : reading.sets) {
    if (!is_geostationary(set, max_inclination_deg)) continue;
    // kept.size() is the index the set will get if its number is new; for a known number nothing
    // is inserted and at leads to the earlier entry. Sets that fail the geostationary test are
    // gone by now, so the latest is taken among those that pass.
    const auto [at, first] = by_number.try_emplace(set.catalogue_number, kept.size());
    if (first) {
      kept.push_back(set);
    } else if (set.epoch_days > kept[at->second].epoch_days) {
      // Reached for a strictly later epoch; of two equal ones the first read stays.
      kept[at->second] = set;
    }
  }
  if (kept.empty()) {
    write_message(io, "no geostationary element set among the " + std::to_string(reading.sets.size()) + " of " + name +
                          ": nothing written");
    return status_failed;
  }

  // try_emplace leaves an existing key alone, so where two satellites share a number, name or
  // alias, the one earlier in the catalogue is found.
  std::unordered_map<long, std::size_t> base_numbers;
  std::unordered_map<std::string, std::size_t> base_names;
  for (std::size_t i = 0; i < base.satellites.size(); ++i) {
    const CatalogueSatellite& s = base.satellites[i];
    if (s.catalogue_number) base_numbers.try_emplace(*s.catalogue_number, i);
    base_names.try_emplace(name_key(s.name), i);
    for (const std::string& alias : s.aliases) base_names.try_emplace(name_key(alias), i);
  }
  // A base satellite can be claimed by one object; without this two objects could take the same
  // name and band.
  std::vector<bool> used(base.satellites.size(), false);
  std::vector<UpdatedSatellite> updated;
  std::unordered_map<std::string, int> names_taken;
  double latest = kept.front().epoch_days;
  for (const ElementSet& set : kept) {
    latest = std::max(latest, set.epoch_days);
    std::optional<std::size_t> match;
    if (const auto found = base_numbers.find(set.catalogue_number); found != base_numbers.end()) match = found->second;
    for (const std::string& candidate : names_to_match(set.name)) {
      if (match) break;
      const auto found = base_names.find(name_key(candidate));
      // A name such as "(IA-7)" yields an empty piece, and an empty key must not match.
      if (found != base_names.end() && !used[found->second] && !name_key(candidate).empty()) match = found->second;
    }
    // The number lookup did not look at used. If an earlier set has claimed that satellite by
    // name, this one is entered as new.
    if (match && used[*match]) match.reset();
    CatalogueSatellite satellite;
    if (match) {
      used[*match] = true;
      satellite = base.satellites[*match];
    } else {
      satellite.name = usable_name(set);
    }
    // Two objects of one name stay apart by their numbers.
    if (names_taken[lower_case(satellite.name)]++ > 0) {
      // The 12 leave room for " (", nine digits and ")", so the longer name stays within the
      // limit.
      satellite.name =
          satellite.name.substr(0, catalogue_name_limit - 12) + " (" + std::to_string(set.catalogue_number) + ")";
    }
    const GeostationaryPlace place = geostationary_place(set);
    satellite.longitude_east = float(place.longitude_east);
    satellite.catalogue_number = set.catalogue_number;
    satellite.inclination = float(set.inclination_deg);
    satellite.drift = float(place.drift_deg_per_day);
    updated.push_back({std::move(satellite), match.has_value()});
  }
  // Descending longitude is east to west: 19.2 comes before -97. Equal longitudes keep the order
  // of the element sets.
  std::stable_sort(updated.begin(), updated.end(), [](const UpdatedSatellite& a, const UpdatedSatellite& b) {
    return a.satellite.longitude_east > b.satellite.longitude_east;
  });

  // The date is that of the newest set kept; floor drops the time of day.
  const CalendarDate date = civil_from_days(long(std::floor(latest)));
  const std::size_t matched =
      std::size_t(std::count_if(updated.begin(), updated.end(), [](const UpdatedSatellite& u) { return u.matched; }));
  // A line break in a file name would end the comment line and leave the rest to be read as
  // catalogue data.
  auto one_line = [](std::string words) {
    for (char& c : words) c = static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    return words;
  };
  std::string text = "# Source: " + std::string(element_form_name(reading.form)) + " of " + one_line(name) +
                     ", names and bands from " + one_line(base.source) + "\n";
  text += "# Date: " + date_text(date) + "\n";
  text +=
      "#\n# Written by skyvane5 catalogue update: one satellite a line, east to west, at its\n"
      "# longitude on the epoch of its element set; n= its catalogue number, i= its\n"
      "# inclination, drift= its drift in degrees a day (east positive); band ? where\n"
      "# the catalogue did not know the object. The previous file is satellites.txt.bak.\n";
  std::vector<CatalogueSatellite> written;
  for (const UpdatedSatellite& u : updated) {
    text += catalogue_line(u.satellite) + "\n";
    written.push_back(u.satellite);
  }
  // What is written must read back as it is; a fault here is the program's, and nothing is replaced.
  const CatalogueReading check = read_catalogue(text);
  if (!check.problems.empty() || check.satellites.size() != written.size()) {
    write_message(io, "the catalogue made from " + name + " does not read back (line " +
                          std::to_string(check.problems.empty() ? 0 : check.problems[0].line) + "): nothing written");
    return status_failed;
  }
  if (!write_file_atomically(target, text, reason)) {
    write_message(io, "cannot write '" + target + "': " + reason);
    return status_failed;
  }
  // Base satellites no object claimed are not carried over: the new file holds just what the
  // element sets gave.
  const std::size_t left_out = std::size_t(std::count(used.begin(), used.end(), false));
  // Written after the file is in place, so a failed update prints no table. New is written less
  // matched: 80 written with 75 matched gives 5.
  write_satellites(
      written, format,
      {{"catalogue", target},
       {"date", date_text(date)},
       {"read", std::to_string(reading.sets.size()) + " element sets (" + element_form_name(reading.form) + ") of " +
                    name + ", " + std::to_string(kept.size()) + " geostationary"},
       {"satellites", std::to_string(written.size()) + ": " + std::to_string(matched) + " from " + base.source + ", " +
                          std::to_string(written.size() - matched) + " new (band ?); " + std::to_string(left_out) +
                          " of the " + std::to_string(base.satellites.size()) + " there had no element set"}},
      io);
  return status_ok;
}

int run_catalogue(const ParsedOptions& parsed, CommandIo& io) {
  const std::string action = parsed.operands.empty() ? "" : parsed.operands[0];
  if (action == "show") return run_show(parsed, io);
  if (action == "update") return run_update(parsed, io);
  if (action.empty()) throw UsageError("catalogue needs show or update (see skyvane5 catalogue --help)");
  throw UsageError("unknown catalogue action '" + echoed(action) + "' (show or update)");
}

}  // namespace

// The synopsis holds two usages; the second repeats the program name because it starts a line of
// its own.
const Command catalogue_command{
    .name = "catalogue",
    .synopsis = "show [NAME] [OPTION]...\n       skyvane5 catalogue update FILE [OPTION]...",
    .summary = "the satellite catalogue: show it, or update it from element sets",
    .description =
        "show: the satellites of the catalogue in use, where it comes from and its\n"
        "date; with NAME only the satellites of that name or of that earlier name.\n"
        "update: your own catalogue ($XDG_CONFIG_HOME/skyvane/satellites.txt) written\n"
        "from the element sets of geostationary objects in FILE (- for standard\n"
        "input): the orbit mean-elements message (OMM) as csv, json or xml, or\n"
        "two-line elements, as the public catalogues of orbits give them to download.\n"
        "Each object's longitude at its epoch and its drift in degrees a day; objects\n"
        "matched to the catalogue's satellites by number or by name keep their names\n"
        "and bands, the others get the band \"?\" (listed by --band all). The previous\n"
        "file is kept as satellites.txt.bak; nothing is written unless every element\n"
        "set of FILE could be read.",
    .options = options,
    .notes =
        "An object is geostationary with a mean motion within 0.1 of 1.0027\n"
        "revolutions a day and an eccentricity below 0.01. A satellite inclined by\n"
        "more than 0.5 degrees is marked inclined: a fixed dish sees it wander daily,\n"
        "as angles shows.\n",
    .operand_words = action_words,
    .run = run_catalogue,
};
