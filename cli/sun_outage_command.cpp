#include "cli/sun_outage_command.h"

#include "cli/output.h"
#include "cli/satellite_list.h"
#include "cli/site_options.h"
#include "pointing/sun_outage.h"

namespace {

constexpr OptionSpec options[] = {
    {"lat", true},           {"lon", true},  {"height", true}, {"satellite", true}, {"year", true},
    {"dish-diameter", true}, {"band", true}, {"format", true}, {"local", false},
};

constexpr float default_diameter_m = 1.2f;
constexpr int first_year = 1950;  // the span of the solar formulas
constexpr int last_year = 2050;

constexpr std::string_view help = R"(Usage: skyvane5 sun-outage --lat LAT --lon LON --satellite LON [OPTION]...
The outages of a year, around the equinoxes, when the Sun passes behind a
satellite as seen from a site: the first and last minute (UTC) with the Sun
within the limit, the minute it is closest and its least separation, each
with its date (an outage may run across midnight). The limit is half the
dish's beamwidth, 70 wavelengths over the diameter degrees, plus the Sun's
radius of 0.25 degrees.

  --lat LAT               latitude, north positive: 40.5, -33.9, 40.5N, 40:30:15N
  --lon LON               longitude, east positive: -100.25, 100.25W, 100:15W
  --height M              height above the WGS-84 ellipsoid in metres (default 0)
  --satellite LON         the satellite's orbital longitude: 97W, -97, 19.2E
  --year YYYY             the year, 1950 to 2050 (default this year)
  --dish-diameter M       the dish's diameter in metres, 0.3 to 30 (default 1.2)
  --band c|ku             c: 4 GHz, ku: 12 GHz (default ku)
  --local                 also the local times, in the zone of TZ (or the
                          machine's)
  --format text|csv|json  text: a table; csv: a header row and one row an
                          outage; json: a list of outages (default text);
                          times in ISO 8601 (2026-09-14T23:55Z)
  --help                  show this help
)";

// The moments of an outage on the local clock; the UTC offset of each.
struct LocalMoments {
  int start_offset, closest_offset, end_offset;  // minutes ahead of UTC
};

LocalMoments local_moments(const SunOutage& outage, const CommandIo& io) {
  auto offset = [&](long minute) {
    const std::optional<int> known = io.local_offset ? io.local_offset(minute) : std::nullopt;
    return known ? *known : 0;
  };
  return {offset(outage.start_minute), offset(outage.closest_minute), offset(outage.end_minute)};
}

std::string local_text(long utc_minute, int offset) {
  return date_time_text(utc_minute + offset) + " " + utc_offset_text(offset);
}

int run_sun_outage(const ParsedOptions& parsed, CommandIo& io) {
  no_operands(parsed);
  const OutputFormat format = output_format(parsed);
  const GeodeticPlace site = site_from_options(parsed);
  const std::string& satellite_text = required_option(parsed, "satellite");
  const std::optional<float> satellite = parse_longitude(satellite_text);
  if (!satellite || satellite_text.find(':') != std::string::npos) {
    throw UsageError(bad_value("satellite", satellite_text, "its longitude: 97W, -97, 19.2E"));
  }
  int year = io.today.year;
  if (parsed.has("year")) {
    const std::string& text = parsed.values.at("year");
    const std::optional<float> value = parse_decimal(text);
    if (text.size() != 4 || !value || *value < first_year || *value > last_year || *value != int(*value)) {
      throw UsageError(bad_value("year", text, "1950 to 2050"));
    }
    year = int(*value);
  }
  const float diameter = number_option(parsed, "dish-diameter", default_diameter_m, 0.3f, 30.0f, "metres, 0.3 to 30");
  float frequency = ku_band_ghz;
  if (parsed.has("band")) {
    const std::optional<Band> band = parse_band(parsed.values.at("band"));
    if (!band) throw UsageError(bad_value("band", parsed.values.at("band"), "c or ku"));
    if (*band == Band::c_band) frequency = c_band_ghz;
  }
  const float limit = sun_outage_limit(diameter, frequency);
  const DishPointing pointing = point_dish(site, *satellite);
  const std::vector<SunOutage> outages = find_sun_outages(site, *satellite, year, limit);
  const bool local = parsed.has("local");

  if (format == OutputFormat::json) {
    JsonWriter json;
    json.begin_list();
    for (const SunOutage& outage : outages) {
      json.begin_object()
          .string("utc_start", iso_time_text(outage.start_minute))
          .string("utc_closest", iso_time_text(outage.closest_minute))
          .string("utc_end", iso_time_text(outage.end_minute));
      if (local) {
        const LocalMoments clock = local_moments(outage, io);
        json.string("local_start", iso_time_text(outage.start_minute, clock.start_offset))
            .string("local_closest", iso_time_text(outage.closest_minute, clock.closest_offset))
            .string("local_end", iso_time_text(outage.end_minute, clock.end_offset));
      }
      json.number("min_separation", outage.min_separation, 2).end_object();
    }
    json.end_list();
    io.out << json.text();
  } else if (format == OutputFormat::csv) {
    std::vector<std::string> header{"utc_start", "utc_closest", "utc_end"};
    if (local) header.insert(header.end(), {"local_start", "local_closest", "local_end"});
    header.push_back("min_separation");
    io.out << csv_row(header);
    for (const SunOutage& outage : outages) {
      std::vector<std::string> row{iso_time_text(outage.start_minute), iso_time_text(outage.closest_minute),
                                   iso_time_text(outage.end_minute)};
      if (local) {
        const LocalMoments clock = local_moments(outage, io);
        row.insert(row.end(), {iso_time_text(outage.start_minute, clock.start_offset),
                               iso_time_text(outage.closest_minute, clock.closest_offset),
                               iso_time_text(outage.end_minute, clock.end_offset)});
      }
      row.push_back(fixed(outage.min_separation, 2));
      io.out << csv_row(row);
    }
  } else {
    io.out << "Satellite    " << slot_text(*satellite) << ", elevation " << fixed(pointing.elevation, 2)
           << "\u00b0, azimuth " << fixed(pointing.azimuth_true, 2) << "\u00b0\n"
           << "Site         " << latitude_text(site.latitude_deg) << ", " << longitude_text(site.longitude_deg) << "\n"
           << "Dish         " << fixed(diameter, 2) << " m, " << (frequency == c_band_ghz ? "C" : "Ku") << " band ("
           << fixed(frequency, 0) << " GHz): the Sun within " << fixed(limit, 2) << "\u00b0\n";
    if (pointing.elevation <= 0.0f) {
      io.out << "\nThe satellite is below the horizon: no sun outages.\n";
    } else if (outages.empty()) {
      io.out << "\nNo sun outages in " << year << ".\n";
    } else {
      io.out << "\n";
      TextTable table{
          .headings = {"START", "CLOSEST", "END", "MIN SEP"}, .right_aligned = {false, false, false, true}, .rows = {}};
      for (const SunOutage& outage : outages) {
        table.rows.push_back({date_time_text(outage.start_minute), date_time_text(outage.closest_minute),
                              date_time_text(outage.end_minute), fixed(outage.min_separation, 2) + "\u00b0"});
      }
      io.out << table_text(table) << "Times are UTC.\n";
      if (local) {
        TextTable clock_table{.headings = {"LOCAL START", "LOCAL CLOSEST", "LOCAL END"},
                              .right_aligned = {false, false, false},
                              .rows = {}};
        for (const SunOutage& outage : outages) {
          const LocalMoments clock = local_moments(outage, io);
          clock_table.rows.push_back({local_text(outage.start_minute, clock.start_offset),
                                      local_text(outage.closest_minute, clock.closest_offset),
                                      local_text(outage.end_minute, clock.end_offset)});
        }
        io.out << "\n" << table_text(clock_table) << "Local times, with their offset from UTC.\n";
      }
    }
  }
  return status_ok;
}

}  // namespace

const Command sun_outage_command{
    .name = "sun-outage",
    .summary = "the UTC times the Sun passes behind a satellite",
    .help = help,
    .options = options,
    .run = run_sun_outage,
};
