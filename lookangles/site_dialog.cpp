/*
 * Asks for what one run needs and writes the answers into the LookAngleRun it is handed: printer,
 * bands, two offers of child programs, then the site. Each question loops on its own until it gets
 * an acceptable answer, so no refusal travels up to the caller. With today's sky on, the day is
 * fixed before the map offer, and a found place or the model's declination can stand in for typed
 * numbers. The angles in decimal degrees and radians are computed last, from the degrees, minutes
 * and seconds held in the site.
 */
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/program_end.h"
#include "lookangles/found_places.h"
#include "lookangles/look_angle_math.h"
#include "lookangles/question_screen.h"
#include "lookangles/site_dialog.h"
#include "lookangles/site_location.h"
#include "lookangles/today_sky.h"
#include "shell/patterns.h"
#include "shell/printer_question.h"
#include "shell/screens.h"

namespace {

// With the question starting at column 19, its two = signs fall on columns 51 and 61, so the digit
// columns 49 and 59 lie in the blanks before them; if the text is reworded, both must move with
// it.
const PrinterQuestion printer_question = {
    .box_row = 4,
    .box_top = "                            * * * * * * * * * * * * * *",
    .box_middle = "                            *                         *",
    .title_row = 6,
    .title_column = 33,
    .title = "FINDING SATELLITES",
    .question_column = 19,
    .question = "DO YOU WANT THE PRINTER ----    = ON      = OFF ",
    .digit1_column = 49,
    .digit2_column = 59,
};

BandChoice ask_band(Console& con) {
  for (;;) {
    open_question_screen(con, "                        WHICH SATELLITES DO YOU WANT TO PLOT");
    print_line(con);
    print_line(con);
    print_line(con, "                                    = C BAND");
    print_line(con);
    print_line(con, "                                    = KU BAND");
    print_line(con);
    print_line(con, "                                    = BOTH");
    set_bright(con);
    // The title is on row 8 and two blank lines follow it, so the choices stand on rows 11, 13 and
    // 15; digit 2, for instance, goes to row 9 + 2 * 2 = 13.
    for (int digit = 1; digit <= 3; ++digit) {
      move_cursor(con, 9 + 2 * digit, 35);
      print_line(con, std::string(1, char('0' + digit)));
    }
    set_normal(con);
    print_line(con);
    print_line(con);
    move_cursor(con, 20, 29);
    print_text(con, "PLEASE ENTER YOUR SELECTION ");
    // A key that gives none of the three numbers falls through to the wrong-response screen, and
    // the whole question is drawn again.
    const float choice = text_to_number(wait_key(con));
    if (choice == 1) return BandChoice::c_band;
    if (choice == 2) return BandChoice::ku_band;
    if (choice == 3) return BandChoice::both;
    show_wrong_response(con);
  }
}

// One of the two Yes/No offers of a child program.
struct ChildOffer {
  int clicks;  // the look-up offer clears and clicks twice
  std::string_view title;
  std::string_view question;
  std::string_view note_first;
  std::string_view note_second;
  std::string_view command;
};

const ChildOffer lookup_offer = {
    2,
    "                   L A T I T U D E S    &    L O N G I T U D E S",
    "                    Would you like to use the Lat/Long Program?",
    "                 If you view the Lat/Long program you will need to",
    "                 write down the degrees & minutes for your location.",
    "LOCFIND.EXE",
};

const ChildOffer map_offer = {
    1,
    "                      M A G N E T I C    D E V I A T I O N S",
    "                    Would you like to see a map for deviations?",
    "                 If you view the deviation map you will need to",
    "                 write down the deviation degrees for your location.",
    "northdev.exe",
};

// With today's sky the map is the map of the day.
void offer_child(Console& con, const ChildOffer& offer, const ChildCommand* today_command = nullptr) {
  for (;;) {
    for (int i = 1; i < offer.clicks; ++i) {  // the opening makes the last one
      clear_screen(con);
      click(con);
    }
    open_question_screen(con, offer.title);
    print_line(con);
    print_line(con);
    print_line(con, offer.question);
    print_line(con);
    print_line(con);
    print_line(con, "                                       [ ]es");
    print_line(con);
    print_line(con);
    print_line(con, "                                       [ ]o");
    print_line(con);
    print_line(con, offer.note_first);
    print_line(con, offer.note_second);
    // Rows 14 and 17 are where the two bracket lines land, counting down from the title on row 8;
    // a line added above them shifts both numbers.
    const std::optional<bool> yes = answer_yes_no(con, 14, 17);
    if (!yes) continue;
    if (*yes) {
      // The look-up offer passes no command of the day, so it runs its own command text even with
      // today's sky on.
      if (today_command) {
        run_child(con, *today_command);
      } else {
        run_child(con, offer.command);
      }
    }
    return;
  }
}

// One typed number of the site and its open range.
struct SiteQuestion {
  int row;
  std::string_view prompt;
  float above, below;  // accepted when above < value < below
  bool click_after;
  float SiteLocation::*field;
};

// Asked in this order, from the top of the screen down. The declination stays last because today's
// sky works out its offer from the position typed before it.
const std::array<SiteQuestion, 7> site_questions = {{
    {7, "   SITE LATITUDE DEGREES ( 0 to 80  NORTH/SOUTH) ", -1, 81, true, &SiteLocation::lat_degrees},
    {9, "   MINUTES ", -1, 61, true, &SiteLocation::lat_minutes},
    {11, "   SECONDS ", -1, 61, true, &SiteLocation::lat_seconds},
    {14, "   SITE LONGITUDE DEGREES ( 0 to 180  EAST/WEST ) ", -1, 181, true, &SiteLocation::lon_degrees},
    {16, "   MINUTES ", -1, 61, true, &SiteLocation::lon_minutes},
    {18, "   SECONDS ", -1, 61, true, &SiteLocation::lon_seconds},
    {21, "   MAGNETIC DECLINATION ( + EAST  - WEST ) ", -25, 25, false, &SiteLocation::declination},
}};

// A refused value is answered by the wrong-response screen, and the question
// comes back alone on a cleared screen.
float ask_site_number(Console& con, const SiteQuestion& question) {
  for (;;) {
    move_cursor(con, question.row, 1);
    const float value = read_number(con, question.prompt);
    // The click comes before the range check, so a refused value clicks too.
    if (question.click_after) click(con);
    if (question.above < value && value < question.below) return value;
    show_wrong_response(con);
    clear_screen(con);
  }
}

constexpr std::string_view site_title = "                         E N T E R     Y O U R    L O C A T I O N";

// The entry screen as it stood after the state was typed, for the questions
// after a found place was shown and declined.
void redraw_site_entry(Console& con, const SiteLocation& site) {
  clear_screen(con);
  click(con);
  set_bright(con);
  print_line(con, site_title);
  set_normal(con);
  print_line(con);
  print_line(con, "   CITY " + site.city);
  print_line(con);
  print_line(con, "   STATE " + site.state);
}

// The declination question of today's sky: the prompt also offers the
// model's value for the typed site, which an empty answer takes.
float ask_declination_of_today(Console& con, const SiteQuestion& question, LookAngleRun& run) {
  const std::optional<float> offered = model_declination(*run.today.model, geodetic_site(run.site), run.today.date);
  // Without a model value for the site and day the plain question is asked, and declination_source
  // is left as it is.
  if (!offered) return ask_site_number(con, question);
  const std::string prompt = std::string(question.prompt) + "[" + dialog_declination_text(*offered) + "] ";
  for (;;) {
    move_cursor(con, question.row, 1);
    const std::optional<float> typed = read_number_or_empty(con, prompt);
    const float value = typed ? *typed : *offered;
    // The offered value has to pass the same range as a typed one: an offer of 12 is taken by an
    // empty answer, while one of 26 is refused and a number must be typed. The source is recorded
    // on acceptance, not before.
    if (question.above < value && value < question.below) {
      run.today.declination_source = typed ? DeclinationSource::typed : DeclinationSource::model;
      return value;
    }
    show_wrong_response(con);
    clear_screen(con);
  }
}

void enter_site(Console& con, LookAngleRun& run) {
  SiteLocation& site = run.site;
  clear_screen(con);
  click(con);
  set_bright(con);
  print_line(con, site_title);
  set_normal(con);
  print_line(con);
  site.city = read_text(con, "   CITY ");
  click(con);
  print_line(con);
  site.state = read_text(con, "   STATE ");
  click(con);
  FoundPlaceAnswer found = FoundPlaceAnswer::none;
  if (run.today.on) found = offer_found_places(con, run);
  if (found == FoundPlaceAnswer::declined) redraw_site_entry(con, site);
  for (const SiteQuestion& question : site_questions) {
    const bool is_declination = question.field == &SiteLocation::declination;
    if (found == FoundPlaceAnswer::taken) {
      // A found place gives the numbers, and the declination unless the
      // model has none for the day: then that question alone is asked.
      if (!is_declination || run.today.declination_source == DeclinationSource::model) continue;
      clear_screen(con);
    }
    if (run.today.on && is_declination) {
      site.declination = ask_declination_of_today(con, question, run);
    } else {
      site.*question.field = ask_site_number(con, question);
    }
  }

  // The working values come from the fields as they now stand, typed or found, so every path above
  // must have filled them. 40 30 0 gives 40 + 0.5 + 0.11 / 3600, about 40.50003.
  site.latitude_deg = angle_from_dms(site.lat_degrees, site.lat_minutes, site.lat_seconds);
  site.longitude_deg = angle_from_dms(site.lon_degrees, site.lon_minutes, site.lon_seconds);
  site.latitude_rad = degrees_to_radians(site.latitude_deg);
  site.longitude_rad = degrees_to_radians(site.longitude_deg);
  clear_screen(con);
  click(con);
  // The table is matched against whole degrees, so the degrees as typed go in and not
  // latitude_deg: 40 finds 6.3, while the 40.00003 computed from 40 0 0 would match no row and
  // give 0.
  site.dish_offset = dish_offset_for_latitude(site.lat_degrees);
}

}  // namespace

void run_site_dialog(Console& con, LookAngleRun& run) {
  run.printer_choice = ask_printer(con, printer_question);
  run.band_choice = ask_band(con);
  offer_child(con, lookup_offer);
  if (run.today.on) {
    // The day has to be set before the map command is built from it, and before enter_site, where
    // the model's declination is worked out for it.
    run.today.date = today_of(con);
    const ChildCommand map_of_today = map_of_day_command(map_offer.command, run.today.date);
    offer_child(con, map_offer, &map_of_today);
  } else {
    offer_child(con, map_offer);
  }
  enter_site(con, run);
}
