/*
 * Builds one chart of the sky from the options and sends it to each output asked for: an SVG file,
 * a PNG file, JSON on standard output. If none is asked for, it goes to the terminal through
 * io.show_sky. run_sky reads the options first, then picks the satellites by band, makes the chart
 * and hands the same chart, frame and drawing to the writers. A file that cannot be written sets
 * the exit status but does not stop the other outputs.
 */
#include "cli/sky_command.h"

#include <cmath>

#include "cli/catalogue_choice.h"
#include "cli/horizon_option.h"
#include "cli/output.h"
#include "cli/site_options.h"
#include "console/text.h"
#include "host/file_text.h"
#include "skychart/png_file.h"
#include "skychart/sky_render.h"
#include "text/coordinates.h"

namespace {

const OptionSpec all_option{
    .name = "all",
    .help = "all round the sky (default: the half toward the equator)",
};
const OptionSpec png_option{
    .name = "png",
    .kind = ValueKind::file,
    .value_name = "FILE",
    .help = "write the chart to FILE as a PNG picture of 800 x 450 pixels",
};
const OptionSpec svg_option{
    .name = "svg",
    .kind = ValueKind::file,
    .value_name = "FILE",
    .help = "write the chart to FILE as SVG, its texts as text",
};
constexpr std::string_view json_word[] = {"json"};
// Has no fallback, so its mere presence tells run_sky that JSON is wanted.
const OptionSpec sky_format_option{
    .name = "format",
    .kind = ValueKind::choice,
    .choices = json_word,
    .help = "json: the arc's points and each satellite's position and whether it is blocked, on standard output",
};

// The array holds addresses, which are constants even for options defined in other files.
constexpr const OptionSpec* options[] = {&lat_option,       &lon_option,  &height_option,    &band_filter_option,
                                         &catalogue_option, &date_option, &horizon_option,   &all_option,
                                         &png_option,       &svg_option,  &sky_format_option};

// The letters carry the signs, and zero counts as north and east: 40.5 and -100.25 give "The sky
// from 40.50N 100.25W on " and the date.
std::string chart_title(const GeodeticPlace& site, const CalendarDate& date) {
  return "The sky from " + fixed(std::fabs(site.latitude_deg), 2) + (site.latitude_deg < 0 ? "S " : "N ") +
         fixed(std::fabs(site.longitude_deg), 2) + (site.longitude_deg < 0 ? "W" : "E") + " on " + date_text(date);
}

// Each begin needs its end in the order of nesting, since the writer places commas and brackets by
// the calls it gets.
std::string chart_json(const SkyChart& chart, const GeodeticPlace& site, const CalendarDate& date,
                       const std::string& catalogue) {
  JsonWriter json;
  json.begin_object();
  json.begin_object("site")
      .number("latitude", site.latitude_deg, 4)
      .number("longitude", site.longitude_deg, 4)
      .number("height_m", site.height_m, 1)
      .end_object();
  json.string("date", date_text(date));
  json.string("catalogue", catalogue);
  json.begin_object("chart")
      .number("azimuth_first", chart.azimuth_first, 1)
      .number("azimuth_span", chart.azimuth_span, 1)
      .number("elevation_top", chart.elevation_top, 1)
      .end_object();
  json.begin_list("arc");
  for (const HorizonPoint& p : chart.arc) {
    json.begin_object().number("azimuth", p.azimuth, 3).number("elevation", p.elevation, 3).end_object();
  }
  json.end_list();
  json.begin_list("satellites");
  // Satellites outside the chart's span of azimuth are written too if the chart holds them;
  // on_chart tells them apart.
  for (const ChartSatellite& s : chart.satellites) {
    json.begin_object()
        .string("name", s.name)
        .number("longitude", s.longitude_east, 2)
        .number("azimuth", s.azimuth, 4)
        .number("elevation", s.elevation, 4)
        .boolean("on_chart", on_chart(chart, s.azimuth))
        .boolean("blocked", s.blocked);
    if (chart.horizon) {
      json.number("horizon_elevation", horizon_elevation(*chart.horizon, s.azimuth), 3);
    } else {
      // The key is written without a horizon as well, so each satellite has the same members.
      json.raw("horizon_elevation", "null");
    }
    json.end_object();
  }
  // Closes the list and then the outermost object opened at the start.
  json.end_list().end_object();
  // text() adds the final line break, so run_sky writes the result as it is.
  return json.text();
}

// Returns a status and does not throw, so that run_sky can go on to the other outputs.
int write_text_file(CommandIo& io, const std::string& path, const std::string& text) {
  std::string reason;
  if (!write_file_atomically(path, text, reason)) {
    write_message(io, "cannot write " + path + ": " + reason);
    return status_failed;
  }
  return status_ok;
}

int run_sky(const ParsedOptions& parsed, CommandIo& io) {
  no_operands(parsed);
  // The options are read before any file is written, so a usage error among them leaves no output
  // behind.
  const GeodeticPlace site = site_from_options(parsed);
  const CalendarDate date = date_from_options(parsed, io.today);
  const BandFilter band = band_filter_from_options(parsed);
  const bool json = has_option(parsed, sky_format_option);
  // has_option tells only that --format was given; the word itself is left to choice_option, whose
  // result is not needed.
  if (json) choice_option(parsed, sky_format_option);  // json is the only word
  const std::optional<HorizonProfile> horizon = horizon_from_options(parsed);
  const ChosenCatalogue catalogue = choose_catalogue(parsed, io);
  // The chart in the terminal takes the whole screen: what is said beside it
  // comes after it, where it stays to be read.
  const bool to_files = has_option(parsed, svg_option) || has_option(parsed, png_option) || json;
  if (to_files) tell_catalogue_age(catalogue, io);
  std::vector<SkyTarget> targets;
  // The bands serve only to choose; from here on a target is a name and a longitude.
  for (const CatalogueSatellite& s : satellites_in_band(catalogue.satellites, band)) {
    targets.push_back({s.name, s.longitude_east});
  }
  const SkyChart chart = make_sky_chart(site, targets, has_option(parsed, all_option), horizon);
  SkyDrawing drawing{chart_title(site, date), {}};
  // Both pictures use this frame's default size. The help of --png states that size, so the two
  // have to change together.
  const ChartFrame frame;

  int status = status_ok;
  // Set by the same three outputs that to_files tests. A new output belongs in both: missing from
  // to_files, the catalogue's age would not be told; missing here, the chart would also go to the
  // terminal.
  bool written = false;
  if (const std::string* path = option_text(parsed, svg_option)) {
    status = std::max(status, write_text_file(io, *path, sky_svg(chart, frame, drawing)));
    written = true;
  }
  if (const std::string* given = option_text(parsed, png_option)) {
    const std::string& path = *given;
    const std::string failure = write_png_file(path, sky_rgba(chart, frame, drawing), frame.width, frame.height);
    // An empty string means success. Success leaves status alone, so an earlier SVG failure is
    // kept.
    if (!failure.empty()) {
      write_message(io, "cannot write " + path + ": " + failure);
      status = status_failed;
    }
    written = true;
  }
  if (json) {
    io.out << chart_json(chart, site, date, catalogue.source);
    written = true;
  }
  // written is set even when a write failed, so a failed file does not bring up the terminal chart
  // instead.
  if (written) return status;
  // A null show_sky means there is no way to show the chart, so a run without an output option
  // fails here.
  if (io.show_sky == nullptr) {
    write_message(io, "the chart is shown in a terminal; give --png, --svg or --format json");
    return status_failed;
  }
  const int shown = io.show_sky(chart, drawing, io.err, io.program);
  // Names without room are known only once the chart has been drawn, so this has to follow
  // show_sky. It is left out if showing failed, while the catalogue's age is told either way.
  if (shown == status_ok && !drawing.unnamed.empty()) io.out << unnamed_line(drawing) << '\n';
  tell_catalogue_age(catalogue, io);
  return shown;
}

}  // namespace

const Command sky_command{
    .name = "sky",
    .synopsis = "--lat LAT --lon LON [OPTION]...",
    .summary = "a chart of the sky from a site: the arc and its satellites",
    .description =
        "A chart of the sky from a site: azimuth across, elevation up, the\n"
        "geostationary arc as the site sees it and every satellite of the catalogue\n"
        "above the horizon, named. Shown in the terminal until a key is pressed, or\n"
        "written to a file.",
    .options = options,
    .notes =
        "Names that find no room beside their marks are listed under the chart. A\n"
        "satellite behind the skyline of --horizon is marked blocked.\n",
    .run = run_sky,
};
