/*
 * Answers the sun-outage command: run_sun_outage turns the parsed options into a site, a satellite
 * longitude, a year and an angular limit, has the outages found, and lays them out as one Answer
 * that answer_in renders in the chosen format. The option tables at the top say what the command
 * line accepts, and sun_outage_command ties them to the function. Columns and row cells are built
 * separately but must agree in number and order, with or without the local times. Nothing is
 * written to io.out until the whole answer is ready.
 */
#include "cli/sun_outage_command.h"

#include "catalogue/satellite_list.h"
#include "cli/answer.h"
#include "cli/output.h"
#include "cli/site_options.h"
#include "console/single.h"
#include "pointing/sun_outage.h"

namespace {

// No low or high is set here; run_sun_outage parses the text itself and raises the UsageError for
// a bad longitude.
const OptionSpec satellite_option{
    .name = "satellite",
    .kind = ValueKind::angle,
    .value_name = "LON",
    .required = true,
    .help = "the satellite's orbital longitude: 97W, -97, 19.2E",
    .expected = "its longitude: 97W, -97, 19.2E",
};

// The span of the solar formulas.
const OptionSpec year_option{
    .name = "year",
    .kind = ValueKind::whole,
    .value_name = "YYYY",
    .low = 1950,
    .high = 2050,
    .help = "the year, 1950 to 2050 (default this year)",
};

const OptionSpec dish_diameter_option{
    .name = "dish-diameter",
    .kind = ValueKind::number,
    .value_name = "M",
    .low = 0.3,
    .high = 30.0,
    .unit = "metres",
    .fallback = "1.2",
    .help = "the dish's diameter in metres, 0.3 to 30",
};

// Runs parallel to band_frequencies: the index of the chosen word picks the frequency, so both
// arrays must keep the same order and length.
constexpr std::string_view band_words[] = {"c", "ku"};
constexpr float band_frequencies[] = {c_band_ghz, ku_band_ghz};

const OptionSpec band_option{
    .name = "band",
    .kind = ValueKind::choice,
    .choices = band_words,
    .fallback = "ku",
    .help = "c: 4 GHz, ku: 12 GHz",
};

const OptionSpec local_option{
    .name = "local",
    .help = "also the local times, in the zone of TZ (or the machine's)",
};

// Reaches the command through its options member, so an option that run_sun_outage reads needs its
// entry here.
constexpr const OptionSpec* options[] = {&lat_option,       &lon_option,   &height_option,
                                         &satellite_option, &year_option,  &dish_diameter_option,
                                         &band_option,      &local_option, &format_option};

// The moments of an outage on the local clock; the UTC offset of each.
struct LocalMoments {
  // Negative where the local clock is behind UTC, for example -300 for five hours.
  int start_offset, closest_offset, end_offset;  // minutes ahead of UTC
};

// Each moment gets its own offset, because the clock may change between the start and the end of
// an outage. Without a local_offset function, or when it has no answer, the offset is 0 and the
// local time equals UTC.
LocalMoments local_moments(const SunOutage& outage, const CommandIo& io) {
  auto offset = [&](long minute) {
    const std::optional<int> known = io.local_offset ? io.local_offset(minute) : std::nullopt;
    return known ? *known : 0;
  };
  return {offset(outage.start_minute), offset(outage.closest_minute), offset(outage.end_minute)};
}

// The minute is shifted before it is formatted, so the date follows too: 23:30 UTC with offset 120
// reads 01:30 on the next day.
std::string local_text(long utc_minute, int offset) {
  return date_time_text(utc_minute + offset) + " " + utc_offset_text(offset);
}

int run_sun_outage(const ParsedOptions& parsed, CommandIo& io) {
  no_operands(parsed);
  const OutputFormat format = output_format(parsed);
  const GeodeticPlace site = site_from_options(parsed);
  const std::string& satellite_text = required_text(parsed, satellite_option);
  const std::optional<float> satellite = parse_longitude(satellite_text);
  // A longitude containing a colon is refused even when parse_longitude gives a value for it.
  if (!satellite || satellite_text.find(':') != std::string::npos) {
    throw UsageError(bad_value(satellite_option, satellite_text));
  }
  // The default year comes from io.today rather than from the clock, so whoever fills the
  // CommandIo decides what this year is.
  const int year = has_option(parsed, year_option) ? whole_option(parsed, year_option) : io.today.year;
  const float diameter = to_single(number_option(parsed, dish_diameter_option));
  // choice_option serves as an index into band_words; the fallback "ku" gives 1 and so
  // ku_band_ghz.
  const float frequency = band_frequencies[choice_option(parsed, band_option)];
  const float limit = sun_outage_limit(diameter, frequency);
  // Used for the heading and for the empty note, which tells a satellite at or below the horizon
  // from a year without outages.
  const DishPointing pointing = point_dish(site, *satellite);
  const std::vector<SunOutage> outages = find_sun_outages(site, *satellite, year, limit);
  const bool local = has_option(parsed, local_option);

  // The text shows the UTC moments in one table and, with --local, the local ones in a second.
  Answer answer{
      .fields = {{{.key = "", .heading = "Satellite"},
                  {text_value(""), slot_text(*satellite) + ", elevation " + fixed(pointing.elevation, 2) +
                                       "\u00b0, azimuth " + fixed(pointing.azimuth_true, 2) + "\u00b0"}},
                 {{.key = "", .heading = "Site"},
                  {text_value(""), latitude_text(site.latitude_deg) + ", " + longitude_text(site.longitude_deg)}},
                 {{.key = "", .heading = "Dish"},
                  {text_value(""), fixed(diameter, 2) + " m, " + (frequency == c_band_ghz ? "C" : "Ku") + " band (" +
                                       fixed(frequency, 0) + " GHz): the Sun within " + fixed(limit, 2) + "\u00b0"}}},
      .columns = {{.key = "utc_start", .heading = "START"},
                  {.key = "utc_closest", .heading = "CLOSEST"},
                  {.key = "utc_end", .heading = "END"}},
      .rows = {},
      .label_width = 13,
      .empty_note = pointing.elevation <= 0.0f ? "The satellite is below the horizon: no sun outages."
                                               : "No sun outages in " + std::to_string(year) + ".",
      .table_notes = {"Times are UTC.", "Local times, with their offset from UTC."},
  };
  // These go in after the three UTC columns and before the separation, the order in which the row
  // cells follow. text_table = 1 puts them in the second text table, whose note is the second of
  // table_notes.
  if (local) {
    answer.columns.insert(answer.columns.end(), {{.key = "local_start", .heading = "LOCAL START", .text_table = 1},
                                                 {.key = "local_closest", .heading = "LOCAL CLOSEST", .text_table = 1},
                                                 {.key = "local_end", .heading = "LOCAL END", .text_table = 1}});
  }
  // Added only now so that it stays last whether or not the local columns are there.
  answer.columns.push_back({.key = "min_separation", .heading = "MIN SEP", .unit = "\u00b0", .decimals = 2});
  for (const SunOutage& outage : outages) {
    std::vector<AnswerCell> row;
    // Each time cell carries two forms, the ISO 8601 value and the date and time for reading.
    for (const long minute : {outage.start_minute, outage.closest_minute, outage.end_minute}) {
      row.push_back({text_value(iso_time_text(minute)), date_time_text(minute)});
    }
    if (local) {
      const LocalMoments clock = local_moments(outage, io);
      const std::pair<long, int> moments[] = {{outage.start_minute, clock.start_offset},
                                              {outage.closest_minute, clock.closest_offset},
                                              {outage.end_minute, clock.end_offset}};
      // The minute stays in UTC here; iso_time_text and local_text are both handed the offset, so
      // it must not be added beforehand.
      for (const auto& [minute, offset] : moments) {
        row.push_back({text_value(iso_time_text(minute, offset)), local_text(minute, offset)});
      }
    }
    // The seventh cell with local times, the fourth without, matching the column pushed last.
    row.push_back({number_value(outage.min_separation)});
    answer.rows.push_back(std::move(row));
  }
  io.out << answer_in(answer, format);
  return status_ok;
}

}  // namespace

const Command sun_outage_command{
    .name = "sun-outage",
    .synopsis = "--lat LAT --lon LON --satellite LON [OPTION]...",
    .summary = "the UTC times the Sun passes behind a satellite",
    .description =
        "The outages of a year, around the equinoxes, when the Sun passes behind a\n"
        "satellite as seen from a site: the first and last minute (UTC) with the Sun\n"
        "within the limit, the minute it is closest and its least separation, each\n"
        "with its date (an outage may run across midnight). The limit is half the\n"
        "dish's beamwidth, 70 wavelengths over the diameter degrees, plus the Sun's\n"
        "radius of 0.25 degrees.",
    .options = options,
    .notes =
        "csv has a header row and one row an outage, json a list of outages; their\n"
        "times are ISO 8601 (2026-09-14T23:55Z).\n",
    .run = run_sun_outage,
};
