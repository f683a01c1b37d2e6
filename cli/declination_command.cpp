#include "cli/declination_command.h"

#include "cli/output.h"
#include "cli/site_options.h"
#include "geomag/built_in_models.h"
#include "geomag/site_field.h"

namespace {

constexpr OptionSpec options[] = {{"lat", true}, {"lon", true}, {"height", true}, {"date", true}, {"format", true}};

constexpr std::string_view help = R"(Usage: skyvane5 declination --lat LAT --lon LON [OPTION]...
The magnetic declination at a site and date from the IGRF-14 model, with the
inclination and the horizontal and total intensity of the field.

  --lat LAT               latitude, north positive: 40.5, -33.9, 40.5N, 40:30:15N
  --lon LON               longitude, east positive: -100.25, 100.25W, 100:15W
  --height M              height above the WGS-84 ellipsoid in metres (default 0)
  --date YYYY-MM-DD       the day, 1900-01-01 to 2030-01-01 (default today)
  --format text|csv|json  text: one figure a line; csv: a header row and one
                          row; json: one object (default text)
  --help                  show this help

The declination is east positive: a compass points that many degrees east of
true north, and magnetic azimuth = true azimuth - declination. The inclination
is positive downwards; intensities are in nanotesla.
)";

int run_declination(const ParsedOptions& parsed, CommandIo& io) {
  no_operands(parsed);
  const OutputFormat format = output_format(parsed);
  const GeodeticPlace site = site_from_options(parsed);
  const CalendarDate date = date_from_options(parsed, io.today);
  const FieldModel& model = igrf14_model();
  const FieldResult field = field_at_place(model, site, date);
  if (field.status != FieldStatus::ok) {
    throw UsageError(bad_value("date", date_text(date), model_span(model)));
  }
  const FieldElements& e = field.elements;
  if (format == OutputFormat::json) {
    JsonWriter json;
    json.begin_object()
        .number("declination", e.declination_deg, 2)
        .number("inclination", e.inclination_deg, 2)
        .number("horizontal_intensity", e.horizontal_nt, 0)
        .number("total_intensity", e.total_nt, 0)
        .string("model", model_name(model))
        .string("date", date_text(date))
        .end_object();
    io.out << json.text();
  } else if (format == OutputFormat::csv) {
    io.out << csv_row({"declination", "inclination", "horizontal_intensity", "total_intensity", "model", "date"});
    io.out << csv_row({fixed(e.declination_deg, 2), fixed(e.inclination_deg, 2), fixed(e.horizontal_nt, 0),
                       fixed(e.total_nt, 0), model_name(model), date_text(date)});
  } else {
    io.out << "Site                  " << latitude_text(site.latitude_deg) << ", " << longitude_text(site.longitude_deg)
           << ", " << fixed(site.height_m, 0) << " m above the WGS-84 ellipsoid\n"
           << "Date                  " << date_text(date) << " (" << model_name(model) << ")\n"
           << "Declination           " << declination_text(e.declination_deg) << "\n"
           << "Inclination           " << fixed(e.inclination_deg, 2) << "\u00b0\n"
           << "Horizontal intensity  " << fixed(e.horizontal_nt, 0) << " nT\n"
           << "Total intensity       " << fixed(e.total_nt, 0) << " nT\n";
  }
  return status_ok;
}

}  // namespace

const Command declination_command{
    .name = "declination",
    .summary = "magnetic declination, inclination and intensity at a site and date",
    .help = help,
    .options = options,
    .run = run_declination,
};
