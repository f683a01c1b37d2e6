/*
 * Shows the look angles from a site to each satellite of one or both bands and, when a report was
 * asked for, sends the same figures to the printer as it goes. show_look_angles leads: the report
 * header, the location block, then for each chosen band the headings, the rows and a footer that
 * waits for a key, and at the end the help menu, whose answer it returns. The screen is drawn at
 * set rows and columns, while the report is a plain run of lines, so the order of the printer
 * calls is its layout. The run is only read here.
 */
#include <string_view>

#include "console/console.h"
#include "console/printer.h"
#include "lookangles/angle_columns.h"
#include "lookangles/listings.h"
#include "lookangles/look_angle_math.h"
#include "lookangles/satellite_catalogue.h"
#include "lookangles/site_location.h"
#include "shell/help_menu.h"
#include "shell/patterns.h"

namespace {

bool report_on(const LookAngleRun& run) { return run.printer_choice == PrinterChoice::print_report; }

// The radian and decimal values must have been worked out beforehand; they are copied here, not
// derived from the typed degrees, minutes and seconds.
SiteWorkingValues working_values(const SiteLocation& site) {
  return {site.latitude_rad, site.longitude_rad, site.longitude_deg, site.declination};
}

// Degrees, minutes and seconds as typed, one report line.
void print_report_angle(Console& con, std::string_view heading, float degrees, float minutes, float seconds) {
  printer_text(con, heading);
  printer_number(con, degrees);
  printer_text(con, " DEGREES ");
  printer_number(con, minutes);
  printer_text(con, " MIN. ");
  printer_number(con, seconds);
  printer_line(con, " SEC.");
}

// The declination the magnetic azimuths use stands right after MAG; in the
// right half a value wider than 4 characters wraps to row 8 and is covered.
void draw_headings(Console& con, const LookAngleRun& run) {
  constexpr std::string_view top[] = {" SAT    ", "SAT   ", "ELEV    ", "  AZ     "};
  constexpr std::string_view bottom[] = {" LONG   ", "NAME  ", "ANGLE   ", " TRUE    ", " MAG"};
  set_bright(con);
  // The screen holds two columns of satellites, starting at columns 1 and 41, so each heading row
  // is drawn twice. The report has one column and gets its headings once per band.
  for (int column : {1, 41}) {
    move_cursor(con, 6, column);
    for (std::string_view text : top) print_text(con, text);
    print_line(con, column == 1 ? " AZ " : " AZ");
  }
  for (int column : {1, 41}) {
    move_cursor(con, 7, column);
    for (std::string_view text : bottom) print_text(con, text);
    print_number_line(con, run.site.declination);
  }
  move_cursor(con, 8, 1);
  print_line(con, "                               <------ | ------>");
  set_normal(con);
  if (report_on(run)) {
    for (std::string_view text : {" SAT   ", " SAT   ", "ELEV     ", " AZ      "}) printer_text(con, text);
    printer_line(con, "AZ  ");
    for (std::string_view text : {" LONG  ", " NAME  ", "ANGLE    ", "TRUE     ", "MAG"}) {
      printer_text(con, text);
    }
    printer_number_line(con, run.site.declination);
  }
}

void draw_rows(Console& con, const LookAngleRun& run, const Catalogue& catalogue) {
  const SiteWorkingValues site = working_values(run.site);
  for (int position = 1; position <= catalogue_size; ++position) {
    const SatelliteEntry& entry = catalogue[position - 1];
    // Worked out once per satellite, so the screen and the report carry the same text.
    const AngleColumns angles = angle_columns(compute_look_angles(entry.longitude_west, site));
    // Only the first entry places the cursor; the rest of the left column follows from each row's
    // line end.
    if (position == 1) move_cursor(con, 9, 1);
    // A line end would go back to column 1, so each right-hand row sets its own cursor. The row is
    // position - 3, which gives row 9, level with the first entry, for position 12; the 3 must
    // change if left_column_entries does.
    if (position > left_column_entries) move_cursor(con, position - 3, 41);
    print_text(con, entry.screen_long_text);
    print_text(con, entry.screen_name);
    // With no look angle, these same three prints spell NO LOOK ANGLE across the columns.
    print_text(con, angles.elevation);
    print_text(con, "  ");
    print_text(con, angles.true_azimuth);
    print_text(con, "  ");
    print_line(con, angles.magnetic_azimuth);
    if (report_on(run)) {
      printer_text(con, entry.report_long_text);
      printer_text(con, entry.report_name);
      printer_text(con, angles.elevation);
      printer_text(con, "  ");
      printer_text(con, angles.true_azimuth);
      printer_text(con, "  ");
      printer_line(con, angles.magnetic_azimuth);
    }
  }
}

// The footer is not printed: the report has the offset in its header.
void draw_footer(Console& con, const SiteLocation& site, std::string_view text) {
  move_cursor(con, 22, 1);
  set_bright(con);
  print_text(con, "                     Dish OFFSET adjustment = ");
  print_number(con, site.dish_offset);
  print_line(con, " degrees");
  move_cursor(con, 24, 8);
  print_text(con, text);
  set_normal(con);
  // Holds the listing on screen until a key is pressed, as the caller goes on to clear it or draw
  // the menu. Which key it was doesn't matter.
  wait_key(con);
}

void show_band_listing(Console& con, const LookAngleRun& run, Band band) {
  // The C band listing relies on the location block its caller has just drawn, so it neither
  // clears nor redraws. Its banner needs no blank lines ahead, as the report header ends with
  // four.
  if (band == Band::c_band) {
    if (report_on(run)) {
      printer_line(con, "      *************************");
      printer_line(con, "      *  C  BAND  SATELLITES  *");
      printer_line(con, "      *************************");
      printer_line(con);
    }
  } else {
    // Two blank lines set this banner off from whatever was printed last, the C band rows when
    // both bands are listed.
    if (report_on(run)) {
      printer_line(con);
      printer_line(con);
      printer_line(con, "      **************************");
      printer_line(con, "      *  KU  BAND  SATELLITES  *");
      printer_line(con, "      **************************");
      printer_line(con);
    }
    // The Ku band may follow the C band listing, so it starts from a cleared screen and draws its
    // own location block.
    clear_screen(con);
    draw_location_block(con, run.site);
  }
  draw_headings(con, run);
  draw_rows(con, run, catalogue_for_band(band));
  draw_footer(con, run.site,
              band == Band::c_band ? "  THESE ARE THE C BAND SATELLITES  ------  PRESS ANY KEY TO CONT."
                                   : "   THESE ARE THE KU BAND SATELLITES ------ PRESS ANY KEY TO CONT.");
}

// The blanks before each equals sign leave room for the digit at digit_column, so the entry texts
// and that column must be changed together.
const HelpMenu satellite_help = {
    .title_row = 2,
    .title = "                     S A T E L L I T E     H E L P    M E N U",
    .first_entry_row = 8,
    .entries = {"                                = NEW SITE LOCATION", "                                = MAIN MENU",
                "                                = EXIT TO DOS"},
    .digit_column = 31,
    .prompt_row = 20,
    .prompt_column = 29,
    .prompt = "PLEASE ENTER YOUR SELECTION",
    .refusal_tone_after_wrong = true,
};

}  // namespace

