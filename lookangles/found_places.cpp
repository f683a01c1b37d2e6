/*
 * Looks up the typed city in the typed state's file and lets the user take its coordinates, with a
 * declination from the field model, instead of typing them. Matches pass from the file lookup to a
 * pick list when there are several, then to a yes or no screen. The run is written only after the
 * yes, so declining at either screen leaves it as it was. The city and state must be filled in
 * before the call, and the run's model pointer must be set, as it is dereferenced without a test.
 */
#include "lookangles/found_places.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "geomag/field_model.h"
#include "host/data_folder.h"
#include "locfind/place_match.h"
#include "locfind/state_choices.h"
#include "locfind/state_file.h"
#include "lookangles/question_screen.h"
#include "lookangles/today_sky.h"
#include "shell/patterns.h"
#include "shell/screens.h"

namespace {

// The keys are made by adding to '1', which passes '9' after nine places. Nine rows also fill
// screen rows 12 to 20, just above the "none of these" line on row 22.
constexpr std::size_t most_places = 9;  // one digit key each

struct FoundPlace {
  locfind::PlaceRow row;
  std::string state;  // as the state list names it
};

// The places of the typed state called the typed city. The site questions
// take north latitudes and west longitudes only, so other rows are left out.
std::vector<FoundPlace> look_up(const SiteLocation& site) {
  std::vector<FoundPlace> found;
  const int number = locfind::find_state_number(locfind::utf8_from_cp437(site.state));
  // 0 means no such state; it has to stop here, as number - 1 would become a huge index once cast.
  if (number == 0) return found;
  const locfind::ViewerChoice& choice = locfind::viewer_command[static_cast<std::size_t>(number - 1)];
  const std::string folder = data_folder();
  if (folder.empty()) return found;
  std::ifstream file(folder + "/locfind/" + std::string(locfind::state_file_name(choice.command)), std::ios::binary);
  // A file that can't be opened looks like an unknown city: an empty list, and the ordinary
  // questions follow.
  if (!file) return found;
  std::ostringstream text;
  text << file.rdbuf();
  for (locfind::PlaceRow& row :
       locfind::places_named(locfind::read_place_rows(text.str()), locfind::utf8_from_cp437(site.city))) {
    // Later steps drop the side letters and print NORTH and WEST as fixed words, so this test is
    // what makes the unsigned figures correct.
    if (row.latitude_side == 'N' && row.longitude_side == 'W')
      found.push_back({std::move(row), std::string(choice.state)});
  }
  return found;
}

// State files are UTF-8; the screen shows the PC character set, where the
// letters it has not are shown as their plain form.
std::string screen_text(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    // ASCII bytes pass unchanged. A continuation byte with no lead byte before it meets neither
    // branch and is dropped.
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if ((c & 0xC0) != 0x80) {
      // Gathers the lead byte and its continuation bytes, so that C3 B1 reaches place_letters as
      // one letter and not as two.
      std::size_t end = i + 1;
      while (end < utf8.size() && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) ++end;
      std::string plain = locfind::place_letters(utf8.substr(i, end - i));
      out += plain.empty() ? "?" : plain;
      // Stops on the letter's last byte, because the loop's own step then moves to the next
      // letter.
      i = end - 1;
    }
  }
  return out;
}

std::string dms_line(std::string_view heading, const int (&dms)[3], std::string_view side) {
  char text[96];
  // Padding the heading to 13 characters lines the figures up with the place name, as "PLACE" and
  // its blanks also take 13. The std::string copies supply the ending null that %s needs and a
  // string_view may lack.
  std::snprintf(text, sizeof text, "                    %-13s%3d DEG %2d MIN %2d SEC %s", std::string(heading).c_str(),
                dms[0], dms[1], dms[2], std::string(side).c_str());
  return text;
}

void fill_site(SiteLocation& site, const locfind::PlaceRow& row) {
  site.lat_degrees = static_cast<float>(row.latitude[0]);
  site.lat_minutes = static_cast<float>(row.latitude[1]);
  site.lat_seconds = static_cast<float>(row.latitude[2]);
  site.lon_degrees = static_cast<float>(row.longitude[0]);
  site.lon_minutes = static_cast<float>(row.longitude[1]);
  site.lon_seconds = static_cast<float>(row.longitude[2]);
}

// The declination there today, when the model has the date and the dialog
// would take the value.
std::optional<float> declination_at(const LookAngleRun& run, const locfind::PlaceRow& row) {
  // A scratch site, so that run.site stays untouched while the user can still decline.
  SiteLocation site;
  fill_site(site, row);
  const std::optional<float> value = model_declination(*run.today.model, geodetic_site(site), run.today.date);
  // Both limits are excluded, so exactly 25 or -25 gives nothing. Negating the whole range test
  // also turns away NaN, which fails every comparison.
  if (!value || !(-25.0f < *value && *value < 25.0f)) return std::nullopt;
  return value;
}

