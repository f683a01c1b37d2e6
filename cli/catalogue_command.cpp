#include "cli/catalogue_command.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "cli/catalogue_choice.h"
#include "cli/coordinates.h"
#include "cli/element_sets.h"
#include "cli/file_text.h"
#include "cli/output.h"
#include "cli/site_options.h"
#include "console/text.h"

namespace {

constexpr OptionSpec options[] = {
    {"catalogue", true},
    {"band", true},
    {"max-inclination", true},
    {"format", true},
};

constexpr std::string_view help = R"(Usage: skyvane5 catalogue show [NAME] [OPTION]...
       skyvane5 catalogue update FILE [OPTION]...
show: the satellites of the catalogue in use, where it comes from and its
date; with NAME only the satellites of that name or of that earlier name.
update: your own catalogue ($XDG_CONFIG_HOME/skyvane/satellites.txt) written
from the element sets of geostationary objects in FILE (- for standard
input): the orbit mean-elements message (OMM) as csv, json or xml, or
two-line elements, as the public catalogues of orbits give them to download.
Each object's longitude at its epoch and its drift in degrees a day; objects
matched to the catalogue's satellites by number or by name keep their names
and bands, the others get the band "?" (listed by --band all). The previous
file is kept as satellites.txt.bak; nothing is written unless every element
set of FILE could be read.

  --catalogue FILE|1990    the catalogue to show, or whose names and bands an
                           update keeps (default: the one in use, as angles)
  --band c|ku|all          show only satellites with this band (default all)
  --max-inclination DEG    update keeps objects inclined less than DEG, 0 to
                           90 (default 5)
  --format text|csv|json   text: a table; csv: a header row and one row per
                           satellite; json: one document (default text)
  --help                   show this help

An object is geostationary with a mean motion within 0.1 of 1.0027
revolutions a day and an eccentricity below 0.01. A satellite inclined by
more than 0.5 degrees is marked inclined: a fixed dish sees it wander daily,
as angles shows.
)";

// Element sets of a whole geostationary belt fit many times in this.
constexpr std::size_t element_file_limit = std::size_t(64) << 20;

double max_inclination_option(const ParsedOptions& parsed) {
  const auto given = parsed.values.find("max-inclination");
  if (given == parsed.values.end()) return 5.0;
  const std::optional<float> degrees = parse_decimal(given->second);
  if (!degrees || *degrees <= 0.0f || *degrees > 90.0f) {
    throw UsageError(bad_value("max-inclination", given->second, "degrees, above 0 and at most 90"));
  }
  return *degrees;
}

std::string where_from(const ChosenCatalogue& catalogue, const CommandIo& io) {
  if (catalogue.source == user_catalogue_path(io)) return "your own";
  if (catalogue.source == installed_catalogue_path(io)) return "installed with the programs";
  if (catalogue.source == "built-in 1990") return "built into the programs";
  return "given by --catalogue";
}

std::string optional_fixed(const std::optional<float>& value, int decimals) {
  return value ? fixed(*value, decimals) : std::string();
}

std::string aliases_text(const CatalogueSatellite& satellite) {
  std::string text;
  for (const std::string& alias : satellite.aliases) text += (text.empty() ? "" : ", ") + alias;
  return text;
}

// The satellites as a table, csv or json, after the lines that say where they come from.
void write_satellites(const std::vector<CatalogueSatellite>& satellites, OutputFormat format,
                      const std::vector<std::pair<std::string, std::string>>& about, CommandIo& io) {
  if (format == OutputFormat::json) {
    JsonWriter json;
    json.begin_object();
    for (const auto& [key, value] : about) json.string(key, value);
    json.begin_list("satellites");
    for (const CatalogueSatellite& s : satellites) {
      json.begin_object().string("name", s.name).number("longitude", s.longitude_east, 2).string("band", band_text(s));
      s.catalogue_number ? json.raw("number", std::to_string(*s.catalogue_number)) : json.raw("number", "null");
      s.inclination ? json.number("inclination", *s.inclination, 2) : json.raw("inclination", "null");
      s.drift ? json.number("drift", *s.drift, 3) : json.raw("drift", "null");
      json.boolean("inclined", is_inclined(s));
      json.begin_list("aliases");
      for (const std::string& alias : s.aliases) json.string(std::nullopt, alias);
      json.end_list().end_object();
    }
    json.end_list().end_object();
    io.out << json.text();
    return;
  }
  if (format == OutputFormat::csv) {
    io.out << csv_row({"name", "longitude", "band", "number", "inclination", "drift", "inclined", "aliases"});
    for (const CatalogueSatellite& s : satellites) {
      io.out << csv_row({s.name, fixed(s.longitude_east, 2), band_text(s),
                         s.catalogue_number ? std::to_string(*s.catalogue_number) : "",
                         optional_fixed(s.inclination, 2), optional_fixed(s.drift, 3),
                         is_inclined(s) ? "true" : "false", aliases_text(s)});
    }
    return;
  }
  std::size_t width = 0;
  for (const auto& entry : about) width = std::max(width, entry.first.size());
  for (const auto& [key, value] : about) {
    std::string heading = key;
    heading[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(heading[0])));
    io.out << heading << std::string(width + 2 - key.size(), ' ') << value << "\n";
  }
  io.out << "\n";
  TextTable table{.headings = {"SATELLITE", "SLOT", "BAND", "NUMBER", "INCL", "DRIFT", "NOTE", "ALSO"},
                  .right_aligned = {false, true, false, true, true, true, false, false},
                  .rows = {}};
  for (const CatalogueSatellite& s : satellites) {
    // Two decimals where an element set placed the satellite, a slot's one elsewhere.
    const std::string slot = s.catalogue_number ? fixed(std::fabs(s.longitude_east), 2) +
                                                      (s.longitude_east < 0.0f ? "W" : "E")
                                                : slot_text(s.longitude_east);
    table.rows.push_back({s.name, slot, band_text(s), s.catalogue_number ? std::to_string(*s.catalogue_number) : "",
                          optional_fixed(s.inclination, 2), optional_fixed(s.drift, 3),
                          is_inclined(s) ? "inclined" : "", aliases_text(s)});
  }
  io.out << table_text(table);
}

