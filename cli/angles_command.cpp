#include "cli/angles_command.h"

#include <cmath>

#include "cli/catalogue_choice.h"
#include "cli/output.h"
#include "cli/site_options.h"
#include "console/text.h"
#include "geomag/built_in_models.h"
#include "geomag/site_field.h"
#include "lookangles/look_angle_math.h"
#include "pointing/inclined_orbit.h"
#include "pointing/polar_mount.h"
#include "pointing/units.h"

namespace {

constexpr OptionSpec options[] = {
    {"lat", true},  {"lon", true},       {"height", true},      {"date", true},
    {"band", true}, {"catalogue", true}, {"declination", true}, {"format", true},
};

constexpr std::string_view help = R"(Usage: skyvane5 angles --lat LAT --lon LON [OPTION]...
For every satellite of a catalogue, as seen from a site: elevation, true and
magnetic azimuth, LNB skew and whether it is above the horizon. Also the
declination used, the dish offset and the angles of a polar mount.

  --lat LAT               latitude, north positive: 40.5, -33.9, 40.5N, 40:30:15N
  --lon LON               longitude, east positive: -100.25, 100.25W, 100:15W
  --height M              height above the WGS-84 ellipsoid in metres (default 0)
  --date YYYY-MM-DD       the day of the declination (default today)
  --declination D         magnetic declination in degrees, east positive (14.85,
                          -3.4 or 3.4W); default: the IGRF-14 model at the site
                          and date
  --band c|ku|all         only satellites with this band (default all; all
                          also lists those of an unknown band)
  --catalogue FILE|1990   a catalogue file (- for standard input), or 1990 for
                          the built-in catalogue of 1990; default
                          $XDG_CONFIG_HOME/skyvane/satellites.txt when it
                          exists, else the current catalogue installed with
                          the programs
  --format text|csv|json  text: a table; csv: a header row and one row per
                          satellite; json: one document (default text)
  --help                  show this help

Magnetic azimuth = true azimuth - declination, 0 to 360. Skew is the turn of
the LNB from where it stands for a satellite due south (due north south of
the equator), clockwise positive as seen from behind the dish. A satellite
with an orbit inclined by more than 0.5 degrees is marked inclined. A
catalogue more than two years old is said so on standard error.
)";

struct DeclinationUsed {
  float degrees;  // east positive
  std::string source;
};

DeclinationUsed declination_for(const ParsedOptions& parsed, const GeodeticPlace& site, const CalendarDate& date) {
  const auto given = parsed.values.find("declination");
  if (given != parsed.values.end()) {
    const std::optional<float> degrees = parse_declination(given->second);
    if (!degrees) throw UsageError(bad_value("declination", given->second, "degrees east, -180 to 180: 14.85, 3.4W"));
    return {*degrees, "given"};
  }
  const FieldModel& model = igrf14_model();
  const FieldResult field = field_at_place(model, site, date);
  if (field.status != FieldStatus::ok) {
    throw UsageError(bad_value("date", date_text(date), model_span(model) + "; or give --declination"));
  }
  return {field.elements.declination_deg, model_name(model)};
}

struct SatelliteRow {
  const CatalogueSatellite* satellite;
  DishPointing pointing;
  float azimuth_magnetic;
  std::optional<DailyRange> swing;  // for an inclined satellite
};

std::string degrees_text(float value) { return fixed(value, 2) + "\u00b0"; }