void print_report_header(Console& con, const SiteLocation& site) {
  printer_line(con, "SATELLITE LOOK ANGLES");
  printer_line(con);
  printer_line(con);
  printer_line(con, "EARTH STATION LOCATION ");
  printer_line(con);
  printer_text(con, site.city);
  printer_text(con, ", ");
  printer_line(con, site.state);
  printer_line(con);
  printer_line(con);
  print_report_angle(con, "LATITUDE  ", site.lat_degrees, site.lat_minutes, site.lat_seconds);
  print_report_angle(con, "LONGITUDE ", site.lon_degrees, site.lon_minutes, site.lon_seconds);
  printer_line(con);
  printer_text(con, "MAGNETIC DECLINATION IS ");
  printer_number(con, site.declination);
  printer_line(con, " DEGREES");
  printer_line(con);
  printer_line(con);
  printer_text(con, "Dish OFFSET adjustment = ");
  printer_number(con, site.dish_offset);
  printer_line(con, " degrees");
  printer_line(con);
  printer_line(con);
  printer_text(con, "DATE   ");
  // Date and time are read while the header prints, so they tell when the report was made.
  printer_line(con, date_text(con));
  printer_text(con, "TIME   ");
  printer_line(con, time_text(con));
  for (int i = 0; i < 4; ++i) printer_line(con);
}

namespace {

// Typed values rounded to whole numbers by the pictures.
void draw_location_angle(Console& con, int row, std::string_view heading, float degrees, float minutes, float seconds) {
  // The fields join exactly: column 17 plus a 13-character heading and a 14-character picture is
  // 44, and 14 more is 58. A longer heading would need both later columns moved.
  move_cursor(con, row, 17);
  print_text(con, heading);
  print_picture(con, "###  DEGREES  ", degrees);
  move_cursor(con, row, 44);
  print_picture(con, "###  MINUTES  ", minutes);
  move_cursor(con, row, 58);
  print_picture(con, "###  SECONDS  ", seconds);
}

}  // namespace

void draw_location_block(Console& con, const SiteLocation& site) {
  // Starts wherever the cursor stands, so the caller must leave it at the top of the screen; the
  // angles go to rows 3 and 4 regardless.
  print_text(con, "Your location : ");
  print_text(con, site.city);
  print_text(con, ", ");
  print_line(con, site.state);
  print_line(con);
  draw_location_angle(con, 3, "LATITUDE     ", site.lat_degrees, site.lat_minutes, site.lat_seconds);
  print_line(con);
  draw_location_angle(con, 4, "LONGITUDE    ", site.lon_degrees, site.lon_minutes, site.lon_seconds);
}

HelpAnswer run_satellite_help_menu(Console& con) { return run_help_menu(con, satellite_help); }

HelpAnswer show_look_angles(Console& con, const LookAngleRun& run) {
  if (report_on(run)) print_report_header(con, run.site);
  draw_location_block(con, run.site);
  // True for the C band alone and for both bands; the inner test then adds the Ku listing for
  // both, always after the C band.
  if (run.band_choice != BandChoice::ku_band) {
    show_band_listing(con, run, Band::c_band);
    move_cursor(con, 22, 1);
    // Runs once the footer's key is pressed, so that neither the Ku listing nor the help menu is
    // drawn over the C band rows.
    clear_screen(con);
    if (run.band_choice == BandChoice::both) {
      clear_screen(con);
      show_band_listing(con, run, Band::ku_band);
    }
  } else {
    show_band_listing(con, run, Band::ku_band);
  }
  return run_help_menu(con, satellite_help);
}