std::vector<std::pair<std::string, std::string>> about_catalogue(const ChosenCatalogue& catalogue,
                                                                 std::size_t shown, const CommandIo& io) {
  std::vector<std::pair<std::string, std::string>> about = {
      {"catalogue", catalogue.source},
      {"from", where_from(catalogue, io)},
      {"date", catalogue.date ? date_text(*catalogue.date) : "not given"},
  };
  if (!catalogue.origin.empty()) about.emplace_back("source", catalogue.origin);
  about.emplace_back("satellites", std::to_string(shown) + " of " + std::to_string(catalogue.satellites.size()));
  return about;
}

int run_show(const ParsedOptions& parsed, CommandIo& io) {
  if (parsed.has("max-inclination")) throw UsageError("--max-inclination is for catalogue update");
  if (parsed.operands.size() > 2) throw UsageError("show takes one NAME at most: '" + parsed.operands[2] + "'");
  const OutputFormat format = output_format(parsed);
  const BandFilter band = band_filter_from_options(parsed);
  const ChosenCatalogue catalogue = choose_catalogue(parsed, io);
  tell_catalogue_age(catalogue, io);
  std::vector<CatalogueSatellite> shown = satellites_in_band(catalogue.satellites, band);
  if (parsed.operands.size() == 2) {
    const std::string& name = parsed.operands[1];
    std::erase_if(shown, [&](const CatalogueSatellite& s) { return !satellite_has_name(s, name); });
    if (shown.empty()) {
      io.err << io.program << ": no satellite named '" << name << "' in the catalogue " << catalogue.source << "\n";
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
  name = name.substr(0, catalogue_name_limit);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name.empty() ? "OBJECT " + std::to_string(set.catalogue_number) : name;
}

// The names to try for an element set: "GALAXY 27 (IA-7)" also as "GALAXY 27" and "IA-7".
std::vector<std::string> names_to_match(const std::string& name) {
  std::vector<std::string> names = {name};
  const std::size_t open = name.find('(');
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
  if (parsed.has("band")) throw UsageError("--band is for catalogue show");
  if (parsed.operands.size() != 2) {
    throw UsageError(parsed.operands.size() < 2 ? "update needs a FILE of element sets (- for standard input)"
                                                : "update takes one FILE: '" + parsed.operands[2] + "'");
  }
  const OutputFormat format = output_format(parsed);
  const double max_inclination = max_inclination_option(parsed);
  const std::string target = user_catalogue_path(io);
  if (target.empty()) {
    io.err << io.program << ": no folder for your catalogue: set HOME or XDG_CONFIG_HOME\n";
    return status_failed;
  }
  const ChosenCatalogue base = choose_catalogue(parsed, io);

  const std::string& path = parsed.operands[1];
  const std::string name = path == "-" ? standard_input_name : path;
  std::string reason;
  const std::optional<FileText> file = read_file_text(path, element_file_limit, reason);
  if (!file) {
    io.err << io.program << ": cannot read '" << name << "': " << reason << "\n";
    return status_failed;
  }
  if (file->too_large) {
    io.err << io.program << ": " << name << ":" << 1 + std::count(file->text.begin(), file->text.end(), '\n')
           << ": the file is larger than " << (element_file_limit >> 20) << " MB: nothing written\n";
    return status_failed;
  }
  const ElementReading reading = read_element_sets(file->text);
  if (!reading.problems.empty()) {
    std::size_t told = 0;
    for (const ElementProblem& problem : reading.problems) {
      if (++told > catalogue_problem_limit) {
        io.err << io.program << ": " << name << ": and " << reading.problems.size() - catalogue_problem_limit
               << " more\n";
        break;
      }
      io.err << io.program << ": " << name << ":" << problem.line << ": " << problem.message << "\n";
    }
    io.err << io.program << ": " << reading.problems.size()
           << (reading.problems.size() == 1 ? " bad element set" : " bad element sets") << " in " << name
           << ": nothing written\n";
    return status_failed;
  }

  // One set an object: the latest epoch.
  std::vector<ElementSet> kept;
  std::unordered_map<long, std::size_t> by_number;
  for (const ElementSet& set : reading.sets) {
    if (!is_geostationary(set, max_inclination)) continue;
    const auto [at, first] = by_number.try_emplace(set.catalogue_number, kept.size());
    if (first) {
      kept.push_back(set);
    } else if (set.epoch_days > kept[at->second].epoch_days) {
      kept[at->second] = set;
    }
  }
  if (kept.empty()) {
    io.err << io.program << ": no geostationary element set among the " << reading.sets.size() << " of " << name
           << ": nothing written\n";
    return status_failed;
  }

  std::unordered_map<long, std::size_t> base_numbers;
  std::unordered_map<std::string, std::size_t> base_names;
  for (std::size_t i = 0; i < base.satellites.size(); ++i) {
    const CatalogueSatellite& s = base.satellites[i];
    if (s.catalogue_number) base_numbers.try_emplace(*s.catalogue_number, i);
    base_names.try_emplace(name_key(s.name), i);
    for (const std::string& alias : s.aliases) base_names.try_emplace(name_key(alias), i);
  }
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
      if (found != base_names.end() && !used[found->second] && !name_key(candidate).empty()) match = found->second;
    }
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
      satellite.name = satellite.name.substr(0, catalogue_name_limit - 12) + " (" +
                       std::to_string(set.catalogue_number) + ")";
    }
    const GeostationaryPlace place = geostationary_place(set);
    satellite.longitude_east = float(place.longitude_east);
    satellite.catalogue_number = set.catalogue_number;
    satellite.inclination = float(set.inclination_deg);
    satellite.drift = float(place.drift_deg_per_day);
    updated.push_back({std::move(satellite), match.has_value()});
  }
  std::stable_sort(updated.begin(), updated.end(), [](const UpdatedSatellite& a, const UpdatedSatellite& b) {
    return a.satellite.longitude_east > b.satellite.longitude_east;
  });

  const CalendarDate date = civil_from_days(long(std::floor(latest)));
  const std::size_t matched =
      std::size_t(std::count_if(updated.begin(), updated.end(), [](const UpdatedSatellite& u) { return u.matched; }));
  auto one_line = [](std::string words) {
    for (char& c : words) c = static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    return words;
  };
  std::string text = "# Source: " + std::string(element_form_name(reading.form)) + " of " + one_line(name) +
                     ", names and bands from " + one_line(base.source) + "\n";
  text += "# Date: " + date_text(date) + "\n";
  text += "#\n# Written by skyvane5 catalogue update: one satellite a line, east to west, at its\n"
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
    io.err << io.program << ": the catalogue made from " << name << " does not read back (line "
           << (check.problems.empty() ? 0 : check.problems[0].line) << "): nothing written\n";
    return status_failed;
  }
  if (!write_file_atomically(target, text, reason)) {
    io.err << io.program << ": cannot write '" << target << "': " << reason << "\n";
    return status_failed;
  }
  const std::size_t left_out = std::size_t(std::count(used.begin(), used.end(), false));
  write_satellites(written, format,
                   {{"catalogue", target},
                    {"date", date_text(date)},
                    {"read", std::to_string(reading.sets.size()) + " element sets (" +
                                 element_form_name(reading.form) + ") of " + name + ", " +
                                 std::to_string(kept.size()) + " geostationary"},
                    {"satellites", std::to_string(written.size()) + ": " + std::to_string(matched) + " from " +
                                       base.source + ", " + std::to_string(written.size() - matched) +
                                       " new (band ?); " + std::to_string(left_out) + " of the " +
                                       std::to_string(base.satellites.size()) + " there had no element set"}},
                   io);
  return status_ok;
}

int run_catalogue(const ParsedOptions& parsed, CommandIo& io) {
  const std::string action = parsed.operands.empty() ? "" : parsed.operands[0];
  if (action == "show") return run_show(parsed, io);
  if (action == "update") return run_update(parsed, io);
  if (action.empty()) throw UsageError("catalogue needs show or update (see skyvane5 catalogue --help)");
  throw UsageError("unknown catalogue action '" + action + "' (show or update)");
}

}  // namespace

const Command catalogue_command{
    .name = "catalogue",
    .summary = "the satellite catalogue: show it, or update it from element sets",
    .help = help,
    .options = options,
    .run = run_catalogue,
};