int run_angles(const ParsedOptions& parsed, CommandIo& io) {
  no_operands(parsed);
  const OutputFormat format = output_format(parsed);
  const GeodeticPlace site = site_from_options(parsed);
  const CalendarDate date = date_from_options(parsed, io.today);
  const BandFilter band = band_filter_from_options(parsed);
  const DeclinationUsed declination = declination_for(parsed, site, date);
  const ChosenCatalogue catalogue = choose_catalogue(parsed, io);
  const std::vector<CatalogueSatellite> satellites = satellites_in_band(catalogue.satellites, band);
  tell_catalogue_age(catalogue, io);

  // The dish offset goes by the whole degrees of the latitude, as they are typed on the screens.
  const float dish_offset = dish_offset_for_latitude(std::floor(std::fabs(site.latitude_deg)));
  const PolarMount polar = polar_mount_for(site);

  std::vector<SatelliteRow> rows;
  for (const CatalogueSatellite& satellite : satellites) {
    const DishPointing pointing = point_dish(site, satellite.longitude_east);
    std::optional<DailyRange> swing;
    if (is_inclined(satellite)) swing = daily_range(site, satellite.longitude_east, *satellite.inclination);
    rows.push_back(
        {&satellite, pointing, fold_degrees(double(pointing.azimuth_true) - double(declination.degrees)), swing});
  }

  if (format == OutputFormat::json) {
    JsonWriter json;
    json.begin_object();
    json.begin_object("site")
        .number("latitude", site.latitude_deg, 4)
        .number("longitude", site.longitude_deg, 4)
        .number("height_m", site.height_m, 1)
        .end_object();
    json.string("date", date_text(date));
    json.begin_object("declination")
        .number("degrees", declination.degrees, 4)
        .string("source", declination.source)
        .end_object();
    json.number("dish_offset", dish_offset, 2);
    json.begin_object("polar_mount")
        .number("axis_elevation", polar.axis_elevation, 4)
        .number("declination_angle", polar.declination_angle, 4)
        .end_object();
    json.string("catalogue", catalogue.source);
    if (catalogue.date) {
      json.string("catalogue_date", date_text(*catalogue.date));
    } else {
      json.raw("catalogue_date", "null");
    }
    json.begin_list("satellites");
    for (const SatelliteRow& row : rows) {
      json.begin_object()
          .string("name", row.satellite->name)
          .number("longitude", row.satellite->longitude_east, 2)
          .string("band", band_text(*row.satellite))
          .number("elevation", row.pointing.elevation, 4)
          .number("azimuth_true", row.pointing.azimuth_true, 4)
          .number("azimuth_magnetic", row.azimuth_magnetic, 4)
          .number("skew", row.pointing.skew, 4)
          .boolean("visible", row.pointing.elevation > 0.0f)
          .boolean("inclined", is_inclined(*row.satellite));
      if (row.swing) {
        json.begin_object("daily_range")
            .number("elevation_min", row.swing->elevation_min, 4)
            .number("elevation_max", row.swing->elevation_max, 4)
            .number("azimuth_min", row.swing->azimuth_min, 4)
            .number("azimuth_max", row.swing->azimuth_max, 4)
            .end_object();
      } else {
        json.raw("daily_range", "null");
      }
      json.end_object();
    }
    json.end_list().end_object();
    io.out << json.text();
  } else if (format == OutputFormat::csv) {
    io.out << csv_row({"name", "longitude", "band", "elevation", "azimuth_true", "azimuth_magnetic", "skew", "visible",
                       "inclined", "elevation_min", "elevation_max", "azimuth_min", "azimuth_max"});
    for (const SatelliteRow& row : rows) {
      auto swing = [&](float DailyRange::*field) { return row.swing ? fixed((*row.swing).*field, 4) : ""; };
      io.out << csv_row({row.satellite->name, fixed(row.satellite->longitude_east, 2), band_text(*row.satellite),
                         fixed(row.pointing.elevation, 4), fixed(row.pointing.azimuth_true, 4),
                         fixed(row.azimuth_magnetic, 4), fixed(row.pointing.skew, 4),
                         row.pointing.elevation > 0.0f ? "true" : "false",
                         is_inclined(*row.satellite) ? "true" : "false", swing(&DailyRange::elevation_min),
                         swing(&DailyRange::elevation_max), swing(&DailyRange::azimuth_min),
                         swing(&DailyRange::azimuth_max)});
    }
  } else {
    io.out << "Site         " << latitude_text(site.latitude_deg) << ", " << longitude_text(site.longitude_deg) << ", "
           << fixed(site.height_m, 0) << " m above the WGS-84 ellipsoid\n";
    io.out << "Date         " << date_text(date) << "\n";
    io.out << "Declination  " << declination_text(declination.degrees) << " ("
           << (declination.source == "given" ? std::string("given") : declination.source) << ")\n";
    io.out << "Dish offset  " << fixed(dish_offset, 2) << "\u00b0\n";
    io.out << "Polar mount  axis elevation " << degrees_text(polar.axis_elevation) << ", declination angle "
           << degrees_text(polar.declination_angle) << "\n";
    io.out << "Catalogue    " << catalogue.source << (catalogue.date ? " of " + date_text(*catalogue.date) : "")
           << ", " << rows.size()
           << (rows.size() == 1 ? " satellite" : " satellites") << "\n\n";
    TextTable table{.headings = {"SATELLITE", "SLOT", "BAND", "ELEV", "AZ TRUE", "AZ MAG", "SKEW", "VISIBLE", "NOTE"},
                    .right_aligned = {false, true, false, true, true, true, true, false, false},
                    .rows = {}};
    for (const SatelliteRow& row : rows) {
      table.rows.push_back({row.satellite->name, slot_text(row.satellite->longitude_east), band_text(*row.satellite),
                            fixed(row.pointing.elevation, 2), fixed(row.pointing.azimuth_true, 2),
                            fixed(row.azimuth_magnetic, 2), fixed(row.pointing.skew, 2),
                            row.pointing.elevation > 0.0f ? "yes" : "no",
                            is_inclined(*row.satellite) ? "inclined" : ""});
    }
    io.out << table_text(table);
    TextTable swings{.headings = {"INCLINED", "INCL", "ELEV FROM", "TO", "AZ TRUE FROM", "TO"},
                     .right_aligned = {false, true, true, true, true, true},
                     .rows = {}};
    for (const SatelliteRow& row : rows) {
      if (!row.swing) continue;
      swings.rows.push_back({row.satellite->name, fixed(*row.satellite->inclination, 2),
                             fixed(row.swing->elevation_min, 2), fixed(row.swing->elevation_max, 2),
                             fixed(row.swing->azimuth_min, 2), fixed(row.swing->azimuth_max, 2)});
    }
    if (!swings.rows.empty()) io.out << "\nWhere the inclined satellites swing in a day:\n" << table_text(swings);
  }
  return status_ok;
}

}  // namespace

const Command angles_command{
    .name = "angles",
    .summary = "look angles, skew and polar mount from a site to every satellite",
    .help = help,
    .options = options,
    .run = run_angles,
};