// One place, its figures and the model's declination: Y takes them, N leaves
// the site to be typed.
bool offer_place(Console& con, const LookAngleRun& run, const FoundPlace& place, std::optional<float> declination) {
  for (;;) {
    open_question_screen(con, "                            P L A C E    F O U N D");
    print_line(con);
    print_line(con, "                    PLACE        " + screen_text(place.row.name) + ", " + place.state);
    if (!place.row.county.empty()) print_line(con, "                    COUNTY       " + screen_text(place.row.county));
    // A fixed row keeps the figures in place whether or not a county line was printed.
    move_cursor(con, 12, 1);
    print_line(con, dms_line("LATITUDE", place.row.latitude, "NORTH"));
    print_line(con, dms_line("LONGITUDE", place.row.longitude, "WEST"));
    if (declination) {
      print_line(con, "                    DECLINATION  " + dialog_declination_text(*declination) + " DEGREES");
    } else {
      print_line(con, "                    DECLINATION  to be typed: not in the field model");
    }
    // The "[ ]es" line falls on row 16 and the "[ ]o" line on row 18, the two rows handed to
    // answer_yes_no below; move them together.
    move_cursor(con, 16, 1);
    print_line(con, "                                       [ ]es use these");
    print_line(con);
    print_line(con, "                                       [ ]o type them");
    print_line(con);
    if (declination) {
      print_line(con, "                 The declination is " + model_screen_name(*run.today.model) +
                          "'s at the place on " + date_text(con) + ",");
      print_line(con, "                 + EAST  - WEST of the map's zero line, as the dialog takes it.");
    }
    // An answer without a value is no decision: the loop draws the whole screen again and asks
    // once more.
    if (const std::optional<bool> yes = answer_yes_no(con, 16, 18)) return *yes;
  }
}

// Several places of the name: the number of the one chosen (0-based), or
// nothing when the user will type the site.
std::optional<std::size_t> pick_place(Console& con, const std::vector<FoundPlace>& places) {
  for (;;) {
    open_question_screen(con, "                          P L A C E S    F O U N D");
    print_line(con);
    print_line(con, "                    Which of these places is yours?");
    for (std::size_t i = 0; i < places.size(); ++i) {
      const locfind::PlaceRow& row = places[i].row;
      char line[128];
      // The precisions cut long names as well as padding short ones, so the angles stay in line.
      // screen_text runs first, so the cut can't split a UTF-8 letter.
      std::snprintf(line, sizeof line, "                  = %-22.22s %-12.12s %2d %02d %02d N %4d %02d %02d W",
                    screen_text(row.name).c_str(), screen_text(row.county).c_str(), row.latitude[0], row.latitude[1],
                    row.latitude[2], row.longitude[0], row.longitude[1], row.longitude[2]);
      move_cursor(con, 12 + static_cast<int>(i), 1);
      print_line(con, line);
    }
    move_cursor(con, 22, 1);
    print_line(con, "                  = none of these: type them");
    set_bright(con);
    // A second pass, after set_bright, puts the digits in the blanks left before each equals sign.
    for (std::size_t i = 0; i < places.size(); ++i) {
      move_cursor(con, 12 + static_cast<int>(i), 17);
      print_line(con, std::string(1, static_cast<char>('1' + i)));
    }
    move_cursor(con, 22, 17);
    print_line(con, "N");
    move_cursor(con, 24, 29);
    print_text(con, "PLEASE ENTER YOUR SELECTION ");
    set_normal(con);
    const std::string key = wait_key(con);
    if (key == "N" || key == "n") return std::nullopt;
    const float choice = text_to_number(key);
    // A digit beyond the list matches nothing: with two places, 3 falls through to the
    // wrong-response screen and the list is drawn again.
    for (std::size_t i = 0; i < places.size(); ++i)
      if (choice == static_cast<float>(i + 1)) return i;
    show_wrong_response(con);
  }
}

}  // namespace

FoundPlaceAnswer offer_found_places(Console& con, LookAngleRun& run) {
  const std::vector<FoundPlace> places = look_up(run.site);
  if (places.empty() || places.size() > most_places) return FoundPlaceAnswer::none;
  // A single match skips the pick list and goes to the confirming screen as index 0.
  std::size_t chosen = 0;
  if (places.size() > 1) {
    const std::optional<std::size_t> pick = pick_place(con, places);
    if (!pick) return FoundPlaceAnswer::declined;
    chosen = *pick;
  }
  const FoundPlace& place = places[chosen];
  const std::optional<float> declination = declination_at(run, place.row);
  if (!offer_place(con, run, place, declination)) return FoundPlaceAnswer::declined;
  fill_site(run.site, place.row);
  // Without a model value the site's declination and its recorded source both keep what they held.
  if (declination) {
    run.site.declination = *declination;
    run.today.declination_source = DeclinationSource::model;
  }
  // Stored as the file spells it, in UTF-8, not passed through screen_text.
  run.today.found_place = place.row.name;
  return FoundPlaceAnswer::taken;
}
