/*
 * Answers the declination command: the magnetic field at one site, or at each site of a list, on
 * one date. run_declination chooses between the two; both read the format, date and model from the
 * options, get the field through field_or_refusal, warn about a weak one and write a single Answer
 * in the chosen format. Warnings go to standard error, so they do not mix with the answer, and
 * they leave the status at ok.
 */
#include "cli/declination_command.h"

#include "cli/answer.h"
#include "cli/model_options.h"
#include "cli/output.h"
#include "cli/site_list.h"
#include "cli/site_options.h"
#include "geomag/site_field.h"

namespace {

// The rows this command parses, completes and lists in its help; --help is missing because
// with_help adds it.
constexpr const OptionSpec* options[] = {&lat_option,  &lon_option,   &height_option, &sites_option,
                                         &date_option, &model_option, &format_option};

// Below this a compass needle is pulled about by the smallest iron nearby.
constexpr float weakest_trusted_horizontal_nt = 2000.0f;

// The field there, or the refusal of a date outside the model's span.
FieldElements field_or_refusal(const FieldModel& model, const GeodeticPlace& place, const CalendarDate& date) {
  const FieldResult field = field_at_place(model, place, date);
  // Any status but ok is reported as a bad --date, with the model's span as what was expected.
  if (field.status != FieldStatus::ok) throw UsageError(bad_value(date_option, date_text(date), model_span(model)));
  return field.elements;
}

void warn_if_weak(const FieldElements& e, const std::string& where, const CommandIo& io) {
  // Exactly 2000 nT passes without a warning.
  if (e.horizontal_nt >= weakest_trusted_horizontal_nt) return;
  // The limit is spelled out in this text and in the command's notes; a change of
  // weakest_trusted_horizontal_nt has to reach both.
  write_message(io, "warning: the horizontal field " + where + " is " + fixed(e.horizontal_nt, 0) +
                        " nT, below 2000 nT: a compass cannot be trusted there");
}

// A number without a text of its own, shared by the table and the single answer so that both give
// the yearly change alike.
AnswerCell change_cell(double degrees_a_year) { return {number_value(degrees_a_year)}; }

// One row a site, its columns first.
int run_declination_at_sites(const ParsedOptions& parsed, CommandIo& io, const std::vector<NamedSite>& sites) {
  const OutputFormat format = output_format(parsed);
  const CalendarDate date = date_from_options(parsed, io.today);
  const FieldModel model = model_from_options(parsed, io);
  const std::string model_text(model_name(model));
  // The date appears twice: under a heading together with the model's name, and as separate model
  // and date fields that have a key but no heading.
  Answer answer{
      .fields = {{{.key = "", .heading = "Date"}, {text_value(""), date_text(date) + " (" + model_text + ")"}},
                 {{.key = "model", .heading = ""}, {text_value(model_text)}},
                 {{.key = "date", .heading = ""}, {text_value(date_text(date))}}},
      .columns = site_columns(),
      .rows = {},
      .rows_key = "sites",
  };
  // These five follow the site's columns; the cells added to each row below must keep the same
  // order and number.
  answer.columns.insert(answer.columns.end(),
                        {{.key = "declination", .heading = "DECLINATION", .decimals = 2},
                         {.key = "declination_change", .heading = "A YEAR", .unit = "\u00b0", .decimals = 2},
                         {.key = "inclination", .heading = "INCLINATION", .unit = "\u00b0", .decimals = 2},
                         {.key = "horizontal_intensity", .heading = "HORIZONTAL", .unit = " nT"},
                         {.key = "total_intensity", .heading = "TOTAL", .unit = " nT"}});
  for (const NamedSite& site : sites) {
    const FieldElements e = field_or_refusal(model, site.place, date);
    // A site without a name is called by its coordinates in the warning.
    warn_if_weak(e,
                 "at " + (site.name.empty()
                              ? latitude_text(site.place.latitude_deg) + ", " + longitude_text(site.place.longitude_deg)
                              : site.name),
                 io);
    std::vector<AnswerCell> row = site_cells(site);
    // The declination cell carries both the number and its worded form; the others hold the number
    // alone.
    row.insert(row.end(), {{number_value(e.declination_deg), declination_text(e.declination_deg)},
                           change_cell(e.declination_change_deg),
                           {number_value(e.inclination_deg)},
                           {number_value(e.horizontal_nt)},
                           {number_value(e.total_nt)}});
    answer.rows.push_back(std::move(row));
  }
  // Written only after every site is done, so a refused date throws before any of the answer is
  // out, though warnings for earlier sites may already be.
  io.out << answer_in(answer, format);
  return status_ok;
}

int run_declination(const ParsedOptions& parsed, CommandIo& io) {
  no_operands(parsed);
  // With a list of sites the single site's options are not read here; site_from_options is called
  // only on the path without one.
  if (const std::optional<std::vector<NamedSite>> sites = sites_from_options(parsed, io)) {
    return run_declination_at_sites(parsed, io, *sites);
  }
  const OutputFormat format = output_format(parsed);
  const GeodeticPlace site = site_from_options(parsed);
  const CalendarDate date = date_from_options(parsed, io.today);
  const FieldModel model = model_from_options(parsed, io);
  const FieldElements e = field_or_refusal(model, site, date);
  warn_if_weak(e, "at the site", io);
  const std::string model_text(model_name(model));
  // The keys of the field values, the model and the date are the same as in the answer for a list,
  // so a change to one belongs in both.
  const Answer answer{
      .fields = {
          {{.key = "", .heading = "Site"},
           {text_value(""), latitude_text(site.latitude_deg) + ", " + longitude_text(site.longitude_deg) + ", " +
                                fixed(site.height_m, 0) + " m above the WGS-84 ellipsoid"}},
          {{.key = "", .heading = "Date"}, {text_value(""), date_text(date) + " (" + model_text + ")"}},
          {{.key = "declination", .heading = "Declination", .decimals = 2},
           {number_value(e.declination_deg), declination_text(e.declination_deg)}},
          {{.key = "declination_change", .heading = "Yearly change", .unit = "\u00b0 a year", .decimals = 2},
           change_cell(e.declination_change_deg)},
          {{.key = "inclination", .heading = "Inclination", .unit = "\u00b0", .decimals = 2},
           {number_value(e.inclination_deg)}},
          {{.key = "horizontal_intensity", .heading = "Horizontal intensity", .unit = " nT"},
           {number_value(e.horizontal_nt)}},
          {{.key = "total_intensity", .heading = "Total intensity", .unit = " nT"}, {number_value(e.total_nt)}},
          {{.key = "model", .heading = ""}, {text_value(model_text)}},
          {{.key = "date", .heading = ""}, {text_value(date_text(date))}},
      }};
  io.out << answer_in(answer, format);
  return status_ok;
}

}  // namespace

// The second line of the synopsis is indented by 7 blanks to stand under the text after "Usage: ".
// The description ends without a newline because command_help adds two, while the notes bring
// their own, as nothing is added after them.
const Command declination_command{
    .name = "declination",
    .synopsis = "--lat LAT --lon LON [OPTION]...\n       skyvane5 declination --sites FILE|- [OPTION]...",
    .summary = "magnetic declination, inclination and intensity at a site and date",
    .description =
        "The magnetic declination at a site and date from a field model (IGRF-14 unless\n"
        "--model or the settings file names another), its yearly change, and the\n"
        "inclination and the horizontal and total intensity of the field.",
    .options = options,
    .notes =
        "The declination is east positive: a compass points that many degrees east of\n"
        "true north, and magnetic azimuth = true azimuth - declination. The inclination\n"
        "is positive downwards; intensities are in nanotesla. IGRF-14 covers\n"
        "1900-01-01 to 2030-01-01, WMM2025 2025-01-01 to 2030-01-01; a date outside\n"
        "the model's span is refused. Where the horizontal field is below 2000 nT a\n"
        "compass cannot be trusted, and standard error says so.\n",
    .run = run_declination,
};
