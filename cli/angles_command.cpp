/*
 * Answers with the look angles from one site, or from each site of a list, to the satellites of
 * the chosen catalogue. run_angles is the entry and hands over to run_angles_at_sites when a list
 * of sites is given. Both read the options, settle the declination, load and filter the catalogue,
 * fill an Answer and leave the writing of text, csv or json to answer_in. satellite_row makes the
 * cells and columns_for their columns; the two are matched by position alone, so a change to one
 * needs the same change in the other. The same Skyline goes to both, because it decides whether
 * the column clear exists.
 */
#include "cli/angles_command.h"

#include <cmath>

#include "cli/answer.h"
#include "cli/catalogue_choice.h"
#include "cli/horizon_option.h"
#include "cli/model_options.h"
#include "cli/output.h"
#include "cli/site_list.h"
#include "cli/site_options.h"
#include "console/text.h"
#include "geomag/site_field.h"
#include "lookangles/look_angle_math.h"
#include "pointing/inclined_orbit.h"
#include "pointing/polar_mount.h"
#include "pointing/sun_outage.h"
#include "pointing/units.h"

namespace {

// A declination given here takes the place of the field model altogether. The typed text is parsed
// again by parse_declination in declination_source, and that parse yields the degrees used.
const OptionSpec declination_option{
    .name = "declination",
    .kind = ValueKind::angle,
    .value_name = "D",
    .help =
        "magnetic declination in degrees, east positive (14.85, -3.4 or 3.4W); default: the field model "
        "(--model) at the site and date",
    .expected = "degrees east, -180 to 180: 14.85, 3.4W",
};

// The lower bound keeps a given diameter away from 0, which Skyline uses for "no beam width". The
// diameter enters only the column clear, so without --horizon it changes nothing in the answer.
const OptionSpec dish_diameter_option{
    .name = "dish-diameter",
    .kind = ValueKind::number,
    .value_name = "M",
    .low = 0.1,
    .high = 100.0,
    .unit = "metres",
    .help =
        "with --horizon: the dish's diameter in metres, whose beam's half-power half-width (35 wavelengths "
        "over the diameter, in degrees, at 4 GHz for C band and a band not known, 12 GHz for Ku) clear "
        "leaves off; without it no beam width",
};

constexpr const OptionSpec* options[] = {&lat_option,   &lon_option,         &height_option,    &sites_option,
                                         &date_option,  &band_filter_option, &catalogue_option, &declination_option,
                                         &model_option, &format_option,      &horizon_option,   &dish_diameter_option};

// The skyline and the dish for the column clear.
struct Skyline {
  // Its presence is tested in columns_for and again in satellite_row. Both must see the same
  // Skyline, or the cells after visible would stand under the wrong headings.
  std::optional<HorizonProfile> profile;
  double dish_diameter_m = 0.0;  // 0: no beam width
};

// A diameter that was not given stays 0, so that beam_half_width takes nothing off and clear is
// measured from the beam's axis.
Skyline skyline_from_options(const ParsedOptions& parsed) {
  Skyline skyline{horizon_from_options(parsed), 0.0};
  if (has_option(parsed, dish_diameter_option)) skyline.dish_diameter_m = number_option(parsed, dish_diameter_option);
  return skyline;
}

// Half the half-power width of the dish's beam, degrees: 35 wavelengths over
// the diameter. The lower frequency where the band is C or not known.
double beam_half_width(const CatalogueSatellite& satellite, double diameter_m) {
  // Zero stands for no dish given and must not reach the division below. For a 3 m dish at 4 GHz
  // the wavelength is 0.0749 m and the result 35 * 0.0749 / 3 = 0.87 degrees; at 12 GHz it is
  // 0.29.
  if (diameter_m <= 0.0) return 0.0;
  constexpr double light_speed = 299792458.0;  // metres a second
  // A satellite with both bands also takes the C-band frequency: its longer wavelength gives the
  // wider beam, so clear comes out as the smaller of the two possible figures.
  const double ghz = satellite.ku_band && !satellite.c_band ? ku_band_ghz : c_band_ghz;
  return 35.0 * (light_speed / (ghz * 1e9)) / diameter_m;
}

// The source is filled in even when degrees is empty, so the answer can still say which model was
// asked.
struct DeclinationUsed {
  std::optional<float> degrees;  // east positive; none where the model has no field on the date
  std::string source;
};

// Where the declination comes from: the one given, or the model.
struct DeclinationSource {
  // When this is set, declination_for returns it for each site and date and does not look at the
  // model, which is then only default-constructed.
  std::optional<float> given;
  FieldModel model;  // when none is given
};

// Settles the source once for the whole run, so a list of sites shares one model. Text that
// parse_declination cannot read ends the command with a UsageError, and model_from_options is
// called only when no declination was given.
DeclinationSource declination_source(const ParsedOptions& parsed, const CommandIo& io) {
  if (const std::string* given = option_text(parsed, declination_option)) {
    const std::optional<float> degrees = parse_declination(*given);
    if (!degrees) throw UsageError(bad_value(declination_option, *given));
    return {degrees, {}};
  }
  return {std::nullopt, model_from_options(parsed, io)};
}

// Beyond the model's span the declination is unknown: the angles that need
// none are still answered, and standard error says so once.
DeclinationUsed declination_for(const DeclinationSource& source, const GeodeticPlace& site, const CalendarDate& date,
                                const CommandIo& io, bool& told) {
  // The caller owns `told` and passes the same variable for each site; that is what keeps the
  // message to one for a whole list. A given declination returns before the field is computed, so
  // it has no date limits here.
  if (source.given) return {source.given, "given"};
  const FieldResult field = field_at_place(source.model, site, date);
  if (field.status != FieldStatus::ok) {
    if (!told) write_message(io, declination_unknown_text(source.model, field.status, "--declination D"));
    told = true;
    // An empty value is not an error: satellite_row then leaves out only the magnetic azimuth and
    // computes the rest as usual.
    return {std::nullopt, model_name(source.model)};
  }
  return {field.elements.declination_deg, model_name(source.model)};
}

// The null goes to csv and json, while the text shows "unknown", since person_text prefers a
// cell's own shown text to its value.
AnswerCell declination_cell(const DeclinationUsed& declination) {
  if (!declination.degrees) return {null_value(), "unknown"};
  return {number_value(*declination.degrees), declination_text(*declination.degrees)};
}

std::string degrees_text(float value) { return fixed(value, 2) + "\u00b0"; }

// The columns of a satellite's row: csv and json give four decimals, the text two.
const std::vector<AnswerColumn> satellite_columns = {
    {.key = "name", .heading = "SATELLITE"},
    {.key = "longitude", .heading = "SLOT", .decimals = 2},
    {.key = "band", .heading = "BAND"},
    {.key = "elevation", .heading = "ELEV", .decimals = 4, .text_decimals = 2},
    {.key = "azimuth_true", .heading = "AZ TRUE", .decimals = 4, .text_decimals = 2},
    {.key = "azimuth_magnetic", .heading = "AZ MAG", .decimals = 4, .text_decimals = 2},
    {.key = "skew", .heading = "SKEW", .decimals = 4, .text_decimals = 2},
    {.key = "visible", .heading = "VISIBLE", .yes = "yes", .no = "no"},
    {.key = "inclined", .heading = "NOTE", .yes = "inclined", .no = ""},
    // Where an inclined satellite swings in a day: a second table of the text, null in json for the others.
    {.key = "", .heading = "INCLINED", .text_table = 1},
    {.key = "", .heading = "INCL", .decimals = 2, .text_table = 1},
    {.key = "daily_range.elevation_min", .heading = "ELEV FROM", .decimals = 4, .text_decimals = 2, .text_table = 1},
    {.key = "daily_range.elevation_max", .heading = "TO", .decimals = 4, .text_decimals = 2, .text_table = 1},
    {.key = "daily_range.azimuth_min", .heading = "AZ TRUE FROM", .decimals = 4, .text_decimals = 2, .text_table = 1},
    {.key = "daily_range.azimuth_max", .heading = "TO", .decimals = 4, .text_decimals = 2, .text_table = 1},
};

// Where clear stands among the columns, before the note.
constexpr std::size_t clear_column = 8;
// Kept apart from satellite_columns because it belongs to the answer only when there is a skyline
// to measure from.
const AnswerColumn clear_answer_column{.key = "clear", .heading = "CLEAR", .decimals = 4, .text_decimals = 2};

// Works on a copy, so the shared list stays as it is. Inserting at index 8 puts clear right after
// visible (index 7) and before inclined, the same place where satellite_row pushes its cell.
std::vector<AnswerColumn> columns_for(const Skyline& skyline) {
  std::vector<AnswerColumn> columns = satellite_columns;
  if (skyline.profile) columns.insert(columns.begin() + clear_column, clear_answer_column);
  return columns;
}

// Makes one satellite's cells for the site: nine for the main table, clear when there is a
// skyline, then six for the table of daily swings. The count must not depend on the satellite, as
// cells find their columns by index.
std::vector<AnswerCell> satellite_row(const CatalogueSatellite& satellite, const GeodeticPlace& site,
                                      std::optional<float> declination, const Skyline& skyline) {
  const DishPointing pointing = point_dish(site, satellite.longitude_east);
  // Built in place, cell by cell, in the order of columns_for().
  std::vector<AnswerCell> row;
  // The one extra place is for clear, which satellite_columns does not hold.
  row.reserve(satellite_columns.size() + 1);
  row.push_back({text_value(satellite.name)});
  row.push_back({number_value(satellite.longitude_east), slot_text(satellite.longitude_east)});
  row.push_back({text_value(band_text(satellite))});
  row.push_back({number_value(pointing.elevation)});
  row.push_back({number_value(pointing.azimuth_true)});
  // East declination is positive, so it is subtracted. A true azimuth of 5 with a declination of
  // 14.85 gives -9.85, which folds to 350.15. The subtraction is done in double so that it adds no
  // float rounding of its own.
  if (declination) {
    row.push_back({number_value(fold_degrees(double(pointing.azimuth_true) - double(*declination)))});
  } else {
    // The cell is still pushed when the declination is unknown, to keep the later cells in their
    // columns: a dash in the text, null in json, an empty field in csv.
    row.push_back({null_value(), "-"});
  }
  row.push_back({number_value(pointing.skew)});
  // A satellite exactly on the horizon, at elevation 0, counts as not visible. The local skyline
  // plays no part here; it affects only clear.
  row.push_back({truth_value(pointing.elevation > 0.0f)});
  if (skyline.profile) {
    // The skyline is looked up by true azimuth, not magnetic. At elevation 30 over a skyline of 12
    // with a half-width of 0.87, clear is 17.13; a negative figure means that the skyline reaches
    // into the beam or above it.
    const double clear = double(pointing.elevation) - horizon_elevation(*skyline.profile, pointing.azimuth_true) -
                         beam_half_width(satellite, skyline.dish_diameter_m);
    row.push_back({number_value(clear)});
  }
  row.push_back({truth_value(is_inclined(satellite))});
  // The inclination is dereferenced below without a test of its own, so is_inclined may be true
  // only for a satellite whose inclination is known.
  if (is_inclined(satellite)) {
    const DailyRange swing = daily_range(site, satellite.longitude_east, *satellite.inclination);
    // The name and the inclination open the second text table. Their columns have no key, so csv
    // and json leave them out and do not repeat the name.
    row.push_back({text_value(satellite.name)});
    row.push_back({number_value(*satellite.inclination)});
    row.push_back({number_value(swing.elevation_min)});
    row.push_back({number_value(swing.elevation_max)});
    row.push_back({number_value(swing.azimuth_min)});
    row.push_back({number_value(swing.azimuth_max)});
  } else {
    // Six nulls match the six cells of the other branch. Because all are null, answer_text drops
    // the satellite from the second table and json_rows writes daily_range as null.
    for (int c = 0; c < 6; ++c) row.push_back({null_value()});
  }
  return row;
}

// One row a site and satellite, the site's columns and its declination first.
int run_angles_at_sites(const ParsedOptions& parsed, CommandIo& io, const std::vector<NamedSite>& sites) {
  // The options, the declination source and the skyline are read once and hold for all the sites.
  // The list must hold at least one site, since the heading takes its declination source from the
  // first.
  const OutputFormat format = output_format(parsed);
  const CalendarDate date = date_from_options(parsed, io.today);
  const BandFilter band = band_filter_from_options(parsed);
  const DeclinationSource source = declination_source(parsed, io);
  const Skyline skyline = skyline_from_options(parsed);
  std::vector<DeclinationUsed> declinations;
  bool told = false;
  // declinations[i] belongs to sites[i]; the row loop below relies on the two lists staying in
  // step.
  for (const NamedSite& site : sites) declinations.push_back(declination_for(source, site.place, date, io, told));
  ChosenCatalogue catalogue = choose_catalogue(parsed, io);
  // The satellites are moved out of the catalogue here. Afterwards only its source and date are
  // used in this function, and the count comes from the filtered list.
  const std::vector<CatalogueSatellite> satellites = satellites_in_band(std::move(catalogue.satellites), band);
  tell_catalogue_age(catalogue, io);
  const std::string count = std::to_string(satellites.size()) + (satellites.size() == 1 ? " satellite" : " satellites");
  // One declination source speaks for all the sites, because each is answered from the same
  // DeclinationSource. Fields with an empty key, such as the number of sites, appear only in the
  // text; those with an empty heading only in json.
  Answer answer{
      .fields = {{{.key = "date", .heading = "Date"}, {text_value(date_text(date))}},
                 {{.key = "declination_source", .heading = "Declination"},
                  {text_value(declinations.front().source),
                   declinations.front().source == "given" ? "given" : declinations.front().source + " at each site"}},
                 {{.key = "catalogue", .heading = "Catalogue"},
                  {text_value(catalogue.source),
                   catalogue.source + (catalogue.date ? " of " + date_text(*catalogue.date) : "") + ", " + count}},
                 {{.key = "catalogue_date", .heading = ""},
                  {catalogue.date ? text_value(date_text(*catalogue.date)) : null_value()}},
                 {{.key = "", .heading = "Sites"}, {whole_value(static_cast<long long>(sites.size()))}}},
      .columns = site_columns(),
      .rows = {},
      .rows_key = "angles",
      .table_titles = {"", "Where the inclined satellites swing in a day:"},
  };
  // The order set here is the site's columns, then the declination, then the satellite's columns.
  // The loop below builds its rows in that same order.
  answer.columns.push_back({.key = "declination", .heading = "DECL", .decimals = 4});
  const std::vector<AnswerColumn> columns = columns_for(skyline);
  answer.columns.insert(answer.columns.end(), columns.begin(), columns.end());
  answer.rows.reserve(sites.size() * satellites.size());
  for (std::size_t i = 0; i < sites.size(); ++i) {
    for (const CatalogueSatellite& satellite : satellites) {
      // site_cells has to give one cell for each column of site_columns, or the declination and
      // all that follows would shift.
      std::vector<AnswerCell> row = site_cells(sites[i]);
      row.reserve(answer.columns.size());
      row.push_back(declination_cell(declinations[i]));
      // The row returned by satellite_row is a temporary that lives until the loop ends, so its
      // cells can be moved out and not copied.
      for (AnswerCell& cell : satellite_row(satellite, sites[i].place, declinations[i].degrees, skyline)) {
        row.push_back(std::move(cell));
      }
      answer.rows.push_back(std::move(row));
    }
  }
  io.out << answer_in(answer, format);
  return status_ok;
}

// A list of sites is looked for first, and when there is one the options of a single site are not
// read here. Without a list, the answer gives the site, its declination, the dish offset and the
// polar mount as fields above the satellites.
int run_angles(const ParsedOptions& parsed, CommandIo& io) {
  no_operands(parsed);
  if (const std::optional<std::vector<NamedSite>> sites = sites_from_options(parsed, io)) {
    return run_angles_at_sites(parsed, io, *sites);
  }
  const OutputFormat format = output_format(parsed);
  const GeodeticPlace site = site_from_options(parsed);
  const CalendarDate date = date_from_options(parsed, io.today);
  const BandFilter band = band_filter_from_options(parsed);
  // With a single site there is nothing to hold back; the flag is here only because
  // declination_for needs one.
  bool told = false;
  const DeclinationUsed declination = declination_for(declination_source(parsed, io), site, date, io, told);
  const Skyline skyline = skyline_from_options(parsed);
  ChosenCatalogue catalogue = choose_catalogue(parsed, io);
  const std::vector<CatalogueSatellite> satellites = satellites_in_band(std::move(catalogue.satellites), band);
  tell_catalogue_age(catalogue, io);

  // The dish offset goes by the whole degrees of the latitude, as they are typed on the screens.
  const float dish_offset = dish_offset_for_latitude(std::floor(std::fabs(site.latitude_deg)));
  const PolarMount polar = polar_mount_for(site);
  const std::string count = std::to_string(satellites.size()) + (satellites.size() == 1 ? " satellite" : " satellites");

  // Fields whose keys share a prefix, such as the three of site, must stay next to each other:
  // answer_json opens the nested object at the first and closes it when the prefix changes. A text
  // line may combine several of them, so the others have an empty heading.
  Answer answer{
      .fields =
          {
              {{.key = "site.latitude", .heading = "Site", .decimals = 4},
               {number_value(site.latitude_deg), latitude_text(site.latitude_deg) + ", " +
                                                     longitude_text(site.longitude_deg) + ", " +
                                                     fixed(site.height_m, 0) + " m above the WGS-84 ellipsoid"}},
              {{.key = "site.longitude", .heading = "", .decimals = 4}, {number_value(site.longitude_deg)}},
              {{.key = "site.height_m", .heading = "", .decimals = 1}, {number_value(site.height_m)}},
              {{.key = "date", .heading = "Date"}, {text_value(date_text(date))}},
              {{.key = "declination.degrees", .heading = "Declination", .decimals = 4},
               {declination_cell(declination).value,
                declination_cell(declination).shown + " (" + declination.source + ")"}},
              {{.key = "declination.source", .heading = ""}, {text_value(declination.source)}},
              {{.key = "dish_offset", .heading = "Dish offset", .unit = "\u00b0", .decimals = 2},
               {number_value(dish_offset)}},
              {{.key = "polar_mount.axis_elevation", .heading = "Polar mount", .decimals = 4},
               {number_value(polar.axis_elevation), "axis elevation " + degrees_text(polar.axis_elevation) +
                                                        ", declination angle " +
                                                        degrees_text(polar.declination_angle)}},
              {{.key = "polar_mount.declination_angle", .heading = "", .decimals = 4},
               {number_value(polar.declination_angle)}},
              {{.key = "catalogue", .heading = "Catalogue"},
               {text_value(catalogue.source),
                catalogue.source + (catalogue.date ? " of " + date_text(*catalogue.date) : "") + ", " + count}},
              {{.key = "catalogue_date", .heading = ""},
               {catalogue.date ? text_value(date_text(*catalogue.date)) : null_value()}},
          },
      .columns = columns_for(skyline),
      .rows = {},
      .rows_key = "satellites",
      .table_titles = {"", "Where the inclined satellites swing in a day:"},
  };
  answer.rows.reserve(satellites.size());
  for (const CatalogueSatellite& satellite : satellites) {
    // An unknown declination is passed on as an empty optional, and satellite_row handles it for
    // each satellite.
    answer.rows.push_back(satellite_row(satellite, site, declination.degrees, skyline));
  }
  io.out << answer_in(answer, format);
  return status_ok;
}

}  // namespace

const Command angles_command{
    .name = "angles",
    .synopsis = "--lat LAT --lon LON [OPTION]...\n       skyvane5 angles --sites FILE|- [OPTION]...",
    .summary = "look angles, skew and polar mount from a site to every satellite",
    .description =
        "For every satellite of a catalogue, as seen from a site: elevation, true and\n"
        "magnetic azimuth, LNB skew and whether it is above the horizon. Also the\n"
        "declination used, the dish offset and the angles of a polar mount.",
    .options = options,
    .notes =
        "Magnetic azimuth = true azimuth - declination, 0 to 360. Skew is the turn of\n"
        "the LNB from where it stands for a satellite due south (due north south of\n"
        "the equator), clockwise positive as seen from behind the dish. A satellite\n"
        "with an orbit inclined by more than 0.5 degrees is marked inclined. A\n"
        "catalogue more than two years old is said so on standard error. With\n"
        "--horizon, clear is the elevation above the skyline at the satellite's\n"
        "azimuth less the beam's half-width; a bad line of its file is FILE:LINE.\n",
    .run = run_angles,
};
