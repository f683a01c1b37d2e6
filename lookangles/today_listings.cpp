/*
 * Lists the satellites above the site's horizon, on paper if a report was asked for and then page
 * by page on the screen. The catalogue is loaded once and turned into sorted rows with their
 * angles; both outputs format those same rows with row_text under the same headings. Rows point
 * into the loaded catalogue, which show_today_listings keeps alive until it returns. The key that
 * ends a page decides whether the next or the previous one comes, and the help menu follows the
 * last page.
 */
#include "lookangles/today_listings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/satellite_list.h"
#include "console/console.h"
#include "console/keys.h"
#include "console/printer.h"
#include "geomag/field_model.h"
#include "lookangles/listings.h"
#include "lookangles/today_catalogue.h"
#include "lookangles/today_sky.h"
#include "pointing/site_geometry.h"
#include "pointing/units.h"
#include "shell/patterns.h"

namespace {

constexpr int rows_per_page = 11;  // rows 9 to 19
constexpr int first_row = 9;

struct TodayRow {
  const CatalogueSatellite* satellite;
  DishPointing pointing;
  float azimuth_magnetic;
};

bool report_on(const LookAngleRun& run) { return run.printer_choice == PrinterChoice::print_report; }

bool in_band(const CatalogueSatellite& satellite, BandChoice band) {
  if (band == BandChoice::c_band) return satellite.c_band;
  if (band == BandChoice::ku_band) return satellite.ku_band;
  // Both bands: one of the two flags is enough, and a satellite with neither is left out.
  return satellite.c_band || satellite.ku_band;
}

std::string_view band_words(BandChoice band) {
  if (band == BandChoice::c_band) return "C BAND";
  if (band == BandChoice::ku_band) return "KU BAND";
  return "C & KU BAND";
}

// Degrees the slot stands east of the site, -180 to 180: the order of the
// arc across the sky, whichever side of 180 degrees it lies.
double east_of_site(float slot_east, float site_east) {
  // The difference is brought into one turn, then into the half turn on either side. A slot at 170
  // east seen from a site at 170 west gives 170 - (-170) = 340, then -20: it stands 20 degrees to
  // the west. -180 becomes 180.
  double east = std::fmod(double(slot_east) - double(site_east), 360.0);
  if (east > 180.0) east -= 360.0;
  if (east <= -180.0) east += 360.0;
  return east;
}

// Above the horizon, by slot from east to west as the site sees them (the
// catalogue's order for one slot).
std::vector<TodayRow> visible_rows(const LookAngleRun& run, const std::vector<CatalogueSatellite>& satellites) {
  const GeodeticPlace place = geodetic_site(run.site);
  std::vector<TodayRow> rows;
  for (const CatalogueSatellite& satellite : satellites) {
    if (!in_band(satellite, run.band_choice)) continue;
    const DishPointing pointing = point_dish(place, satellite.longitude_east);
    // Written as a negation so that an elevation that is not a number is dropped too, along with
    // one of exactly 0.
    if (!(pointing.elevation > 0.0f)) continue;
    // The sum can leave the circle, as 355 + 10 = 365 does, so it goes through fold_degrees before
    // it is shown.
    rows.push_back({&satellite, pointing, fold_degrees(double(pointing.azimuth_true) + double(run.site.declination))});
  }
  std::stable_sort(rows.begin(), rows.end(), [&](const TodayRow& a, const TodayRow& b) {
    return east_of_site(a.satellite->longitude_east, place.longitude_deg) >
           east_of_site(b.satellite->longitude_east, place.longitude_deg);
  });
  return rows;
}

std::string angle_text(float degrees) {
  char text[16];
  std::snprintf(text, sizeof text, "%7.2f", double(degrees));
  return text;
}

// "  97.0W  Galaxy 19                 C,Ku   43.21   180.00   172.50     0.00"
std::string row_text(const TodayRow& row) {
  char text[128];
  // The widths here and the blanks in the two heading lines have to change together. A name is
  // padded or cut to 25 characters, so a long one cannot push the angles out of their columns.
  std::snprintf(text, sizeof text, "%7s  %-25.25s %-5s%s  %s  %s  %s", slot_text(row.satellite->longitude_east).c_str(),
                row.satellite->name.c_str(), band_text(*row.satellite).c_str(),
                angle_text(row.pointing.elevation).c_str(), angle_text(row.pointing.azimuth_true).c_str(),
                angle_text(row.azimuth_magnetic).c_str(), angle_text(row.pointing.skew).c_str());
  return text;
}

constexpr std::string_view heading_top = "   SLOT  SATELLITE                 BAND    ELEV       AZ       AZ     SKEW";
constexpr std::string_view heading_bottom =
    "                                          ANGLE     TRUE      MAG      LNB";

std::string source_words(const LookAngleRun& run) {
  if (run.today.declination_source == DeclinationSource::model) return model_screen_name(*run.today.model);
  return "TYPED";
}

void draw_headings(Console& con, const LookAngleRun& run) {
  set_bright(con);
  move_cursor(con, 6, 1);
  print_line(con, heading_top);
  print_line(con, heading_bottom);
  print_line(con, "   WGS-84 ANGLES ON " + date_text(con) + "    DECLINATION " +
                      dialog_declination_text(run.site.declination) + " (" + source_words(run) + ")");
  set_normal(con);
}

// The footer's line: which rows of how many, the way back when there is one.
std::string footer_text(BandChoice band, int first, int last, int count, bool can_go_back) {
  char text[96];
  // The blanks are as wide as the words they replace, 13 characters, so the missing way back on
  // the first page does not shift the text after it.
  std::snprintf(text, sizeof text, "  %s %d-%d OF %d  %s  PRESS ANY KEY TO CONT.",
                std::string(band_words(band)).c_str(), first, last, count,
                can_go_back ? "[B]ACK A PAGE" : "             ");
  return text;
}

bool is_back_key(const std::string& key) { return key == "B" || key == "b" || key == extended_key(scan_page_up); }

// One screen of the listing; returns the key that ends it.
std::string show_page(Console& con, const LookAngleRun& run, const std::vector<TodayRow>& rows, int page) {
  draw_location_block(con, run.site);
  draw_headings(con, run);
  // first counts from 0 and last is one past the end. With 25 rows, page 2 runs from 22 up to 25
  // and shows three rows; the footer adds 1 to first and reads 23-25 OF 25.
  const int first = page * rows_per_page;
  const int last = std::min(static_cast<int>(rows.size()), first + rows_per_page);
  move_cursor(con, first_row, 1);
  if (rows.empty()) print_line(con, "   NO SATELLITE OF THE CATALOGUE IN THIS BAND IS ABOVE YOUR HORIZON TODAY");
  for (int i = first; i < last; ++i) print_line(con, row_text(rows[static_cast<std::size_t>(i)]));
  move_cursor(con, 22, 1);
  set_bright(con);
  print_text(con, "                     Dish OFFSET adjustment = ");
  print_number(con, run.site.dish_offset);
  print_line(con, " degrees");
  move_cursor(con, 24, 8);
  print_text(con,
             footer_text(run.band_choice, rows.empty() ? 0 : first + 1, last, static_cast<int>(rows.size()), page > 0));
  set_normal(con);
  return wait_key(con);
}

// Text of any length as lines of at most 79 characters broken at its blanks
// (a word longer than that is cut): the printer wraps after its 80th
// character, which would cut a word and add a blank line.
void printer_paragraph(Console& con, std::string_view text) {
  constexpr std::size_t widest = 79;
  while (text.size() > widest) {
    // The search starts at index 79, so a blank right after 79 characters still gives a full line.
    // With no blank, or one just at the front, the cut is forced at 79; it is thus at least 1 and
    // the loop comes to an end.
    std::size_t cut = text.rfind(' ', widest);
    if (cut == std::string_view::npos || cut == 0) cut = widest;
    printer_line(con, text.substr(0, cut));
    text.remove_prefix(cut);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  printer_line(con, text);
}

void print_report(Console& con, const LookAngleRun& run, const TodayCatalogue& catalogue,
                  const std::vector<TodayRow>& rows) {
  print_report_header(con, run.site);
  printer_line(con, "ANGLES       WGS-84 ELLIPSOID, MAGNETIC AZ = TRUE AZ + DECLINATION");
  if (run.today.declination_source == DeclinationSource::model) {
    printer_line(con, "DECLINATION  " + model_screen_name(*run.today.model) + " AT THE SITE ON " + date_text(con));
  } else {
    printer_line(con, "DECLINATION  TYPED");
  }
  printer_line(con, "CATALOGUE    OF " + catalogue.date + ", FROM");
  printer_paragraph(con, catalogue.source);
  if (!catalogue.problem.empty()) printer_paragraph(con, "CATALOGUE NOT READ  " + catalogue.problem);
  printer_line(con);
  printer_line(con);
  // The star lines take their length from the title, so the box fits whichever band words are in
  // it.
  const std::string title = "*  SATELLITES ABOVE THE HORIZON, " + std::string(band_words(run.band_choice)) + "  *";
  printer_line(con, "      " + std::string(title.size(), '*'));
  printer_line(con, "      " + title);
  printer_line(con, "      " + std::string(title.size(), '*'));
  printer_line(con);
  printer_line(con, heading_top);
  printer_line(con, heading_bottom);
  for (const TodayRow& row : rows) printer_line(con, row_text(row));
  if (rows.empty()) printer_line(con, "   NO SATELLITE OF THE CATALOGUE IN THIS BAND IS ABOVE THE HORIZON TODAY");
}

}  // namespace

HelpAnswer show_today_listings(Console& con, const LookAngleRun& run) {
  const TodayCatalogue catalogue = load_today_catalogue();
  const std::vector<TodayRow> rows = visible_rows(run, catalogue.satellites);
  if (report_on(run)) print_report(con, run, catalogue, rows);
  // Rounded up: 22 rows make 2 pages and 25 make 3. An empty list would give 0, and the floor of 1
  // lets its page with the no-satellite line still be shown.
  const int pages = std::max(1, (static_cast<int>(rows.size()) + rows_per_page - 1) / rows_per_page);
  int page = 0;
  while (page < pages) {
    const std::string key = show_page(con, run, rows, page);
    // On the first page a back key counts as any other and goes forward. Going forward from the
    // last page makes page equal to pages, which ends the loop.
    page = is_back_key(key) && page > 0 ? page - 1 : page + 1;
    clear_screen(con);
  }
  return run_satellite_help_menu(con);
}
